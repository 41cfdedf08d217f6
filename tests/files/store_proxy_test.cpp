#include <gtest/gtest.h>

#include <vector>

#include "files/store_proxy.h"
#include "fixtures/case_names.h"
#include "fixtures/proxy_environment.h"

using namespace kb;
using namespace kb::test;

namespace {

// Every variable stands for a proxy of its own name, so the one taken shows.
QByteArray AddressOf(const char* variable) { return "http://" + QByteArray(variable).toLower() + ".example:3128"; }

struct ChoiceCase {
  const char* name;
  const char* url;
  std::vector<const char*> set;    // each to its own address
  std::vector<const char*> empty;  // set, to nothing
  const char* variable;            // the one taken; "" for none
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

const std::vector<const char*> kAll = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};

class StoreProxyChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The rules libcurl applies on its own, checked against it when they were
// taken over: the proxy the environment names is used as before.
TEST_P(StoreProxyChoice, FollowsTheEnvironmentAsLibcurlWould) {
  const ChoiceCase& c = GetParam();
  ProxyEnvironment env;
  for (const char* v : c.set) env.Set(v, AddressOf(v));
  for (const char* v : c.empty) env.Set(v, QByteArray());
  const StoreProxy p = ProxyFor(c.url);
  EXPECT_EQ(p.variable, QByteArray(c.variable));
  EXPECT_EQ(p.address, *c.variable ? AddressOf(c.variable) : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreProxyChoice,
    ::testing::Values(
        ChoiceCase{"http_store_takes_http_proxy", "http://192.0.2.2:18755", kAll, {}, "http_proxy"},
        // Its upper case can be set by a request to a CGI program.
        ChoiceCase{"http_store_never_reads_HTTP_PROXY", "http://192.0.2.2:18755", {"HTTP_PROXY"}, {}, ""},
        ChoiceCase{"http_store_then_all_proxy", "http://192.0.2.2:18755", {"HTTP_PROXY", "all_proxy", "ALL_PROXY"}, {},
                   "all_proxy"},
        ChoiceCase{"https_store_takes_https_proxy", "https://192.0.2.2:18755", kAll, {}, "https_proxy"},
        ChoiceCase{"https_store_then_HTTPS_PROXY", "https://192.0.2.2:18755",
                   {"http_proxy", "HTTPS_PROXY", "all_proxy"}, {}, "HTTPS_PROXY"},
        ChoiceCase{"https_store_then_ALL_PROXY", "https://192.0.2.2:18755", {"http_proxy", "ALL_PROXY"}, {},
                   "ALL_PROXY"},
        ChoiceCase{"an_empty_variable_counts_as_unset", "https://192.0.2.2:18755", {"ALL_PROXY"},
                   {"https_proxy", "HTTPS_PROXY", "all_proxy"}, "ALL_PROXY"},
        ChoiceCase{"no_proxy_is_not_read", "http://192.0.2.2:18755", {"http_proxy", "no_proxy", "NO_PROXY"}, {},
                   "http_proxy"},
        ChoiceCase{"none_set", "http://192.0.2.2:18755", {}, {}, ""},
        // A store on this machine is reached directly, however written.
        ChoiceCase{"localhost", "http://localhost:18755", kAll, {}, ""},
        ChoiceCase{"localhost_in_capitals_with_a_trailing_dot", "https://LOCALHOST.:18755", kAll, {}, ""},
        ChoiceCase{"a_name_below_localhost", "http://store.localhost:18755", kAll, {}, ""},
        ChoiceCase{"ipv4_loopback", "http://127.0.0.1:18755", kAll, {}, ""},
        ChoiceCase{"ipv4_loopback_written_short", "http://127.1:18755", kAll, {}, ""},
        ChoiceCase{"ipv6_loopback", "http://[::1]:18755", kAll, {}, ""},
        ChoiceCase{"a_name_ending_in_localhost", "http://notlocalhost:18755", kAll, {}, "http_proxy"},
        ChoiceCase{"a_name_beginning_with_localhost", "http://localhost.example:18755", kAll, {}, "http_proxy"},
        ChoiceCase{"another_loopback_address", "http://127.0.0.2:18755", kAll, {}, "http_proxy"}),
    NameFrom<&ChoiceCase::name>());

struct ShownCase {
  const char* name;
  const char* address;
  const char* shown;  // "" when the address is not one
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class StoreProxyShown : public ::testing::TestWithParam<ShownCase> {};

// The proxy as libcurl connects to it, and never a secret its address carries.
TEST_P(StoreProxyShown, IsSchemeHostAndPortAlone) {
  const ShownCase& c = GetParam();
  ProxyEnvironment env;
  env.Set("http_proxy", c.address);
  EXPECT_EQ(ProxyFor("http://192.0.2.2:18755").shown, QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreProxyShown,
    ::testing::Values(
        ShownCase{"as_written", "http://proxy.example:3128", "http://proxy.example:3128"},
        ShownCase{"user_and_password_left_out", "http://kb:secret@proxy.example:3128", "http://proxy.example:3128"},
        ShownCase{"no_scheme_is_http_and_no_port_1080", "proxy.example", "http://proxy.example:1080"},
        ShownCase{"https_proxy_without_a_port_443", "https://proxy.example", "https://proxy.example:443"},
        ShownCase{"socks_proxy_at_an_ipv6_address", "socks5h://kb@[::1]:9050", "socks5h://[::1]:9050"},
        ShownCase{"no_host", "http://", ""},
        ShownCase{"a_port_past_the_last", "http://proxy.example:99999", ""},
        // Schemes libcurl takes for no proxy, written or guessed from the name.
        ShownCase{"an_ftp_proxy", "ftp://proxy.example:21", ""},
        ShownCase{"a_bare_name_read_as_ftp", "ftp.example:3128", ""}),
    NameFrom<&ShownCase::name>());

}  // namespace
