#include <gtest/gtest.h>

#include <QUrl>
#include <vector>

#include "mainwin/LinkOpener.h"

namespace kb {
namespace {

struct LinkCase {
  const char* text;
  const char* opened;  // null: refused
};

class LinkOpenerCases : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkOpenerCases, OnlyCheckedSchemesReachTheDesktop) {
  std::vector<QUrl> handed;
  LinkOpener links([&handed](const QUrl& u) {
    handed.push_back(u);
    return true;
  });
  links.SetMessengerScheme(QStringLiteral("chatapp"));
  const LinkCase c = GetParam();
  const bool opened = links.Open(QString::fromUtf8(c.text));
  if (c.opened) {
    ASSERT_TRUE(opened);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].toString(), QString::fromUtf8(c.opened));
  } else {
    EXPECT_FALSE(opened);
    EXPECT_TRUE(handed.empty()) << handed[0].toString().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkOpenerCases,
    ::testing::Values(LinkCase{"http://www.example.cn", "http://www.example.cn"},
                      LinkCase{"https://example.cn/a?b=1", "https://example.cn/a?b=1"},
                      LinkCase{"  www.example.cn  ", "http://www.example.cn"},  // a bare address is a web page
                      LinkCase{"mailto:office@example.cn", "mailto:office@example.cn"},
                      // a contact link carries the address only, never an attachment
                      LinkCase{"mailto:office@example.cn?attach=/etc/passwd", "mailto:office@example.cn"},
                      LinkCase{"chatapp://message/?uin=123&Site=x&Menu=yes", "chatapp://message/?uin=123&Site=x&Menu=yes"},
                      LinkCase{"", nullptr}, LinkCase{"   ", nullptr}, LinkCase{"file:///etc/passwd", nullptr},
                      LinkCase{"/usr/bin/xterm", nullptr}, LinkCase{"./run.sh", nullptr},
                      LinkCase{"~/x.desktop", nullptr}, LinkCase{"C:\\Windows\\system32\\cmd.exe", nullptr},
                      LinkCase{"javascript:alert(1)", nullptr}, LinkCase{"smb://host/share", nullptr},
                      LinkCase{"http://", nullptr}, LinkCase{"mailto:", nullptr},
                      LinkCase{"otherchat://message/?uin=1", nullptr}));

TEST(LinkOpener, NoMessengerSchemeAllowsNoMessengerLink) {
  int handed = 0;
  LinkOpener links([&handed](const QUrl&) {
    ++handed;
    return true;
  });
  EXPECT_TRUE(links.MessengerLink(QStringLiteral("123"), QStringLiteral("site")).isEmpty());
  EXPECT_FALSE(links.Open(QStringLiteral("chatapp://message/?uin=1")));
  links.SetMessengerScheme(QStringLiteral("ChatApp"));
  const QString link = links.MessengerLink(QStringLiteral("123"), QStringLiteral("site"));
  EXPECT_EQ(link, QStringLiteral("chatapp://message/?uin=123&Site=site&Menu=yes"));
  EXPECT_TRUE(links.Open(link));
  EXPECT_EQ(handed, 1);
}

}  // namespace
}  // namespace kb
