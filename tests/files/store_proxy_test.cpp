#include <gtest/gtest.h>

#include <curl/curl.h>
#include <netinet/in.h>

#include <memory>
#include <utility>
#include <vector>

#include "files/store_proxy.h"
#include "fixtures/case_names.h"
#include "fixtures/proxy_environment.h"
#include "fixtures/utf8_ctype.h"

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
  // no_proxy or NO_PROXY, each with its list
  std::vector<std::pair<const char*, const char*>> lists = {};
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

const std::vector<const char*> kAll = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};

class StoreProxyChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The rules libcurl applies on its own, checked against it when they were
// taken over: the proxy the environment names is used as before.
TEST_P(StoreProxyChoice, FollowsTheEnvironmentAsLibcurlWould) {
  const ChoiceCase& c = GetParam();
  const Utf8Ctype utf8;
  ProxyEnvironment env;
  for (const char* v : c.set) env.Set(v, AddressOf(v));
  for (const char* v : c.empty) env.Set(v, QByteArray());
  for (const auto& [v, list] : c.lists) env.Set(v, list);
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
        // A store that no_proxy names is reached directly, as libcurl would.
        ChoiceCase{"no_proxy_names_the_stores_address", "http://192.0.2.2:18755", kAll, {}, "", {{"no_proxy", "192.0.2.2"}}},
        ChoiceCase{"no_proxy_names_the_stores_domain", "http://store.school.example:18755", kAll, {}, "",
                   {{"no_proxy", "school.example"}}},
        ChoiceCase{"no_proxy_names_the_domain_with_a_leading_dot", "https://Store.School.Example.:18755", kAll, {}, "",
                   {{"no_proxy", ".school.example"}}},
        ChoiceCase{"no_proxy_names_a_range_holding_the_address", "http://192.0.2.2:18755", kAll, {}, "",
                   {{"no_proxy", "192.0.2.0/24"}}},
        ChoiceCase{"no_proxy_is_a_star", "https://store.school.example:18755", kAll, {}, "", {{"no_proxy", "*"}}},
        ChoiceCase{"no_proxy_lists_the_store_among_others", "http://192.0.2.2:18755", kAll, {}, "",
                   {{"no_proxy", "intranet.example, 10.0.0.0/8,192.0.2.2 ,.school.example"}}},
        ChoiceCase{"no_proxy_lists_the_store_after_a_blank", "http://store.school.example:18755", kAll, {}, "",
                   {{"no_proxy", "intranet.example\tstore.school.example"}}},
        ChoiceCase{"NO_PROXY_where_no_proxy_is_unset", "http://192.0.2.2:18755", kAll, {}, "",
                   {{"NO_PROXY", "192.0.2.2"}}},
        ChoiceCase{"NO_PROXY_where_no_proxy_is_empty", "http://192.0.2.2:18755", kAll, {}, "",
                   {{"no_proxy", ""}, {"NO_PROXY", "192.0.2.2"}}},
        ChoiceCase{"a_list_without_the_store", "http://store.school.example:18755", kAll, {}, "http_proxy",
                   {{"no_proxy", "intranet.example,192.0.2.2,otherschool.example"}}},
        ChoiceCase{"a_domain_the_name_only_ends_in", "http://store.notschool.example:18755", kAll, {}, "http_proxy",
                   {{"no_proxy", "school.example"}}},
        ChoiceCase{"a_range_without_the_address", "http://192.0.2.2:18755", kAll, {}, "http_proxy",
                   {{"no_proxy", "192.0.3.0/24"}}},
        ChoiceCase{"a_star_among_others_is_a_name", "http://192.0.2.2:18755", kAll, {}, "http_proxy",
                   {{"no_proxy", "intranet.example,*"}}},
        ChoiceCase{"NO_PROXY_unread_where_no_proxy_is_set", "http://192.0.2.2:18755", kAll, {}, "http_proxy",
                   {{"no_proxy", "intranet.example"}, {"NO_PROXY", "192.0.2.2"}}},
        ChoiceCase{"loopback_stays_direct_whatever_the_list", "http://127.0.0.1:18755", kAll, {}, "",
                   {{"no_proxy", "intranet.example"}}},
        ChoiceCase{"none_set", "http://192.0.2.2:18755", {}, {}, ""},
        // A store on this machine is reached directly, however written.
        ChoiceCase{"localhost", "http://localhost:18755", kAll, {}, ""},
        ChoiceCase{"localhost_in_capitals_with_a_trailing_dot", "https://LOCALHOST.:18755", kAll, {}, ""},
        ChoiceCase{"a_name_below_localhost", "http://store.localhost:18755", kAll, {}, ""},
        ChoiceCase{"ipv4_loopback", "http://127.0.0.1:18755", kAll, {}, ""},
        ChoiceCase{"ipv4_loopback_written_short", "http://127.1:18755", kAll, {}, ""},
        ChoiceCase{"ipv6_loopback", "http://[::1]:18755", kAll, {}, ""},
        // Written in full-width letters, as libcurl maps them to plain ones.
        ChoiceCase{"localhost_in_full_width_letters", "http://ｌｏｃａｌｈｏｓｔ:18755", kAll, {}, ""},
        ChoiceCase{"a_name_ending_in_localhost", "http://notlocalhost:18755", kAll, {}, "http_proxy"},
        ChoiceCase{"a_name_beginning_with_localhost", "http://localhost.example:18755", kAll, {}, "http_proxy"},
        ChoiceCase{"another_loopback_address", "http://127.0.0.2:18755", kAll, {}, "http_proxy"}),
    NameFrom<&ChoiceCase::name>());

