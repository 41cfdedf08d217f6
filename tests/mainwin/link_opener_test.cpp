/*
 * Feeds text to a LinkOpener whose handler records each URL in place of the desktop, then checks
 * which texts reach the handler and in what form. Open hands on at most one URL: web addresses,
 * mail addresses without extra fields, and contact links in the one messenger scheme set with
 * SetMessengerScheme. Paths, other schemes and empty text are refused. Other tests cover which
 * schemes SetMessengerScheme takes, how MessengerLink builds a link from a number and a site, and
 * which files OpenHelpDocument passes on.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

#include "fixtures/case_names.h"
#include "mainwin/LinkOpener.h"

namespace kb {
namespace {

struct LinkCase {
  const char* text;
  const char* opened;  // null: refused
};

// Lets gtest print a failing case as its quoted text rather than as the struct's raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LinkOpenerCases : public ::testing::TestWithParam<LinkCase> {};

// Each case builds its own opener and record, so a URL handed on by one case cannot show up in
// another.
TEST_P(LinkOpenerCases, OnlyCheckedSchemesReachTheDesktop) {
  std::vector<QUrl> handed;
  LinkOpener links([&handed](const QUrl& u) {
    handed.push_back(u);
    return true;
  });
  // The scheme is set before every case, so the "chatapp" cases test the allowed messenger scheme
  // and "otherchat" tests a scheme that was never set.
  links.SetMessengerScheme(QStringLiteral("chatapp"));
  const LinkCase c = GetParam();
  const bool opened = links.Open(QString::fromUtf8(c.text));
  if (c.opened) {
    ASSERT_TRUE(opened);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].toString(), QString::fromUtf8(c.opened));
  } else {
    EXPECT_FALSE(opened);
    // The message reads handed[0] only when the expectation fails, and the list is then non-empty.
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
                      LinkCase{"otherchat://message/?uin=1", nullptr},
                      // the messenger's scheme carries contact links only
                      LinkCase{"chatapp://open/?file=/etc/passwd", nullptr},
                      LinkCase{"chatapp://message/?Site=x", nullptr}),
    test::NumberedNameFrom<&LinkCase::text>());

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

TEST(LinkOpener, MessengerSchemeThatReachesFilesOrRunsCodeIsRefused) {
  LinkOpener links([](const QUrl&) { return true; });
  // Each of these values is refused: schemes that reach files, run code or are already web or
  // mail, and texts that are no valid scheme because of a space, a leading digit or a slash.
  for (const char* bad : {"file", "smb", "javascript", "data", "http", "mailto", "chat app", "1chat", "chat/x"}) {
    links.SetMessengerScheme(QString::fromUtf8(bad));
    EXPECT_TRUE(links.MessengerScheme().isEmpty()) << bad;
  }
  EXPECT_FALSE(links.Open(QStringLiteral("file://message/?uin=1")));
  // Surrounding spaces are trimmed and the scheme is lowercased before it is kept.
  links.SetMessengerScheme(QStringLiteral(" Tencent "));
  EXPECT_EQ(links.MessengerScheme(), QStringLiteral("tencent"));
  // A number that is only blanks gives no link.
  EXPECT_TRUE(links.MessengerLink(QStringLiteral(" "), QStringLiteral("site")).isEmpty());  // no number
}

// Only an existing regular file with an html or pdf extension is handed on, and the extension test
// ignores case, since "help.PDF" passes. Other extensions, a missing file and a directory are
// refused, so exactly two URLs arrive.
TEST(LinkOpener, HelpDocumentMustBeAnExistingHtmlOrPdfFile) {
  std::vector<QUrl> handed;
  LinkOpener links([&handed](const QUrl& u) {
    handed.push_back(u);
    return true;
  });
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Creates an empty file in the temporary directory; the QFile closes as the lambda returns.
  auto make = [&dir](const char* name) {
    QFile f(dir.filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return f.fileName();
  };
  EXPECT_TRUE(links.OpenHelpDocument(make("help.html")));
  EXPECT_TRUE(links.OpenHelpDocument(make("help.PDF")));
  EXPECT_FALSE(links.OpenHelpDocument(make("help.desktop")));
  EXPECT_FALSE(links.OpenHelpDocument(make("help.sh")));
  EXPECT_FALSE(links.OpenHelpDocument(dir.filePath(QStringLiteral("missing.html"))));
  EXPECT_FALSE(links.OpenHelpDocument(dir.path()));
  ASSERT_EQ(handed.size(), 2u);
  // The handed URL is a local-file URL built from the canonical path, so any symbolic link in the
  // temporary directory's path is resolved before comparing.
  EXPECT_EQ(handed[0], QUrl::fromLocalFile(QFileInfo(dir.filePath(QStringLiteral("help.html"))).canonicalFilePath()));
}

}  // namespace
}  // namespace kb
