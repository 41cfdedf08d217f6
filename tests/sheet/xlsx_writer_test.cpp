// The .xlsx writer, read back by openpyxl: texts stay strings, line breaks
// become one "\n", formats, merges, widths and page setup survive, and a
// failed write leaves the file that was there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "fixtures/xlsx_dump.h"
#include "sheet/workbook.h"
#include "sheet/xlsx_writer.h"

namespace kb::sheet {
namespace {

Workbook Sample() {
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  ws.Name = QStringLiteral("打印");
  ws.Setup.PaperSize = 9;
  ws.Setup.CenterHorizontally = true;
  ws.Setup.Zoom = 100;
  ws.IgnoreNumberAsText = true;
  ws.Cells(1, 1).SetValue(QStringLiteral("一年级一班的课表"));
  Range title = ws.Rng(QStringLiteral("A1:C1"));
  title.Merge();
  title.SetBold(true);
  title.SetFontName(QStringLiteral("黑体"));
  title.SetFontSize(12);
  ws.Cells(2, 1).SetValue(QStringLiteral("=1+1"));
  ws.Cells(2, 2).SetValue(QStringLiteral("007"));
  ws.Cells(2, 3).SetValue(5.0);
  ws.Cells(3, 1).SetValue(QStringLiteral("1.语文\r\n2.数学"));
  ws.Cells(4, 1).SetValue(QStringLiteral("上午"));
  Range am = ws.Rng(QStringLiteral("A4:A5"));
  am.Merge();
  am.SetOrientation(kOrientVertical);
  ws.Rng(QStringLiteral("B3:C5")).SetBorders(kLineContinuous);
  ws.Rng(QStringLiteral("B3:C5")).SetHorizontalAlignment(kAlignCenter);
  ws.Columns(QStringLiteral("C")).SetFontColorIndex(5);
  ws.Columns(QStringLiteral("A")).SetColumnWidth(3.63);
  ws.Rows(QStringLiteral("1:1")).SetRowHeight(21.75);
  return wb;
}

TEST(XlsxWriter, ValuesFormatsAndPageSetupReadBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.xlsx"));
  QString error;
  ASSERT_TRUE(WriteXlsx(Sample(), path, &error)) << error.toStdString();
  const QJsonObject dump = test::DumpXlsx(path, &error);
  ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
  const QJsonObject s = dump[QStringLiteral("sheets")].toArray()[0].toObject();
  EXPECT_EQ(s[QStringLiteral("name")].toString(), QStringLiteral("打印"));
  const QJsonObject cells = s[QStringLiteral("cells")].toObject();
  auto cell = [&cells](const char* a) { return cells[QString::fromLatin1(a)].toObject(); };
  EXPECT_EQ(cell("A2")[QStringLiteral("type")].toString(), QStringLiteral("s"));
  EXPECT_EQ(cell("A2")[QStringLiteral("value")].toString(), QStringLiteral("=1+1"));
  EXPECT_EQ(cell("B2")[QStringLiteral("type")].toString(), QStringLiteral("s"));
  EXPECT_EQ(cell("C2")[QStringLiteral("type")].toString(), QStringLiteral("n"));
  EXPECT_EQ(cell("C2")[QStringLiteral("value")].toInt(), 5);
  EXPECT_EQ(cell("A3")[QStringLiteral("value")].toString(), QStringLiteral("1.语文\n2.数学"));
  EXPECT_TRUE(cell("A3")[QStringLiteral("wrap")].toBool());
  EXPECT_EQ(cell("A1")[QStringLiteral("font")].toString(), QStringLiteral("黑体"));
  EXPECT_EQ(cell("A1")[QStringLiteral("size")].toDouble(), 12);
  EXPECT_TRUE(cell("A1")[QStringLiteral("bold")].toBool());
  EXPECT_EQ(cell("A4")[QStringLiteral("rot")].toInt(), 255);
  EXPECT_EQ(cell("C2")[QStringLiteral("color")].toString(), QStringLiteral("FF0000FF"));
  EXPECT_EQ(cell("B3")[QStringLiteral("border")].toArray()[0].toString(), QStringLiteral("thin"));
  EXPECT_EQ(cell("B3")[QStringLiteral("h")].toString(), QStringLiteral("center"));
  const QJsonArray merges = s[QStringLiteral("merges")].toArray();
  EXPECT_EQ(merges.size(), 2);
  EXPECT_EQ(merges[0].toString(), QStringLiteral("A1:C1"));
  EXPECT_EQ(merges[1].toString(), QStringLiteral("A4:A5"));
  // The file keeps the width with its padding, as the format does.
  EXPECT_NEAR(s[QStringLiteral("widths")].toObject()[QStringLiteral("A")].toDouble(), 3.63 + 5.0 / 7, 0.15);
  EXPECT_EQ(s[QStringLiteral("heights")].toObject()[QStringLiteral("1")].toDouble(), 21.75);
  EXPECT_EQ(s[QStringLiteral("heights")].toObject()[QStringLiteral("3")].toDouble(), 30);
  EXPECT_EQ(s[QStringLiteral("paper")].toInt(), 9);
  EXPECT_TRUE(s[QStringLiteral("hcenter")].toBool());
  EXPECT_FALSE(s[QStringLiteral("vcenter")].toBool());
  EXPECT_TRUE(s[QStringLiteral("numberAsTextIgnored")].toBool());
}

TEST(XlsxWriter, AFailedWriteKeepsTheFileThatWasThere) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("keep.xlsx"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  Workbook bad;
  bad.AddWorksheet().Name = QStringLiteral("a/b[c]");  // a name the format refuses
  QString error;
  EXPECT_FALSE(WriteXlsx(bad, path, &error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary file left
  EXPECT_FALSE(WriteXlsx(Workbook(), path, &error));  // no sheet
  EXPECT_FALSE(WriteXlsx(Sample(), dir.filePath(QStringLiteral("missing/out.xlsx")), &error));
}

TEST(XlsxWriter, ASavedFileIsReadableLikeAnyOtherAndAReplacedOneKeepsItsMode) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("new.xlsx"));
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(WriteXlsx(Sample(), path, nullptr));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_TRUE(WriteXlsx(Sample(), path, nullptr));
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ::umask(mask);
}

}  // namespace
}  // namespace kb::sheet
