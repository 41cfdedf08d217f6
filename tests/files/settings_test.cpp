#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/installation_settings.h"

using namespace kb;

namespace {

bool WriteFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

TEST(InstallationSettings, FillsTheDocumentsInstallationFields) {
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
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
  EXPECT_FALSE(ReadInstallationSettings(d, dir.filePath("none.ini"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(d.SchoolName, QStringLiteral("原"));
  // Absent keys leave their fields.
  const QString path = dir.filePath("some.ini");
  ASSERT_TRUE(WriteFile(path, "SchoolName=新\n"));
  EXPECT_TRUE(ReadInstallationSettings(d, path, &error));
  EXPECT_EQ(d.SchoolName, QStringLiteral("新"));
  EXPECT_EQ(d.SchoolID, 3);
}

TEST(InstallationSettings, ABadValueCostsItsOwnKeyAndIsReported) {
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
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
  ASSERT_TRUE(WriteFile(path, "[General]\nSchoolID=-32768\n"));
  Document d;
  QString warning = QStringLiteral("stale");
  EXPECT_TRUE(ReadInstallationSettings(d, path, nullptr, &warning));
  EXPECT_EQ(d.SchoolID, -32768);
  EXPECT_TRUE(warning.isEmpty());
}

TEST(InstallationSettings, AFileThatIsThereButUnreadableIsReported) {
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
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
  EXPECT_TRUE(InstallationSettingsPath().endsWith(QStringLiteral("/velmo-kb/installation.ini")));
}

}  // namespace