// libcurl left to choose by the environment alone: whether a request to url
// goes through the proxy at port 1 of this machine, told by the first
// connection it opens, which is refused before anything is sent. A name is
// resolved from resolve, never looked up.
bool LibcurlGoesThroughTheProxy(const QByteArray& url, const QByteArray& resolve) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(curl_easy_init(), curl_easy_cleanup);
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> names(
      resolve.isEmpty() ? nullptr : curl_slist_append(nullptr, resolve.constData()), curl_slist_free_all);
  int port = 0;
  curl_easy_setopt(h.get(), CURLOPT_URL, url.constData());
  curl_easy_setopt(h.get(), CURLOPT_RESOLVE, names.get());
  curl_easy_setopt(h.get(), CURLOPT_CONNECTTIMEOUT_MS, 2000L);
  curl_easy_setopt(h.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h.get(), CURLOPT_OPENSOCKETDATA, &port);
  curl_easy_setopt(h.get(), CURLOPT_OPENSOCKETFUNCTION,
                   +[](void* data, curlsocktype, curl_sockaddr* a) -> curl_socket_t {
                     if (a->family == AF_INET)
                       *static_cast<int*>(data) = ntohs(reinterpret_cast<sockaddr_in*>(&a->addr)->sin_port);
                     else if (a->family == AF_INET6)
                       *static_cast<int*>(data) = ntohs(reinterpret_cast<sockaddr_in6*>(&a->addr)->sin6_port);
                     return CURL_SOCKET_BAD;
                   });
  curl_easy_perform(h.get());
  return port == 1;
}

// Every list against every store: the proxy ProxyFor names is the one libcurl
// would take by itself, so a store the user's no_proxy names is reached as
// curl and every other program on the machine reach it.
TEST(StoreProxyAgreement, NoProxyListsAreReadAsLibcurlReadsThem) {
  struct Store {
    const char* url;
    const char* resolve;
  };
  const Store stores[] = {
      {"http://192.0.2.2:18755", ""},
      {"http://store.school.example:18755", "store.school.example:18755:192.0.2.2"},
      {"http://STORE.School.Example.:18755", "STORE.School.Example.:18755:192.0.2.2"},
      {"http://school.example:18755", "school.example:18755:192.0.2.2"},
      {"http://[2001:db8::5]:18755", ""},
      {"http://127.0.0.2:18755", ""},
      // A name beyond ASCII, looked up and matched in its ASCII form.
      {"http://bücher.school.example:18755", "xn--bcher-kva.school.example:18755:192.0.2.2"},
      {"http://BÜCHER.school.example:18755", "xn--bcher-kva.school.example:18755:192.0.2.2"},
  };
  const char* lists[] = {
      "192.0.2.2", "192.0.2.3", "192.0.2.0/24", "192.0.2.0/31", "192.0.2.0/32", "192.0.2.2/0", "192.0.2.2/33",
      "192.0.2.2/-1", "0.0.0.0/0", "127.0.0.0/8", "school.example", ".school.example", "school.example.",
      "SCHOOL.EXAMPLE", "chool.example", "example", "store.school.example", "*", " *", "*,school.example",
      "a.example,192.0.2.2", "a.example , school.example", "a.example school.example", "a.example\tschool.example",
      ",,school.example,,", ".", "..", "2001:db8::5", "[2001:db8::5]", "2001:db8::/32", "127.0.0.2", "xn--bcher-kva.school.example", "bücher.school.example", "BÜCHER.school.example"};
  const Utf8Ctype utf8;
  ASSERT_TRUE(utf8.ok());
  for (const char* variable : {"no_proxy", "NO_PROXY"}) {
    for (const char* list : lists) {
      for (const Store& store : stores) {
        SCOPED_TRACE(testing::Message() << variable << "=\"" << list << "\" " << store.url);
        ProxyEnvironment env;
        env.Set("http_proxy", "http://127.0.0.1:1");
        env.Set(variable, list);
        EXPECT_EQ(!ProxyFor(store.url).address.isEmpty(), LibcurlGoesThroughTheProxy(store.url, store.resolve));
      }
    }
  }
}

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
        ShownCase{"socks_written_short", "socks://proxy.example", "socks://proxy.example:1080"},
        ShownCase{"no_host", "http://", ""},
        ShownCase{"a_port_past_the_last", "http://proxy.example:99999", ""},
        // Schemes libcurl takes for no proxy, written or guessed from the name.
        ShownCase{"an_ftp_proxy", "ftp://proxy.example:21", ""},
        ShownCase{"a_bare_name_read_as_ftp", "ftp.example:3128", ""}),
    NameFrom<&ShownCase::name>());

}  // namespace
