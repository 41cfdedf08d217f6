// Writing a workbook over what is already at the path: a file-size limit that
// cuts a staged part or the file short, a link to a file elsewhere, a dangling
// link, a fifo, a folder, a read-only folder, a name near the length limit.
// Either the workbook is written whole (through the link, which stays) or it
// is refused with its cause; a refused write leaves every byte as it was, and
// no temporary file is left either way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cerrno>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <optional>

#include "fixtures/descriptor_limit.h"
#include "fixtures/file_size_limit.h"
#include "fixtures/ordinary_user.h"
#include "sheet/package_check.h"
#include "sheet/workbook.h"
#include "sheet/workbook_reader.h"
#include "sheet/write_failure.h"
#include "sheet/xlsx_writer.h"

namespace kb::sheet {
namespace {

QByteArray Path(const QString& p) { return QFile::encodeName(p); }

// What a folder holds: each entry's kind and content (a digest of a file's
// bytes, a link's target).
std::map<QString, QByteArray> Snapshot(const QString& dir) {
  std::map<QString, QByteArray> out;
  for (const QString& name : QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QString p = dir + QLatin1Char('/') + name;
    struct stat st {};
    ::lstat(Path(p).constData(), &st);
    if (S_ISLNK(st.st_mode)) {
      out[name] = "link:" + QFile::encodeName(QFile::symLinkTarget(p));
    } else if (S_ISREG(st.st_mode)) {
      QFile f(p);
      out[name] = f.open(QIODevice::ReadOnly)
                      ? "file:" + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex()
                      : QByteArray("unreadable");
    } else {
      out[name] = S_ISDIR(st.st_mode) ? "dir" : S_ISFIFO(st.st_mode) ? "fifo" : "other";
    }
  }
  return out;
}

// A workbook whose sheet part is about 2 MB and whose file about 100 KB.
Workbook Large() {
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  ws.Name = QStringLiteral("大");
  for (int r = 1; r <= 20000; ++r)
    for (int c = 1; c <= 4; ++c) ws.Cells(r, c).SetValue(1.0);
  return wb;
}

Workbook Small() {
  Workbook wb;
  wb.AddWorksheet().Cells(1, 1).SetValue(QStringLiteral("新"));
  return wb;
}

TEST(XlsxWriterTargets, WrittenWholeOrRefusedWithItsCause) {
  struct Case {
    const char* name;
    // Makes what is at the path in `here` (and, for a link, `elsewhere`);
    // returns the path written to.
    std::function<QString(const QString& here, const QString& elsewhere)> make;
    bool large = false;
    rlim_t limit = 0;         // a file-size limit during the write
    bool ordinaryUser = false;
    QString written;          // where the workbook lands, relative to `here` or "../elsewhere/..."; "" when refused
    QString cause;            // part of the message when refused
    int descriptorsLeft = -1;  // file descriptors the program has left during the write; -1 for no limit
    bool noTemporaryFolder = false;  // the temporary folder the user's environment names is not there
  };
  const auto oldFile = [](const QString& p) {
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write("old bytes");
  };
  const QString longName = QString(82, QChar(0x8BFE)) + QStringLiteral(".xlsx");  // 251 bytes
  const Case cases[] = {
      {"file_size_limit_cuts_a_staged_part",
       [&](const QString& here, const QString&) {
         oldFile(here + "/book.xlsx");
         return here + "/book.xlsx";
       },
       true, 512 * 1024, false, QString(), QStringLiteral("文件超出了允许的大小")},
      {"file_size_limit_cuts_the_file",
       [&](const QString& here, const QString&) {
         oldFile(here + "/book.xlsx");
         return here + "/book.xlsx";
       },
       true, 16 * 1024, false, QString(), QStringLiteral("文件超出了允许的大小")},
      {"link_to_a_file_elsewhere",
       [&](const QString& here, const QString& elsewhere) {
         oldFile(elsewhere + "/real.xlsx");
         QFile::link(elsewhere + "/real.xlsx", here + "/book.xlsx");
         return here + "/book.xlsx";
       },
       false, 0, false, QStringLiteral("elsewhere:real.xlsx"), QString()},
      {"dangling_link",
       [&](const QString& here, const QString& elsewhere) {
         QFile::link(elsewhere + "/gone.xlsx", here + "/book.xlsx");
         return here + "/book.xlsx";
       },
       false, 0, false, QString(), QStringLiteral("是一个链接，它所指的文件找不到")},
      {"fifo",
       [&](const QString& here, const QString&) {
         ::mkfifo(Path(here + "/book.xlsx").constData(), 0644);
         return here + "/book.xlsx";
       },
       false, 0, false, QString(), QStringLiteral("不是普通文件")},
      {"folder",
       [&](const QString& here, const QString&) {
         QDir(here).mkdir(QStringLiteral("book.xlsx"));
         return here + "/book.xlsx";
       },
       false, 0, false, QString(), QStringLiteral("是一个文件夹")},
      {"read_only_folder",
       [&](const QString& here, const QString&) {
         oldFile(here + "/book.xlsx");
         ::chmod(Path(here).constData(), 0555);
         return here + "/book.xlsx";
       },
       false, 0, true, QString(), QStringLiteral("没有写入的权限")},
      // Out of file descriptors: for the temporary file, the workbook's file,
      // a part the library stages.
      {"no_descriptor_left", [&](const QString& here, const QString&) {
         oldFile(here + "/book.xlsx");
         return here + "/book.xlsx";
       },
       false, 0, false, QString(), QStringLiteral("程序同时打开的文件太多"), 0},
      {"one_descriptor_left", [&](const QString& here, const QString&) {
         oldFile(here + "/book.xlsx");
         return here + "/book.xlsx";
       },
       false, 0, false, QString(), QStringLiteral("工作簿没有完整写出：程序同时打开的文件太多"), 1},
      {"two_descriptors_left", [&](const QString& here, const QString&) {
         oldFile(here + "/book.xlsx");
         return here + "/book.xlsx";
       },
       false, 0, false, QString(), QStringLiteral("工作簿没有完整写出：程序同时打开的文件太多"), 2},
      {"temporary_folder_gone", [&](const QString& here, const QString&) {
         oldFile(here + "/book.xlsx");
         return here + "/book.xlsx";
       },
       false, 0, false, QStringLiteral("here:book.xlsx"), QString(), -1, true},
      {"name_near_the_length_limit",
       [&](const QString& here, const QString&) {
         oldFile(here + QLatin1Char('/') + longName);
         return here + QLatin1Char('/') + longName;
       },
       false, 0, false, QStringLiteral("here:") + longName, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    ::chmod(Path(top.path()).constData(), 0755);  // an ordinary user may pass through
    const QString here = top.filePath(QStringLiteral("here")), elsewhere = top.filePath(QStringLiteral("elsewhere"));
    QDir(top.path()).mkdir(QStringLiteral("here"));
    QDir(top.path()).mkdir(QStringLiteral("elsewhere"));
    const QString path = c.make(here, elsewhere);
    const auto beforeHere = Snapshot(here), beforeElsewhere = Snapshot(elsewhere);
    QString error;
    bool ok = false;
    {
      std::optional<test::FileSizeLimit> limit;
      if (c.limit) limit.emplace(c.limit);
      std::optional<test::AsOrdinaryUser> user;
      if (c.ordinaryUser) user.emplace();
      const Workbook wb = c.large ? Large() : Small();
      const QByteArray tmpdir = qgetenv("TMPDIR");
      if (c.noTemporaryFolder) qputenv("TMPDIR", QFile::encodeName(top.filePath(QStringLiteral("gone"))));
      {
        std::optional<test::DescriptorsLeft> descriptors;
        if (c.descriptorsLeft >= 0) descriptors.emplace(c.descriptorsLeft);
        ok = WriteXlsx(wb, path, &error);
      }
      if (c.noTemporaryFolder) tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);
    }
    ::chmod(Path(here).constData(), 0755);
    if (c.written.isEmpty()) {
      EXPECT_FALSE(ok);
      EXPECT_TRUE(error.contains(c.cause)) << error.toStdString();
      EXPECT_EQ(Snapshot(here), beforeHere);
      EXPECT_EQ(Snapshot(elsewhere), beforeElsewhere);
      continue;
    }
    ASSERT_TRUE(ok) << error.toStdString();
    const QStringList where = c.written.split(QLatin1Char(':'));
    const QString landed = (where[0] == QLatin1String("here") ? here : elsewhere) + QLatin1Char('/') + where[1];
    EXPECT_TRUE(PackageIsWhole(landed));
    Workbook back;
    ASSERT_TRUE(ReadWorkbook(landed, back, &error)) << error.toStdString();
    EXPECT_EQ(back.At(0).Shown(1, 1).text, QStringLiteral("新"));
    // Only the file written changed: a link stays a link, no temporary file is left.
    auto afterHere = Snapshot(here), afterElsewhere = Snapshot(elsewhere);
    (where[0] == QLatin1String("here") ? afterHere : afterElsewhere).erase(where[1]);
    auto expectHere = beforeHere, expectElsewhere = beforeElsewhere;
    (where[0] == QLatin1String("here") ? expectHere : expectElsewhere).erase(where[1]);
    EXPECT_EQ(afterHere, expectHere);
    EXPECT_EQ(afterElsewhere, expectElsewhere);
  }
}

// Each cause the system names is said as its own, at the folder it is about,
// and only a full disk says the disk is full: the causes a test cannot make a
// write meet (a folder removed while the library writes, a full disk), as the
// library leaves them.
TEST(XlsxWriterTargets, EachCauseIsSaidAsItsOwn) {
  const QString stage = QStringLiteral("/tmp/stage"), folder = QStringLiteral("/home/u/课表");
  const struct {
    const char* name;
    CutShort where;
    int err;
    QString message;
  } cases[] = {
      {"folder_removed", CutShort::File, ENOENT, QStringLiteral("文件夹不存在（保存的文件夹“/home/u/课表”）。")},
      {"temporary_folder_removed", CutShort::StagedPart, ENOENT, QStringLiteral("文件夹不存在（临时文件夹“/tmp/stage”）。")},
      {"no_permission", CutShort::File, EACCES, QStringLiteral("没有写入的权限（保存的文件夹“/home/u/课表”）。")},
      {"disk_full", CutShort::File, ENOSPC, QStringLiteral("磁盘空间不足（保存的文件夹“/home/u/课表”）。")},
      {"temporary_disk_full", CutShort::StagedPart, ENOSPC, QStringLiteral("磁盘空间不足（临时文件夹“/tmp/stage”）。")},
      {"quota", CutShort::File, EDQUOT, QStringLiteral("超出了磁盘配额（保存的文件夹“/home/u/课表”）。")},
      {"read_only", CutShort::File, EROFS, QStringLiteral("磁盘是只读的（保存的文件夹“/home/u/课表”）。")},
      {"no_descriptors", CutShort::StagedPart, EMFILE, QStringLiteral("程序同时打开的文件太多（已到允许的数目）。")},
      {"no_descriptors_in_the_system", CutShort::File, ENFILE, QStringLiteral("系统中同时打开的文件太多（已到允许的数目）。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString said = NotWrittenWhole(c.where, c.err, stage, folder);
    EXPECT_EQ(said, QStringLiteral("工作簿没有完整写出：") + c.message);
  }
  // A file-size limit names its bytes.
  {
    const test::FileSizeLimit limit(4096);
    EXPECT_EQ(NotWrittenWhole(CutShort::File, EFBIG, stage, folder),
              QStringLiteral("工作簿没有完整写出：文件超出了允许的大小（4096 字节）。"));
  }
  // A part cut short that no step saw: the causes that can do it, guessed.
  EXPECT_TRUE(NotWrittenWhole(CutShort::Unseen, 0, stage, folder)
                  .startsWith(QStringLiteral("工作簿没有完整写出：写出的内容不全，可能是临时文件夹“/tmp/stage”或保存的文件夹中空间不足")));
}

// A package read back: one cut short anywhere is found.
TEST(XlsxWriterTargets, APackageCutShortIsNotWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("whole.xlsx"));
  ASSERT_TRUE(WriteXlsx(Large(), path));
  EXPECT_TRUE(PackageIsWhole(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  f.close();
  for (const qsizetype keep : {qsizetype(0), bytes.size() / 2, bytes.size() - 1}) {
    const QString cut = dir.filePath(QStringLiteral("cut%1.xlsx").arg(keep));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(keep));
    out.close();
    EXPECT_FALSE(PackageIsWhole(cut)) << keep;
  }
}

}  // namespace
}  // namespace kb::sheet
