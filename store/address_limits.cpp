/*
 * Keeps, per address group, counts of connections and of bodies under one mutex. Take checks the
 * count against its bound and returns a Hold. The Hold gives its count back through Release when
 * it is destroyed or replaced. A group's entry is erased once both of its counts are zero.
 */
#include "address_limits.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <utility>

// The moved-from Hold is left without an owner, so only one of the two ever releases.
AddressLimits::Hold::Hold(Hold&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), group_(std::move(other.group_)), body_(other.body_) {}

AddressLimits::Hold& AddressLimits::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    if (owner_) owner_->Release(group_, body_);
    owner_ = std::exchange(other.owner_, nullptr);
    group_ = std::move(other.group_);
    body_ = other.body_;
  }
  return *this;
}

AddressLimits::Hold::~Hold() {
  if (owner_) owner_->Release(group_, body_);
}

std::string AddressLimits::Group(const std::string& ip) {
  in6_addr a6{};
  // Anything else (a scoped link-local address, say) stands for itself.
  if (::inet_pton(AF_INET6, ip.c_str(), &a6) != 1) return ip;
  char text[INET6_ADDRSTRLEN] = {};
  if (IN6_IS_ADDR_V4MAPPED(&a6)) {
    in_addr a4{};
    std::memcpy(&a4, a6.s6_addr + 12, sizeof a4);
    return ::inet_ntop(AF_INET, &a4, text, sizeof text) ? std::string(text) : ip;
  }
  // Keeps the first 64 bits. For example, 2001:db8:1:2:3:4:5:6 becomes "2001:db8:1:2::/64".
  std::fill(a6.s6_addr + 8, a6.s6_addr + 16, 0);
  return ::inet_ntop(AF_INET6, &a6, text, sizeof text) ? std::string(text) + "/64" : ip;
}

AddressLimits::Hold AddressLimits::Take(const std::string& ip, bool body) {
  std::string group = Group(ip);
  std::lock_guard<std::mutex> lock(mutex_);
  Held& held = held_[group];
  size_t& count = body ? held.bodies : held.connections;
  if (count >= (body ? maxBodies_ : maxConnections_)) {
    // operator[] made the entry, so a refused group with nothing held leaves none behind.
    if (held.connections == 0 && held.bodies == 0) held_.erase(group);
    return Hold();
  }
  ++count;
  return Hold(this, std::move(group), body);
}

void AddressLimits::Release(const std::string& group, bool body) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = held_.find(group);
  if (it == held_.end()) return;
  // A found entry was counted by the Hold that names it, so the count is above zero here.
  --(body ? it->second.bodies : it->second.connections);
  if (it->second.connections == 0 && it->second.bodies == 0) held_.erase(it);
}
