#include "address_limits.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(AddressLimits, GroupsAnAddressWithWhatOneHostHolds) {
  struct Case {
    const char* ip;
    const char* group;
  } cases[] = {
      {"192.0.2.7", "192.0.2.7"},
      {"::ffff:192.0.2.7", "192.0.2.7"},
      {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
      {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
      {"::1", "::/64"},
      {"fe80::1%eth0", "fe80::1%eth0"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AddressLimits::Group(c.ip), c.group) << c.ip;
}

TEST(AddressLimits, EachAddressHoldsItsOwnShareUntilReleased) {
  AddressLimits limits(3, 1);
  std::vector<AddressLimits::Hold> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(limits.Connection("192.0.2.1"));
    EXPECT_TRUE(held.back());
  }
  EXPECT_FALSE(limits.Connection("192.0.2.1"));
  // Another address of the same host's /64 shares its share; another host has
  // its own, and so do bodies.
  auto ipv6 = limits.Connection("2001:db8::1");
  EXPECT_TRUE(ipv6);
  EXPECT_TRUE(limits.Connection("192.0.2.2"));
  {
    auto body = limits.Body("192.0.2.1");
    EXPECT_TRUE(body);
    EXPECT_FALSE(limits.Body("::ffff:192.0.2.1"));
  }
  EXPECT_TRUE(limits.Body("192.0.2.1"));
  auto second = limits.Connection("2001:db8::2");
  auto third = limits.Connection("2001:db8::3");
  EXPECT_TRUE(second && third);
  EXPECT_FALSE(limits.Connection("2001:db8::4"));
  // A hold given up, by going or by being replaced, frees its place once.
  held.pop_back();
  held.back() = AddressLimits::Hold();
  AddressLimits::Hold moved(std::move(held.front()));
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(held.emplace_back(limits.Connection("192.0.2.1"))) << i;
  EXPECT_FALSE(limits.Connection("192.0.2.1"));
}

}  // namespace
