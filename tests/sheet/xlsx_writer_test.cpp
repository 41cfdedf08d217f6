// The .xlsx writer, read back by openpyxl: texts stay strings, line breaks
// become one "\n", formats, merges, widths and page setup survive, and a
// failed write leaves the file that was there. Texts holding "_xHHHH_" are
// stored escaped and read back as written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "fixtures/python_script.h"
#include "fixtures/xlsx_dump.h"
#include "sheet/workbook.h"
#include "sheet/workbook_reader.h"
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

// Each cell's text as the package stores it (shared or inline), and as the
// format's rule decodes it: every "_xHHHH_", left to right, is the character
// HHHH. Printed as JSON by cell address.
const char* kStoredTexts = R"PY(
import json, re, sys, zipfile
import xml.etree.ElementTree as ET
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
z = zipfile.ZipFile(sys.argv[1])
def text(node):
    return "".join(t.text or "" for t in node.iter("{%s}t" % ns["m"]))
shared = []
if "xl/sharedStrings.xml" in z.namelist():
    shared = [text(si) for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", ns)]
out = {}
for c in ET.fromstring(z.read("xl/worksheets/sheet1.xml")).iter("{%s}c" % ns["m"]):
    if c.get("t") == "s":
        raw = shared[int(c.find("m:v", ns).text)]
    elif c.get("t") == "inlineStr":
        raw = text(c.find("m:is", ns))
    else:
        continue
    out[c.get("r")] = {"raw": raw, "read": re.sub("_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), raw)}
print(json.dumps(out, ensure_ascii=False))
)PY";

TEST(XlsxWriter, TextsHoldingEscapesReadBackAsWritten) {
  const QString longText = QStringLiteral("_x0041_").repeated(5000);  // 35000 characters, 65000 once escaped
  const struct {
    QString text, stored;  // "" stored: the text itself
  } cases[] = {
      {QStringLiteral("_x0041_"), QStringLiteral("_x005F_x0041_")},
      {QStringLiteral("B_x0007_"), QStringLiteral("B_x005F_x0007_")},
      {QStringLiteral("B\u0007"), QStringLiteral("B_x0007_")},  // a control character: the library's escape
      {QStringLiteral("_x005F_x0043_"), QStringLiteral("_x005F_x005F_x005F_x0043_")},  // two escapes
      {QStringLiteral("S_x00e9_8_x4E2D_"), QStringLiteral("S_x005F_x00e9_8_x005F_x4E2D_")},
      {QStringLiteral("__x0041__"), QStringLiteral("__x005F_x0041__")},
      // "_xHHHH" before a control character, whose escape would close it.
      {QStringLiteral("_x0041\u0001"), QStringLiteral("_x005F_x0041_x0001_")},
      {QStringLiteral("ab_x00e9\u000Bz"), QStringLiteral("ab_x005F_x00e9_x000B_z")},
      {QStringLiteral("_x005F\u0002_x0041_"), QStringLiteral("_x005F_x005F_x0002__x005F_x0041_")},
      {QStringLiteral("_x0041\t"), QStringLiteral("_x005F_x0041\t")},  // a tab, written as it is
      // No escape: not four hex digits, or no closing "_".
      {QStringLiteral("_x+041_ _x 041_ _x0x41_ _x004_ _x0041"), QString()},
      {QStringLiteral("=1+1"), QString()},
      {QStringLiteral("'x"), QString()},
      {QStringLiteral("名").repeated(300), QString()},
  };
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  int r = 1;
  for (const auto& c : cases) ws.Cells(r++, 1).SetValue(c.text);
  ws.Cells(r, 1).SetValue(QStringLiteral("_x0041_合并"));  // a merged area writes its own text
  ws.Rng(QStringLiteral("A%1:C%1").arg(r)).Merge();
  ws.Cells(r + 1, 1).SetValue(longText);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("escapes.xlsx"));
  QString error;
  ASSERT_TRUE(WriteXlsx(wb, path, &error)) << error.toStdString();
  Workbook back;
  ASSERT_TRUE(ReadWorkbook(path, back, &error)) << error.toStdString();
  QString out;
  ASSERT_TRUE(test::RunPython(QString::fromUtf8(kStoredTexts), {path}, &out)) << out.toStdString();
  const QJsonObject stored = QJsonDocument::fromJson(out.toUtf8()).object();
  auto expect = [&](int row, const QString& text, const QString& raw) {
    const QString at = QStringLiteral("A%1").arg(row);
    SCOPED_TRACE(at.toStdString() + " " + text.left(40).toStdString());
    EXPECT_EQ(back.At(0).Shown(row, 1).text, text);
    EXPECT_EQ(stored[at][QStringLiteral("raw")].toString(), raw);
    EXPECT_EQ(stored[at][QStringLiteral("read")].toString(), text);
  };
  r = 1;
  for (const auto& c : cases) {
    expect(r, c.text, c.stored.isEmpty() ? c.text : c.stored);
    ++r;
  }
  expect(r, QStringLiteral("_x0041_合并"), QStringLiteral("_x005F_x0041_合并"));
  // Cut where the stored text reaches the format's 32767 characters, at a whole
  // escape: it reads back as the start of what was written.
  const QString cut = back.At(0).Shown(r + 1, 1).text;
  const QJsonObject last = stored[QStringLiteral("A%1").arg(r + 1)].toObject();
  EXPECT_LE(last[QStringLiteral("raw")].toString().size(), 32767);
  EXPECT_GT(last[QStringLiteral("raw")].toString().size(), 32767 - 13);  // one escaped "_x0041_" takes 13
  EXPECT_TRUE(longText.startsWith(cut));
  EXPECT_EQ(last[QStringLiteral("read")].toString(), cut);
}

// A sheet that keeps carriage returns gives every text back as it was, a CR
// alone or before a line feed included (stored as the escape "_x000D_"); any
// other sheet writes them as the line feed of a cell's line break, as before.
TEST(XlsxWriter, CarriageReturnsAreKeptWhereTheSheetSaysSo) {
  const QString texts[] = {QStringLiteral("甲\r乙"), QStringLiteral("丙\r\n丁"), QStringLiteral("戊\n己"),
                           QStringLiteral("\r\r\n"), QStringLiteral("_x0041\r"), QStringLiteral("_x000D_")};
  Workbook wb;
  Worksheet& kept = wb.AppendWorksheet(QStringLiteral("kept"));
  kept.KeepCarriageReturns = true;
  Worksheet& breaks = wb.AppendWorksheet(QStringLiteral("breaks"));
  for (Worksheet* ws : {&kept, &breaks}) {
    int r = 1;
    for (const QString& t : texts) ws->Cells(r++, 1).SetValue(t);
    ws->Cells(r, 1).SetValue(texts[1]);  // a merged area writes its own text
    ws->Rng(QStringLiteral("A%1:B%1").arg(r)).Merge();
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("cr.xlsx"));
  QString error;
  ASSERT_TRUE(WriteXlsx(wb, path, &error)) << error.toStdString();
  Workbook back;
  ASSERT_TRUE(ReadWorkbook(path, back, &error)) << error.toStdString();
  int r = 1;
  for (const QString& t : texts) {
    SCOPED_TRACE(r);
    EXPECT_EQ(back.Sheet(QStringLiteral("kept"))->Shown(r, 1).text, t);
    EXPECT_EQ(back.Sheet(QStringLiteral("breaks"))->Shown(r, 1).text, FileText(t));
    ++r;
  }
  EXPECT_EQ(back.Sheet(QStringLiteral("kept"))->Shown(r, 1).text, texts[1]);
  EXPECT_EQ(back.Sheet(QStringLiteral("breaks"))->Shown(r, 1).text, QStringLiteral("丙\n丁"));
}

// The cells the file cannot hold as they are: a text whose stored form passes
// a cell's 32767 characters (counted after its line breaks and escapes are
// written), and a cell past the last row or column.
TEST(XlsxWriter, CellsNotWrittenWholeAreNamed) {
  const QString full = QStringLiteral("名").repeated(32767);
  const struct {
    const char* name;
    int row, col;
    QString text;
    const char* named;  // "" when the cell is written whole
    bool keepCarriageReturns = false;
  } cases[] = {
      {"TextAtTheLimit", 3, 2, full, ""},
      {"TextPastTheLimit", 3, 2, full + QStringLiteral("x"), "S!B3"},
      {"EscapeTakingItPastTheLimit", 3, 2, full.left(32760) + QStringLiteral("_x0041_"), "S!B3"},
      {"LineBreaksBringingItWithin", 3, 2, full.left(32765) + QStringLiteral("\r\n\r\n"), ""},
      {"KeptCarriageReturnsCounted", 3, 2, full.left(32765) + QStringLiteral("\r\n\r\n"), "S!B3", true},
      {"KeptCarriageReturnsAtTheLimit", 3, 2, full.left(32765) + QStringLiteral("\r\n"), "", true},
      {"PastTheLastColumn", 1, kMaxColumns + 1, QStringLiteral("x"), "S!第 1 行第 16385 列"},
      {"PastTheLastRow", kMaxRows + 1, 1, QStringLiteral("x"), "S!第 1048577 行第 1 列"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workbook wb;
    wb.AppendWorksheet(QStringLiteral("Other"));
    Worksheet& ws = wb.AppendWorksheet(QStringLiteral("S"));
    ws.KeepCarriageReturns = c.keepCarriageReturns;
    ws.Cells(1, 1).SetValue(1.0);
    ws.At(c.row, c.col).value = CellValue::Text(c.text);
    EXPECT_EQ(CellNotWrittenWhole(wb), QString::fromUtf8(c.named));
  }
  // A merged area writes its top-left cell only: what it covers is not named.
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  ws.Cells(1, 1).SetValue(QStringLiteral("x"));
  ws.At(1, 2).value = CellValue::Text(full + full);
  ws.Rng(QStringLiteral("A1:B1")).Merge();
  EXPECT_EQ(CellNotWrittenWhole(wb), QString());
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
