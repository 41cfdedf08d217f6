/*
 * Tests ReadInstallationSettings, which fills a Document's installation fields from an INI file,
 * and InstallationSettingsPath. Each test writes a file into a QTemporaryDir, reads it into a
 * Document, then checks the fields, the returned bool and the error and warning texts. A missing
 * file returns false with no warning and changes nothing. A file with a bad SchoolID still returns
 * true, takes its other keys and warns. A file that is there but unusable returns false, takes
 * nothing, and warns with its path and the reason. The parameterized suites take their test names
 * from each case's name field.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "files/installation_settings.h"
#include "fixtures/case_names.h"
#include "fixtures/ordinary_user.h"

using namespace kb;

namespace {

// True only when the file opens and every byte is written, so the tests can ASSERT on it and a
// failed setup is not taken for the reader's doing.
bool WriteFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

TEST(InstallationSettings, FillsTheDocumentsInstallationFields) {
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
  // The quoted UserName comes back without its quotes but keeps its comma, and the unquoted
  // MessengerSite comes back as the plain text a,b.
  ASSERT_TRUE(WriteFile(path,
                        "# written by scripts/run.sh\n"
                        "[General]\n"
                        "BaseAddress=http://127.0.0.1:8087\n"
                        "SchoolName=第一中学\n"
                        "SchoolID=12\n"
                        "KbFileName=/trdata/3/12.XML\n"
                        "UserName=\"张三, 李四\"\n"
                        "SiteAddress=https://example.org/kb\n"
                        "ContactMail=kb@example.org\n"
                        "SupportMessenger=12345\n"
                        "BusinessMessenger=67890\n"
                        "MessengerSite=a,b\n"));
  Document d;
  QString error;
  ASSERT_TRUE(ReadInstallationSettings(d, path, &error)) << error.toStdString();
  EXPECT_EQ(d.BaseAddress, QStringLiteral("http://127.0.0.1:8087"));
  EXPECT_EQ(d.SchoolName, QStringLiteral("第一中学"));
  EXPECT_EQ(d.SchoolID, 12);
  EXPECT_EQ(d.KbFileName, QStringLiteral("/trdata/3/12.XML"));
  EXPECT_EQ(d.UserName, QStringLiteral("张三, 李四"));
  EXPECT_EQ(d.SiteAddress, QStringLiteral("https://example.org/kb"));
  EXPECT_EQ(d.ContactMail, QStringLiteral("kb@example.org"));
  EXPECT_EQ(d.SupportMessenger, QStringLiteral("12345"));
  EXPECT_EQ(d.BusinessMessenger, QStringLiteral("67890"));
  EXPECT_EQ(d.MessengerSite, QStringLiteral("a,b"));
}

TEST(InstallationSettings, MissingFileChangesNothing) {
  QTemporaryDir dir;
  Document d;
  d.SchoolName = QStringLiteral("原");
  d.SchoolID = 3;
  QString error;
  QString warning = QStringLiteral("stale");
  // The warning starts out non-empty, so the empty check below proves the reader clears it rather
  // than leaving it alone.
  EXPECT_FALSE(ReadInstallationSettings(d, dir.filePath("none.ini"), &error, &warning));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(warning.isEmpty());  // no settings file is an ordinary start
  // Nor is there one below a plain file.
  ASSERT_TRUE(WriteFile(dir.filePath("plain"), "x"));
  // Error is passed as nullptr, which the reader accepts. A path beneath a plain file counts as
  // missing, not as unreadable, so it stays silent.
  EXPECT_FALSE(ReadInstallationSettings(d, dir.filePath("plain/none.ini"), nullptr, &warning));
  EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
  EXPECT_EQ(d.SchoolName, QStringLiteral("原"));
  // Absent keys leave their fields.
  const QString path = dir.filePath("some.ini");
  // This file has no section head, yet its key is still taken; only the keys it names change.
  ASSERT_TRUE(WriteFile(path, "SchoolName=新\n"));
  EXPECT_TRUE(ReadInstallationSettings(d, path, &error));
  EXPECT_EQ(d.SchoolName, QStringLiteral("新"));
  EXPECT_EQ(d.SchoolID, 3);
}

TEST(InstallationSettings, ABadValueCostsItsOwnKeyAndIsReported) {
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
  // The three bad SchoolID values are out of 16-bit range, not a number, and a comma list. Each
  // leaves SchoolID at 3 while the other keys are still read and true is returned.
  for (const char* bad : {"40000", "twelve", "1,2"}) {
    SCOPED_TRACE(bad);
    ASSERT_TRUE(WriteFile(path, QByteArray("[General]\nBaseAddress=http://127.0.0.1:9000\nSchoolName=新\nSchoolID=") +
                                    bad + "\nKbFileName=/trdata/3/1.XML\n"));
    Document d;
    d.SchoolID = 3;
    QString error, warning;
    EXPECT_TRUE(ReadInstallationSettings(d, path, &error, &warning));
    EXPECT_EQ(d.SchoolID, 3);
    EXPECT_EQ(d.BaseAddress, QStringLiteral("http://127.0.0.1:9000"));
    EXPECT_EQ(d.SchoolName, QStringLiteral("新"));
    EXPECT_EQ(d.KbFileName, QStringLiteral("/trdata/3/1.XML"));
    EXPECT_TRUE(warning.contains(QStringLiteral("SchoolID"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QString::fromUtf8(bad))) << warning.toStdString();
  }
  // The lowest 16-bit value is accepted and clears the stale warning.
  ASSERT_TRUE(WriteFile(path, "[General]\nSchoolID=-32768\n"));
  Document d;
  QString warning = QStringLiteral("stale");
  EXPECT_TRUE(ReadInstallationSettings(d, path, nullptr, &warning));
  EXPECT_EQ(d.SchoolID, -32768);
  EXPECT_TRUE(warning.isEmpty());
}

// SchoolID is taken only as a whole number written out: one rounded from a
// fraction or an exponent would save over another school's document.
struct SchoolIdCase {
  const char* name;
  const char* text;  // as it stands after "SchoolID=" in the file
  // Whether the text is accepted; want is only checked when it is.
  bool taken;
  int want;
};

class SchoolIdText : public ::testing::TestWithParam<SchoolIdCase> {};

TEST_P(SchoolIdText, IsTakenOnlyAsAWholeNumberInRange) {
  const SchoolIdCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
  ASSERT_TRUE(WriteFile(path, QByteArray("[General]\nSchoolID=") + c.text + "\nSchoolName=新\n"));
  Document d;
  d.SchoolID = 3;
  QString warning;
  EXPECT_TRUE(ReadInstallationSettings(d, path, nullptr, &warning));
  EXPECT_EQ(d.SchoolName, QStringLiteral("新"));
  if (c.taken) {
    EXPECT_EQ(d.SchoolID, c.want);
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
  } else {
    EXPECT_EQ(d.SchoolID, 3);
    EXPECT_TRUE(warning.contains(QStringLiteral("SchoolID"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
  }
}

// The range is signed 16 bits: -32768 is taken and 32768 is not. Twenty digits also pass 2^64 − 1
// = 18446744073709551615, so a wrapped reading of 5 would be wrong. "010" must give decimal 10,
// not octal 8, and the quoted " 7 " gives 7.
const SchoolIdCase kSchoolIds[] = {
    {"a_half_rounding_up", "1.5", false, 0},
    {"a_half_rounding_to_even", "2.5", false, 0},
    {"a_bare_fraction", ".5", false, 0},
    {"a_negative_fraction", "-0.5", false, 0},
    {"an_exponent", "1e3", false, 0},
    {"a_fraction_of_zero", "2.0", false, 0},
    {"full_width_digits", "\xEF\xBC\x91\xEF\xBC\x92", false, 0},
    {"just_past_16_bits", "32768", false, 0},
    {"twenty_digits", "18446744073709551621", false, 0},
    {"one", "1", true, 1},
    {"blanks_around", "\" 7 \"", true, 7},
    {"the_lowest", "-32768", true, -32768},
    {"a_leading_zero", "010", true, 10},
};
INSTANTIATE_TEST_SUITE_P(InstallationSettings, SchoolIdText, ::testing::ValuesIn(kSchoolIds),
                         test::NameFrom<&SchoolIdCase::name>());

// A settings file that is there but gives the program nothing is named with
// the reason, and nothing of it is taken; a missing one stays silent (above).
struct UnusableCase {
  const char* name;
  std::function<bool(const QString& path)> make;  // false: cannot be shown here
  const char16_t* reason;                          // a part of the message
  bool ordinaryUser = false;                       // read as a user whom permission bits stop
};

class UnusableSettingsFile : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableSettingsFile, IsNamedWithTheReason) {
  const UnusableCase& c = GetParam();
  QTemporaryDir dir;
  // The ordinary user may enter the folder unless the case forbids it.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString path = dir.filePath("installation.ini");
  // Only the unreadable-file case returns false, and only when running as root.
  if (!c.make(path)) GTEST_SKIP() << "running as root, which reads any file";
  Document d;
  d.SchoolID = 3;
  QString warning;
  {
    // The user switch lasts only for the read and is undone at the closing brace, before the chmod
    // and the folder's removal, which need the original rights.
    std::optional<test::AsOrdinaryUser> user;
    if (c.ordinaryUser) user.emplace();
    EXPECT_FALSE(ReadInstallationSettings(d, path, nullptr, &warning));
  }
  ::chmod(QFile::encodeName(dir.path()).constData(), 0700);  // lets the folder go
  // The message names the path in its native form.
  EXPECT_TRUE(warning.contains(QDir::toNativeSeparators(path))) << warning.toStdString();
  EXPECT_TRUE(warning.contains(QString::fromUtf16(c.reason))) << warning.toStdString();
  // Nothing of the file is taken: fields it sets keep their earlier values.
  EXPECT_TRUE(d.BaseAddress.isEmpty());
  EXPECT_TRUE(d.KbFileName.isEmpty());
  EXPECT_EQ(d.SchoolID, 3);
}

const QByteArray kSettings = "[General]\nBaseAddress=http://127.0.0.1:9000\nSchoolID=1\nKbFileName=/trdata/3/1.XML\n";

QByteArray Utf16WithMark(const QByteArray& utf8) {
  const QString text = QString::fromUtf8(utf8);
  // The FF FE mark, then each UTF-16 unit low byte first. This holds only for text within 16-bit
  // units, as kSettings is.
  QByteArray out("\xFF\xFE");
  for (const QChar ch : text) out += QByteArray(1, char(ch.unicode() & 0xFF)) + char(ch.unicode() >> 8);
  return out;
}

const UnusableCase kUnusable[] = {
    {"a_folder", [](const QString& p) { return QDir().mkpath(p); }, u"文件夹"},
    {"a_link_leading_nowhere", [](const QString& p) { return QFile::link(p + ".gone", p); }, u"链接"},
    {"a_file_the_user_cannot_read",
     [](const QString& p) {
       // Root reads any file whatever its bits, so the case cannot be shown and is skipped.
       if (geteuid() == 0) return false;  // whether it may be read is judged by the real user
       return WriteFile(p, kSettings) && QFile::setPermissions(p, QFileDevice::WriteOwner);
     },
     u"权限"},
    // Whether it is there cannot be told: it may well be, so it is not taken
    // for a missing one.
    {"a_file_in_a_folder_the_user_cannot_enter",
     [](const QString& p) {
       // Mode 0 on the folder stops entering it. The case is read as an ordinary user because root
       // would still get through.
       return WriteFile(p, kSettings) && ::chmod(QFile::encodeName(QFileInfo(p).path()).constData(), 0) == 0;
     },
     u"没有进入它所在文件夹的权限", true},
    {"utf16_with_its_mark", [](const QString& p) { return WriteFile(p, Utf16WithMark(kSettings)); }, u"UTF-16"},
    {"gbk_text",
     [](const QString& p) { return WriteFile(p, kSettings + "SchoolName=\xB5\xDA\xD2\xBB\xD6\xD0\xD1\xA7\n"); },
     u"UTF-8"},
    {"keys_in_another_section",
     [](const QString& p) { return WriteFile(p, QByteArray(kSettings).replace("[General]", "[Settings]")); },
     u"[General]"},
    {"keys_in_another_case",
     [](const QString& p) { return WriteFile(p, "[General]\nbaseaddress=http://127.0.0.1:9000\nSCHOOLID=1\n"); },
     u"大小写"},
    {"an_empty_file", [](const QString& p) { return WriteFile(p, ""); }, u"[General]"},
};
INSTANTIATE_TEST_SUITE_P(InstallationSettings, UnusableSettingsFile, ::testing::ValuesIn(kUnusable),
                         test::NameFrom<&UnusableCase::name>());

// An editor that marks its UTF-8 files still writes a usable settings file.
TEST(InstallationSettings, AUtf8MarkIsRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
  // The same settings with the UTF-8 mark in front must read as if it were absent.
  ASSERT_TRUE(WriteFile(path, "\xEF\xBB\xBF" + kSettings));
  Document d;
  QString warning;
  EXPECT_TRUE(ReadInstallationSettings(d, path, nullptr, &warning));
  EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
  EXPECT_EQ(d.BaseAddress, QStringLiteral("http://127.0.0.1:9000"));
  EXPECT_EQ(d.SchoolID, 1);
}

TEST(InstallationSettings, AFileThatIsThereButUnreadableIsReported) {
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
  // "[Gen" never closes its section head, so the file exists but cannot be parsed. The read fails,
  // the warning names the path, and BaseAddress stays empty.
  ASSERT_TRUE(WriteFile(path, "[Gen\nBaseAddress=http://127.0.0.1:9000\n"));
  Document d;
  QString warning;
  EXPECT_FALSE(ReadInstallationSettings(d, path, nullptr, &warning));
  EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
  EXPECT_TRUE(d.BaseAddress.isEmpty());
}

TEST(InstallationSettings, MessengerSchemeDefaultsToTencentAndMayBeSetOrEmptied) {
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
  Document d;
  // The default is set on a fresh Document before any read; a file that lacks the key leaves it.
  EXPECT_EQ(d.MessengerScheme, QStringLiteral("tencent"));
  ASSERT_TRUE(WriteFile(path, "[General]\nSchoolName=x\n"));
  ASSERT_TRUE(ReadInstallationSettings(d, path, nullptr));
  EXPECT_EQ(d.MessengerScheme, QStringLiteral("tencent"));  // absent: the default stays
  ASSERT_TRUE(WriteFile(path, "[General]\nMessengerScheme=chatapp\n"));
  ASSERT_TRUE(ReadInstallationSettings(d, path, nullptr));
  EXPECT_EQ(d.MessengerScheme, QStringLiteral("chatapp"));
  ASSERT_TRUE(WriteFile(path, "[General]\nMessengerScheme=\n"));  // empty: no messenger links
  ASSERT_TRUE(ReadInstallationSettings(d, path, nullptr));
  EXPECT_TRUE(d.MessengerScheme.isEmpty());
}

TEST(InstallationSettings, LivesInTheUsersConfigurationFolder) {
  // Only the folder and file name are fixed; what comes before them is the user's configuration
  // folder on this machine.
  EXPECT_TRUE(InstallationSettingsPath().endsWith(QStringLiteral("/velmo-kb/installation.ini")));
}

}  // namespace
