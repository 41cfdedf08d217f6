#pragma once
// What one client address may hold of the server at once: connections being
// served and request bodies being received. Past either bound a request is
// refused at once, so a crowd from one address leaves the workers and the
// memory for bodies to everybody else.
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

class AddressLimits {
 public:
  AddressLimits(size_t maxConnections, size_t maxBodies)
      : maxConnections_(maxConnections), maxBodies_(maxBodies) {}
  AddressLimits(const AddressLimits&) = delete;
  AddressLimits& operator=(const AddressLimits&) = delete;

  // A connection or body counted against its address for as long as it lives;
  // false when the address already held its share.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept;
    Hold& operator=(Hold&& other) noexcept;
    ~Hold();
    explicit operator bool() const { return owner_ != nullptr; }

   private:
    friend class AddressLimits;
    Hold(AddressLimits* owner, std::string group, bool body)
        : owner_(owner), group_(std::move(group)), body_(body) {}
    AddressLimits* owner_ = nullptr;
    std::string group_;
    bool body_ = false;
  };

  Hold Connection(const std::string& ip) { return Take(ip, false); }
  Hold Body(const std::string& ip) { return Take(ip, true); }

  // The group a numeric address counts in: an IPv4 address by itself, also
  // when mapped into IPv6; an IPv6 address with the rest of its /64, which a
  // single host is commonly given whole.
  static std::string Group(const std::string& ip);

 private:
  struct Held {
    size_t connections = 0;
    size_t bodies = 0;
  };
  Hold Take(const std::string& ip, bool body);
  void Release(const std::string& group, bool body);

  const size_t maxConnections_;
  const size_t maxBodies_;
  std::mutex mutex_;
  std::unordered_map<std::string, Held> held_;
};
