// The workbook readers on files made by openpyxl, xlwt and by hand-written
// packages, and on .xls files saved by another spreadsheet program: values and
// types, formulas' stored values, rich text, escapes and CR, sheets by name,
// and every refusal (not a workbook, encrypted, document type, limits, a
// formula without a value, an error value, a text or sheet name that does not
// decode, a damaged sheet section or globals); .xls files with charts and
// formats of literal texts read as their twins.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <limits>
#include <tuple>

#include "fixtures/case_names.h"
#include "fixtures/file_size_limit.h"
#include "fixtures/python_script.h"
#include "fixtures/reader_file_size_limit.h"
#include "fixtures/watchdog.h"
#include "sheet/workbook_reader.h"

namespace kb::sheet {
namespace {

const char* kMakeFiles = R"PY(
import re, sys, zipfile, openpyxl, xlwt
d = sys.argv[1]
# The same values in an .xlsx and an .xls; C1 a text that looks like a formula.
wb = openpyxl.Workbook(); ws = wb.active; ws.title = "系统设置"
ws["A1"] = "课表配置文件"; ws["B1"] = "V2.0"; ws["B4"] = 2; ws["B5"] = 2.5; ws["C1"] = "=1+1"; ws["C1"].data_type = "s"
ws["A2"] = "  "; ws["A3"] = "a\r\nb"
ws["D65536"] = 9  # the last row an .xls has
wb.create_sheet("作息时间")["B2"] = "第一节"
wb.save(d + "/twin.xlsx")
x = xlwt.Workbook(); s = x.add_sheet("系统设置")
s.write(0, 0, "课表配置文件"); s.write(0, 1, "V2.0"); s.write(3, 1, 2); s.write(4, 1, 2.5); s.write(0, 2, "=1+1")
s.write(1, 0, "  "); s.write(2, 0, "a\r\nb")
s.write(5, 0, True); s.write(5, 1, xlwt.Formula("1+2"))
s.write(65535, 3, 9)
x.add_sheet("作息时间").write(1, 1, "第一节")
x.save(d + "/twin.xls")

def package(name, sheet_xml, extra=None, sst=None):
    z = zipfile.ZipFile(d + "/" + name, "w")
    z.writestr("[Content_Types].xml", "<Types/>")
    z.writestr("_rels/.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr("xl/workbook.xml", '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/><sheet name="Link" sheetId="2" r:id="rId9"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="http://example.invalid/x.xml" TargetMode="External"/><Relationship Id="rId3" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/></Relationships>')
    z.writestr("xl/sharedStrings.xml", sst or '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>plain</t></si><si><r><t>ri</t></r><r><rPr><b/></rPr><t>ch</t></r><rPh><t>ignored</t></rPh></si><si><t>a_x000D_b_x005F_x0041_</t></si><si><t xml:space="preserve">x\r\ny</t></si></sst>')
    z.writestr("xl/vbaProject.bin", b"\x00macro")
    z.writestr("xl/worksheets/sheet1.xml", '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' + sheet_xml + '</sheetData></worksheet>')
    for k, v in (extra or {}).items():
        z.writestr(k, v)
    z.close()

package("hand.xlsx", '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>'
        '<row r="2"><c r="A2"><f>1+1</f><v>2</v></c><c r="B2" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="C2" t="str"><f>""</f><v></v></c><c r="D2" t="b"><v>1</v></c>'
        '<c r="E2"><f t="shared" ref="E2:E3" si="0">A2+1</f><v>3</v></c><c r="F2" t="inlineStr"><is><t>inline</t></is></c></row>'
        '<row r="3"><c r="E3"><f t="shared" si="0"/><v>4</v></c></row>'
        '<row r="32767"><c r="A32767"><v>7</v></c></row><row r="32768"><c r="A32768"><v>8</v></c></row>'
        '<row r="1048576"><c r="A1048576"><v>9</v></c></row>')
# Error values, one a formula's result, one typed in; and the same typed in an
# .xls (twin.xls's TRUE in A6, its BOOLERR record made #N/A).
package("error_formula.xlsx", '<row r="4"><c r="A4"><v>1</v></c><c r="F4" t="e"><f>NA()</f><v>#N/A</v></c></row>')
package("error_value.xlsx", '<row r="2"><c r="B2" t="e"><v>#DIV/0!</v></c></row>')
# Formulas whose result was not stored: a number's, a flag's left empty, a
# text's, and a shared formula's left blank.
package("no_result.xlsx", '<row r="2"><c r="A2"><v>1</v></c><c r="C2"><f>NOW()</f></c></row>')
package("empty_flag_result.xlsx", '<row r="4"><c r="F4" t="b"><f>TRUE()</f><v></v></c></row>')
package("no_text_result.xlsx", '<row r="3"><c r="B3" t="str"><f>"a"</f></c></row>')
package("blank_shared_result.xlsx", '<row r="3"><c r="E3"><f t="shared" si="0"/><v> </v></c></row>')
b, n = re.subn(rb"(\x05\x02\x08\x00\x05\x00\x00\x00..)\x01\x00", lambda m: m.group(1) + b"\x2a\x01", open(d + "/twin.xls", "rb").read(), flags=re.S)
assert n == 1
open(d + "/error_value.xls", "wb").write(b)
package("tallrow.xlsx", '<row r="1048577"><c r="A1048577"><v>1</v></c></row>')
package("doctype.xlsx", '<row r="1"><c r="A1" t="s"><v>0</v></c></row>', sst='<!DOCTYPE x [<!ENTITY a "aaaa">]><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&a;</t></si></sst>')
package("longtext.xlsx", '<row r="1"><c r="A1" t="inlineStr"><is><t>' + "x" * 32768 + '</t></is></c></row>')
package("bomb.xlsx", '<row r="1"><c r="A1"><v>1</v></c></row>' + " " * (3 * 1024 * 1024))
open(d + "/text.xlsx", "w").write("just text")
open(d + "/empty.xls", "w").close()
b = open(d + "/twin.xlsx", "rb").read()
open(d + "/truncated.xlsx", "wb").write(b[: len(b) // 2])
)PY";

class Readers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    QString out;
    made_ = test::RunPython(QString::fromUtf8(kMakeFiles), {dir_->path()}, &out);
    if (!made_) message_ = out.toStdString();
  }
  static void TearDownTestSuite() { delete dir_; }
  static QString Path(const char* name) { return dir_->filePath(QString::fromLatin1(name)); }
  static QTemporaryDir* dir_;
  static bool made_;
  static std::string message_;
};
QTemporaryDir* Readers::dir_ = nullptr;
bool Readers::made_ = false;
std::string Readers::message_;

QString Text(const Workbook& wb, const char* sheet, int r, int c) {
  const Worksheet* ws = wb.Sheet(QString::fromUtf8(sheet));
  return ws ? ws->Shown(r, c).ToText() : QStringLiteral("<no sheet>");
}

TEST_F(Readers, XlsAndItsXlsxTwinReadAlike) {
  ASSERT_TRUE(made_) << message_;
  for (const char* name : {"twin.xlsx", "twin.xls"}) {
    Workbook wb;
    QString error;
    ASSERT_TRUE(ReadWorkbook(Path(name), wb, &error)) << name << ": " << error.toStdString();
    ASSERT_EQ(wb.Count(), 2) << name;
    EXPECT_EQ(wb.At(0).Name, QStringLiteral("系统设置")) << name;
    EXPECT_EQ(Text(wb, "系统设置", 1, 1), QStringLiteral("课表配置文件")) << name;
    EXPECT_EQ(Text(wb, "系统设置", 1, 2), QStringLiteral("V2.0")) << name;
    EXPECT_EQ(Text(wb, "系统设置", 1, 3), QStringLiteral("=1+1")) << name;
    EXPECT_EQ(Text(wb, "系统设置", 2, 1), QStringLiteral("  ")) << name;
    EXPECT_EQ(Text(wb, "系统设置", 3, 1), QStringLiteral("a\r\nb")) << name;
    EXPECT_EQ(wb.Sheet(QStringLiteral("系统设置"))->Shown(4, 2), CellValue::Number(2)) << name;
    EXPECT_EQ(Text(wb, "系统设置", 5, 2), QStringLiteral("2.5")) << name;
    EXPECT_EQ(Text(wb, "作息时间", 2, 2), QStringLiteral("第一节")) << name;
    EXPECT_EQ(wb.Sheet(QStringLiteral("系统设置"))->Shown(65536, 4), CellValue::Number(9)) << name;
  }
}

TEST_F(Readers, XlsFlagsAndFormulaCells) {
  ASSERT_TRUE(made_) << message_;
  Workbook wb;
  QString error;
  ASSERT_TRUE(ReadXls(Path("twin.xls"), wb, &error)) << error.toStdString();
  const Worksheet& ws = *wb.Sheet(QStringLiteral("系统设置"));
  EXPECT_EQ(ws.Shown(1, 3).text, QStringLiteral("=1+1"));  // a text, never a formula
  EXPECT_EQ(ws.Shown(6, 1), CellValue::Flag(true));
  EXPECT_TRUE(ws.Shown(6, 2).IsEmpty());  // xlwt stores the empty text as the result
}

// The file at path is refused with `message`, naming `cell` (none when the
// refusal is not about a cell); what the caller held stays.
void ExpectRefused(const QString& path, const QString& cell, const QString& message) {
  Workbook wb;
  wb.AddWorksheet();
  QString error, named;
  EXPECT_FALSE(ReadWorkbook(path, wb, &error, {}, &named)) << path.toStdString();
  EXPECT_EQ(error, message) << path.toStdString();
  EXPECT_EQ(named, cell) << path.toStdString();
  EXPECT_EQ(wb.Count(), 1) << path.toStdString();
}

// An error value is refused naming its cell, in an .xlsx as in an .xls, and
// told from a formula's error result where the file tells them apart; so is an
// .xlsx formula whose result was not stored, never read as an empty cell.
TEST_F(Readers, AnErrorValueOrAMissingResultIsNamed) {
  ASSERT_TRUE(made_) << message_;
  const std::tuple<const char*, QString, QString> cases[] = {
      {"error_formula.xlsx", QStringLiteral("S!F4"), QStringLiteral("S!F4：公式的结果是错误值，不能读入。")},
      {"error_value.xlsx", QStringLiteral("S!B2"), QStringLiteral("S!B2：单元格的值是错误值，不能读入。")},
      {"error_value.xls", QStringLiteral("系统设置!A6"), QStringLiteral("系统设置!A6：单元格的值是错误值，不能读入。")},
      {"no_result.xlsx", QStringLiteral("S!C2"), QStringLiteral("S!C2：公式没有存下结果，不能读入。")},
      {"empty_flag_result.xlsx", QStringLiteral("S!F4"), QStringLiteral("S!F4：公式没有存下结果，不能读入。")},
      {"no_text_result.xlsx", QStringLiteral("S!B3"), QStringLiteral("S!B3：公式没有存下结果，不能读入。")},
      {"blank_shared_result.xlsx", QStringLiteral("S!E3"), QStringLiteral("S!E3：公式没有存下结果，不能读入。")},
  };
  for (const auto& [name, cell, message] : cases) ExpectRefused(Path(name), cell, message);
}

// Workbooks made by openpyxl and saved as .xls by another spreadsheet program,
// which stores every formula's result: formulas.xls holds on sheet "表" A1
// =1+1, A2 ="一"&"班", A3 TRUE, A4 FALSE, A5 =1>2, A6 ="", B1 3, B2 "文字", and on
// sheet "二" A1 =TRUE(), C5 =表!A2&"甲"; formula_error.xls holds "x" in A1 and
// =1/0 in A3 of sheet "课程任务". biff5_gbk.xls is an Excel 95 workbook in code
// page 936 with, on "Sheet1", A1 "一班" and formulas giving A3 "二班", A4 2 and
// A5 TRUE. chart_sheet.xls is formulas.xls with a chart sheet "图表1" after
// its sheets, whose cached series hold 3, 4 and an #N/A point.
QString Data(const char* name) { return QStringLiteral(KB_TEST_DATA "/") + QString::fromLatin1(name); }

// A copy of the data file `name` as `as` in dir, changed by `change`.
QString Changed(const QTemporaryDir& dir, const char* name, const char* as,
                const std::function<void(QByteArray&)>& change) {
  QFile in(Data(name));
  if (!in.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = in.readAll();
  change(bytes);
  const QString path = dir.filePath(QString::fromLatin1(as));
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
  return path;
}

// Replaces the only occurrence of `from` in b with `to` (of the same length).
void Replace(QByteArray& b, const QByteArray& from, const QByteArray& to) {
  ASSERT_EQ(b.count(from), 1);
  ASSERT_EQ(from.size(), to.size());
  b.replace(b.indexOf(from), from.size(), to);
}

// Every sheet of a workbook, its name and cells with their types.
QStringList Dump(const Workbook& book) {
  QStringList out;
  for (int i = 0; i < book.Count(); ++i) {
    out << book.At(i).Name;
    book.At(i).ForEachCell([&out](int r, int c, const Cell& cell) {
      out << QStringLiteral("%1,%2 %3 %4").arg(r).arg(c).arg(static_cast<int>(cell.value.type)).arg(cell.value.ToText());
    });
  }
  return out;
}

TEST(XlsStoredResults, FormulaCellsGiveTheirStoredResults) {
  Workbook wb;
  QString error;
  ASSERT_TRUE(ReadWorkbook(Data("formulas.xls"), wb, &error)) << error.toStdString();
  ASSERT_EQ(wb.Count(), 2);
  const Worksheet& one = wb.At(0);
  EXPECT_EQ(one.Shown(1, 1), CellValue::Number(2));
  EXPECT_EQ(one.Shown(2, 1), CellValue::Text(QStringLiteral("一班")));
  EXPECT_EQ(one.Shown(3, 1), CellValue::Flag(true));
  EXPECT_EQ(one.Shown(4, 1), CellValue::Flag(false));
  EXPECT_EQ(one.Shown(5, 1), CellValue::Flag(false));
  EXPECT_TRUE(one.Shown(6, 1).IsEmpty());
  EXPECT_EQ(one.Shown(1, 2), CellValue::Number(3));
  EXPECT_EQ(one.Shown(2, 2), CellValue::Text(QStringLiteral("文字")));
  const Worksheet& two = wb.At(1);
  EXPECT_EQ(two.Name, QStringLiteral("二"));
  EXPECT_EQ(two.Shown(1, 1), CellValue::Flag(true));
  EXPECT_EQ(two.Shown(5, 3), CellValue::Text(QStringLiteral("一班甲")));
}

// Stored results count against the limits as any other cell: formulas.xls
// holds eight of them, the longest text of three characters.
TEST(XlsStoredResults, CountAgainstTheLimits) {
  ReadLimits fewCells, shortTexts;
  fewCells.maxCells = 5;
  shortTexts.maxTextLength = 2;  // 6 bytes of UTF-8
  for (const ReadLimits& limits : {fewCells, shortTexts}) {
    Workbook wb;
    QString error;
    EXPECT_FALSE(ReadWorkbook(Data("formulas.xls"), wb, &error, limits));
    EXPECT_TRUE(error.contains(QStringLiteral("太大"))) << error.toStdString();
  }
}

// An Excel 95 workbook (a "Book" stream) at `path`, written record by record:
// code page `code_page` (no CODEPAGE record when None), the number formats
// `formats` ((index, code) pairs), each with a cell format of its own from XF
// 21 on, and a sheet "Sheet1" of the cell records `cells`.
const char kMakeExcel95[] = R"PY(
import struct
from xlwt.CompoundDoc import XlsDoc
def excel95(path, code_page, formats, cells):
    head = [(0x0809, b"\x00\x05\x05\x00\xbb\x0d\xcc\x07")]
    if code_page is not None:
        head.append((0x0042, struct.pack("<H", code_page)))
    head += [(0x0031, bytes.fromhex("c8000000ff7f900100000000000005417269616c"))] * 5
    head += [(0x041E, struct.pack("<HB", i, len(code)) + code.encode()) for i, code in formats]
    head += [(0x00E0, bytes.fromhex("00000000f5ff00000000000000000000"))] * 21
    head += [(0x00E0, struct.pack("<HHH", 0, i, 1) + bytes(10)) for i, _ in formats]
    name = b"\x00\x00\x06Sheet1"  # visible, a worksheet, its name
    start = sum(4 + len(x) for _, x in head) + 4 + 4 + len(name) + 4
    recs = head + [(0x0085, struct.pack("<I", start) + name), (0x000A, b"")]
    recs += [(0x0809, b"\x00\x05\x10\x00\xbb\x0d\xcc\x07"), (0x0200, b"\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00")]
    recs += cells + [(0x000A, b"")]
    XlsDoc().save(path, b"".join(struct.pack("<HH", t, len(x)) + x for t, x in recs))
    b = bytearray(open(path, "rb").read())
    entry = b.find("Workbook".encode("utf-16-le"))
    b[entry:entry + 66] = "Book\0".encode("utf-16-le").ljust(64, b"\0") + struct.pack("<H", 10)
    open(path, "wb").write(b)
)PY";

// Workbooks written by xlwt with records changed or put in: a sheet "S" whose
// A1 is a formula with a text result, carried by the STRING and CONTINUE
// records given, and a sheet "二". Each BOUNDSHEET record is pointed at its
// sheet again once the records have moved.
const char kMakeBiff8[] = R"PY(
import struct, sys, xlwt
from xlwt.CompoundDoc import XlsDoc
d = sys.argv[1]
def records(b):
    out, i = [], 0
    while i < len(b):
        t, n = struct.unpack_from("<HH", b, i)
        out.append([t, bytearray(b[i + 4:i + 4 + n])])
        i += 4 + n
    return out
def save(name, recs):
    at, bofs = 0, []
    for t, data in recs:
        if t == 0x0809 and at:
            bofs.append(at)
        at += 4 + len(data)
    for r, b in zip([r for r in recs if r[0] == 0x0085], bofs):
        r[1][0:4] = struct.pack("<I", b)
    XlsDoc().save(d + "/" + name, b"".join(struct.pack("<HH", t, len(x)) + bytes(x) for t, x in recs))
def book(text):
    x = xlwt.Workbook()
    x.add_sheet("S").write(0, 0, xlwt.Formula('"a"&"b"'))
    x.add_sheet("二").write(0, 0, 1)
    recs = records(x.get_biff_data())
    f = next(i for i, r in enumerate(recs) if r[0] == 0x0006)
    recs[f][1][6:14] = b"\0" * 6 + b"\xff\xff"  # the result is a text, in a STRING record
    recs[f + 1:f + 1] = [[t, bytearray(b)] for t, b in text]
    return recs
STRING, CONTINUE = 0x0207, 0x003C
# Two characters: 长, then the first byte of a second one left at the record's
# end, and two more in the CONTINUE record.
save("split_odd.xls", book([(STRING, b"\x02\x00\x01\x7f\x95\x5f"), (CONTINUE, b"\x01\x6c\x41")]))
# "长ab", the CONTINUE record going on in one-byte characters.
save("split_even.xls", book([(STRING, b"\x03\x00\x01\x7f\x95"), (CONTINUE, b"\x00ab")]))
save("lone_surrogate_result.xls", book([(STRING, b"\x02\x00\x01\x00\xd8\x41\x00")]))
# Sheet "二" named by a lone low surrogate; then the same encrypted, which
# freexl does not say once the name stops it.
recs = book([(STRING, b"\x02\x00\x00ab")])
name = [r for r in recs if r[0] == 0x0085][1][1]
assert name[6:10] == b"\x01\x01\x8c\x4e"
name[8:10] = b"\x00\xdc"
save("lone_surrogate_name.xls", recs)
recs.insert(1, [0x002F, bytearray(6)])
save("encrypted.xls", recs)
# "一二", an empty CONTINUE record between its characters.
save("empty_continue.xls", book([(STRING, b"\x02\x00\x01\x00\x4e"), (CONTINUE, b""), (CONTINUE, b"\x01\x8c\x4e")]))
def sst(pieces, count=1):
    # A1 (B1, ...) of sheet "S" is shared string 0 (1, ...), carried by the SST
    # record and CONTINUE records given.
    x = xlwt.Workbook(); s = x.add_sheet("S"); x.add_sheet("二").write(0, 0, 1)
    for i in range(count):
        s.write(0, i, str(i))
    recs = [r for r in records(x.get_biff_data()) if r[0] != 0x00FF]  # EXTSST's offsets no longer hold
    i = next(k for k, r in enumerate(recs) if r[0] == 0x00FC)
    head = struct.pack("<II", count, count)
    recs[i:i + 1] = [[0x00FC, bytearray(head + pieces[0])]] + [[CONTINUE, bytearray(p)] for p in pieces[1:]]
    return recs
save("sst_split_odd.xls", sst([b"\x02\x00\x01\x7f\x95\x5f", b"\x01\x6c\x41"]))
# "甲" reads; string 1 is split on an odd byte, and "丙" after it goes with it.
save("sst_split_odd_later.xls", sst([b"\x01\x00\x01\x32\x75" + b"\x02\x00\x01\x7f",
                                     b"\x01\x95" + "乙".encode("utf-16-le") + b"\x01\x00\x01\x19\x4e"], 3))
save("sst_lone_surrogate.xls", sst([b"\x02\x00\x01\x00\xdc\x41\x00"]))
save("sst_three_records.xls", sst([b"\x03\x00\x01\x00\x4e", b"\x01\x8c\x4e", b"\x01\x09\x4e"]))
# "一ab三" with a rich-text run and six bytes of extended data, both carried
# over records with no flags byte; then "z", and "二", which starts a record
# (a string's header has no flags byte before it).
save("sst_rich.xls", sst([b"\x04\x00\x0d\x01\x00\x06\x00\x00\x00\x00\x4e", b"\x00ab", b"\x01\x09\x4e\x00\x00",
                          b"\x00\x00\x01\x02\x03", b"\x04\x05\x06\x01\x00\x00z", b"\x01\x00\x01\x8c\x4e"], 3))
# A1 of sheet "二" a LABEL record (not a shared string) holding a lone low
# surrogate; then a valid RSTRING record "一班" in its place.
def own_text(kind, body):
    x = xlwt.Workbook(); x.add_sheet("S").write(0, 0, 1); x.add_sheet("二").write(0, 0, "x")
    recs = [r for r in records(x.get_biff_data()) if r[0] != 0x00FF]
    i = next(k for k, r in enumerate(recs) if r[0] == 0x00FD)
    recs[i] = [kind, bytearray(struct.pack("<HHH", 0, 0, 15) + body)]
    return recs
save("label_lone_surrogate.xls", own_text(0x0204, b"\x02\x00\x01\x00\xdc\x41\x00"))
save("rstring.xls", own_text(0x00D6, b"\x02\x00\x01\x00\x4e\xed\x73" + b"\x00\x00"))
# Numbers formatted as a date, a time, and a date and time whose format holds
# Chinese literals; then one as a plain number.
import datetime
x = xlwt.Workbook(); s = x.add_sheet("S")
s.write(0, 0, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str="YYYY-MM-DD"))
s.write(1, 0, datetime.time(8, 30), xlwt.easyxf(num_format_str="h:mm"))
s.write(2, 0, datetime.datetime(2024, 3, 5, 8, 30), xlwt.easyxf(num_format_str='yyyy"年"m"月"d"日" h:mm'))
s.write(3, 0, 45000, xlwt.easyxf(num_format_str="0.00"))
x.save(d + "/dates.xls")
# Sheet "S": headings in row 1, counts in F-H of rows 2-10; then its
# DIMENSIONS record made to say less than that (nothing; rows 1-4; columns
# A-E) or to claim the format's whole range.
x = xlwt.Workbook(); s = x.add_sheet("S")
s.write(0, 0, "教师"); s.write(0, 5, "正课")
for r in range(1, 10):
    s.write(r, 0, "T%d" % r)
    for c in (5, 6, 7):
        s.write(r, c, r * 10 + c)
x.add_sheet("二").write(2, 1, 4.5)
recs = records(x.get_biff_data())
for name, dims in (("dims_true.xls", None), ("dims_none.xls", (0, 0, 0, 0)), ("dims_rows.xls", (0, 4, 0, 8)),
                   ("dims_columns.xls", (0, 10, 0, 5)), ("dims_whole.xls", (0, 65536, 0, 256))):
    changed = [[t, bytearray(b)] for t, b in recs]
    for r in changed:
        if dims and r[0] == 0x0200:
            r[1][0:12] = struct.pack("<IIHH", *dims)
    save(name, changed)
# Numbers at A1 and IV65536, the last three in one MULRK record, in one sheet
# and in two: a table of cells for their reach would take 256 MB a sheet.
for name, sheets in (("far.xls", ["远"]), ("far_two.xls", ["远", "二"])):
    x = xlwt.Workbook()
    for n in sheets:
        s = x.add_sheet(n)
        s.write(0, 0, 1.5); s.write(65535, 253, 7); s.write(65535, 254, 8); s.write(65535, 255, 0)
    x.save(d + "/" + name)
# Texts xlwt carries over several records.
x = xlwt.Workbook(); s = x.add_sheet("S")
s.write(0, 0, "一" * 9000); s.write(1, 0, "b" * 20000); s.write(2, 0, 3.5); s.write(3, 0, "尾")
x.save(d + "/long_texts.xls")
# Excel 95 workbooks: "café" in code page 10000, and "ab" with no CODEPAGE
# record; each with the number 7 in A2.
for name, code_page, text in (("mac_roman.xls", 10000, "café".encode("mac_roman")), ("no_code_page.xls", None, b"ab")):
    excel95(d + "/" + name, code_page, [], [(0x0204, struct.pack("<HHHH", 0, 0, 15, len(text)) + text),
                                            (0x0203, struct.pack("<HHHd", 1, 0, 15, 7.0))])
)PY";

// kMakeBiff8 with the builder it uses.
QString Biff8Script() { return QString::fromUtf8(kMakeExcel95) + QString::fromUtf8(kMakeBiff8); }

// A text carried over records (split on a character's edge, each record its
// own width, rich-text runs and extended data carried too, an empty record
// between), a cell's own text, and an Excel 95 text in a code page freexl does
// not know or in none, read as written.
TEST(XlsStoredResults, ATextResultSplitBetweenRecordsReadsAsWritten) {
  QTemporaryDir dir;
  QString out;
  ASSERT_TRUE(test::RunPython(Biff8Script(), {dir.path()}, &out)) << out.toStdString();
  // Each file, a sheet and its cells from A1 on in row 1.
  const std::tuple<const char*, int, QStringList> cases[] = {
      {"split_even.xls", 0, {QStringLiteral("长ab")}},
      {"empty_continue.xls", 0, {QStringLiteral("一二")}},
      {"sst_three_records.xls", 0, {QStringLiteral("一二三")}},
      {"sst_rich.xls", 0, {QStringLiteral("一ab三"), QStringLiteral("z"), QStringLiteral("二")}},
      {"rstring.xls", 1, {QStringLiteral("一班")}},
      {"mac_roman.xls", 0, {QStringLiteral("café")}},
      {"no_code_page.xls", 0, {QStringLiteral("ab")}},
  };
  for (const auto& [name, sheet, texts] : cases) {
    Workbook wb;
    QString error;
    ASSERT_TRUE(ReadWorkbook(dir.filePath(QString::fromLatin1(name)), wb, &error)) << name << ": " << error.toStdString();
    ASSERT_GT(wb.Count(), sheet) << name;
    for (int i = 0; i < texts.size(); ++i)
      EXPECT_EQ(wb.At(sheet).Shown(1, i + 1), CellValue::Text(texts[i])) << name << " column " << i + 1;
    // The other sheet's number, or the Excel 95 one's, which freexl gives.
    const bool biff5 = wb.Count() == 1;
    EXPECT_EQ(wb.At(biff5 ? 0 : 1 - sheet).Shown(biff5 ? 2 : 1, 1), CellValue::Number(biff5 ? 7 : 1)) << name;
  }
  // Texts of thousands of characters, each over several records, and what follows them.
  Workbook wb;
  QString error;
  ASSERT_TRUE(ReadWorkbook(dir.filePath(QStringLiteral("long_texts.xls")), wb, &error)) << error.toStdString();
  const Worksheet& ws = wb.At(0);
  EXPECT_EQ(ws.Shown(1, 1), CellValue::Text(QString(9000, QChar(0x4E00))));
  EXPECT_EQ(ws.Shown(2, 1), CellValue::Text(QString(20000, QLatin1Char('b'))));
  EXPECT_EQ(ws.Shown(3, 1), CellValue::Number(3.5));
  EXPECT_EQ(ws.Shown(4, 1), CellValue::Text(QStringLiteral("尾")));
}

// Numbers whose formats make them dates or times keep their numbers, and
// freexl tells their kinds, though the copy of the workbook it reads holds
// none of the formats' texts.
TEST(XlsStoredResults, DatesReadAsDates) {
  QTemporaryDir dir;
  QString out;
  ASSERT_TRUE(test::RunPython(Biff8Script(), {dir.path()}, &out)) << out.toStdString();
  Workbook wb;
  QString error;
  ASSERT_TRUE(ReadWorkbook(dir.filePath(QStringLiteral("dates.xls")), wb, &error)) << error.toStdString();
  const Worksheet& ws = wb.At(0);
  EXPECT_EQ(ws.Shown(1, 1), CellValue::Dated(45356, DateKind::Date, false));
  EXPECT_EQ(ws.Shown(2, 1).date, DateKind::Time);
  EXPECT_DOUBLE_EQ(ws.Shown(2, 1).number, 8.5 / 24);
  EXPECT_EQ(ws.Shown(3, 1).date, DateKind::DateTime);
  EXPECT_DOUBLE_EQ(ws.Shown(3, 1).number, 45356 + 8.5 / 24);
  EXPECT_EQ(ws.Shown(1, 1).ToText(), QStringLiteral("2024-03-05"));
  EXPECT_EQ(ws.Shown(2, 1).ToText(), QStringLiteral("08:30:00"));
  EXPECT_EQ(ws.Shown(3, 1).ToText(), QStringLiteral("2024-03-05 08:30:00"));
  EXPECT_EQ(ws.Shown(4, 1), CellValue::Number(45000));
}

// An .xls whose DIMENSIONS records say less than the cells reach, or claim
// the format's whole range, reads as the one whose records are true; one
// whose numbers reach IV65536 in one sheet or two reads whole: the reader run
// under an address space of 256 MB (a quarter of its own limit), which a
// table of cells for the whole range would pass.
TEST(XlsStoredResults, CellsAreReadWhateverTheDimensionsRecordSays) {
  QTemporaryDir dir;
  QString out;
  ASSERT_TRUE(test::RunPython(Biff8Script(), {dir.path()}, &out)) << out.toStdString();
  const QByteArray reader = qgetenv("KB_XLS_READER");
  ASSERT_FALSE(reader.isEmpty());
  QFile wrapper(dir.filePath(QStringLiteral("reader")));
  ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
  wrapper.write("#!" KB_PYTHON "\nimport os, resource, sys\nresource.setrlimit(resource.RLIMIT_AS, (256 << 20, 256 << 20))\n"
                "os.execv(sys.argv[0] + '.real', sys.argv)\n");
  ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(reader), dir.filePath(QStringLiteral("reader.real"))));
  wrapper.close();
  ASSERT_TRUE(wrapper.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
  Workbook plain;
  QString error;
  ASSERT_TRUE(ReadWorkbook(dir.filePath(QStringLiteral("dims_true.xls")), plain, &error)) << error.toStdString();
  ASSERT_EQ(plain.Count(), 2);
  EXPECT_EQ(plain.At(0).Shown(10, 8), CellValue::Number(97));
  EXPECT_EQ(plain.At(1).Shown(3, 2), CellValue::Number(4.5));
  for (const char* name : {"dims_none.xls", "dims_rows.xls", "dims_columns.xls", "dims_whole.xls"}) {
    Workbook wb;
    qputenv("KB_XLS_READER", dir.filePath(QStringLiteral("reader")).toLocal8Bit());
    const bool read = ReadWorkbook(dir.filePath(QString::fromLatin1(name)), wb, &error);
    qputenv("KB_XLS_READER", reader);
    ASSERT_TRUE(read) << name << ": " << error.toStdString();
    EXPECT_EQ(Dump(wb), Dump(plain)) << name;
  }
  for (const auto& [name, sheets] : {std::pair("far.xls", 1), std::pair("far_two.xls", 2)}) {
    Workbook wb;
    qputenv("KB_XLS_READER", dir.filePath(QStringLiteral("reader")).toLocal8Bit());
    const bool read = ReadWorkbook(dir.filePath(QString::fromLatin1(name)), wb, &error);
    qputenv("KB_XLS_READER", reader);
    ASSERT_TRUE(read) << name << ": " << error.toStdString();
    ASSERT_EQ(wb.Count(), sheets) << name;
    for (int i = 0; i < sheets; ++i) {
      const Worksheet& ws = wb.At(i);
      EXPECT_EQ(ws.Shown(1, 1), CellValue::Number(1.5)) << name;
      EXPECT_EQ(ws.Shown(65536, 254), CellValue::Number(7)) << name;
      EXPECT_EQ(ws.Shown(65536, 255), CellValue::Number(8)) << name;
      EXPECT_EQ(ws.Shown(65536, 256), CellValue::Number(0)) << name;
      int cells = 0;
      ws.ForEachCell([&cells](int, int, const Cell&) { ++cells; });
      EXPECT_EQ(cells, 4) << name;
    }
  }
}

// One document written as an .xlsx (openpyxl) and as an .xls (xlwt): numbers
// under number formats of every kind, a row per format (its code in column
// A), in a 1900 and a 1904 workbook; and a period named "08:00" that a
// spreadsheet stored as a time.
const char kMakeDatePairs[] = R"PY(
import sys, openpyxl, xlwt
import openpyxl.cell._writer as writer
from openpyxl.utils.datetime import CALENDAR_MAC_1904
d = sys.argv[1]
# Every digit of a number, as a spreadsheet writes it: openpyxl's 16 turn the
# largest double into one past it.
shortest = writer.safe_string
writer.safe_string = lambda v: repr(v) if isinstance(v, float) else shortest(v)
formats = ["General", "0.00", "YYYY-MM-DD", "h:mm", "h:mm:ss", "[h]:mm:ss", "mm:ss", "yyyy", "m/d/yy", "d-mmm",
           "dd/mm/yyyy hh:mm", '"h"0', "[Red]0.00", 'yyyy"年"m"月"d"日"', "hh:mm AM/PM", 'h"时"', "mm:ss.0",
           'yyyy"年"m"月"d"日" h:mm', '0" mins"', '0.0 "sq m"', '0 "ms"', '0 "months"', '0\\ \\m\\s',
           '[$-409]0.00', '[>100][Red]0;[Blue]0', '0_m_s', '[hh]:mm', '[mm]:ss', '[s]', 'yyyy-mm-dd hh:mm:ss']
values = [0.3333333333333333, 45296.5, 1.5, 60, 61, 59.99999, 0.999999, -0.25, 73051.75, 0, 45000.0000058, 1462.5,
          45296.999999, 1.75, 73110, 2958465, 3e6, 1e300, -1.5, sys.float_info.max, -sys.float_info.max,
          2958465 + 86399 / 86400, 1e11, 1.1e11]
for epoch in ("1900", "1904"):
    x = openpyxl.Workbook(); ws = x.active; ws.title = "S"
    b = xlwt.Workbook(); s = b.add_sheet("S")
    if epoch == "1904":
        x.epoch = CALENDAR_MAC_1904; b.dates_1904 = True
    for r, f in enumerate(formats):
        ws.cell(r + 1, 1, f); s.write(r, 0, f)
        style = xlwt.easyxf(num_format_str=f)
        for c, v in enumerate(values):
            ws.cell(r + 1, c + 2, v).number_format = f
            s.write(r, c + 1, v, style)
    x.save("%s/dates%s.xlsx" % (d, epoch)); b.save("%s/dates%s.xls" % (d, epoch))
x = openpyxl.Workbook(); ws = x.active; ws.title = "作息时间"
ws["B2"] = 1 / 3; ws["B2"].number_format = "hh:mm"; ws["C2"] = "第二节"
x.save(d + "/period.xlsx")
b = xlwt.Workbook(); s = b.add_sheet("作息时间")
s.write(1, 1, 1 / 3, xlwt.easyxf(num_format_str="hh:mm")); s.write(1, 2, "第二节")
b.save(d + "/period.xls")
)PY";

// A number in a cell of dates{1900,1904} at (row, column): the row is its
// format's place in kMakeDatePairs' list, the column one more than its value's.
struct DateCase {
  const char* name;
  const char* book;
  int row, column;
  DateKind kind;
  const char* text;
};

// A number reads as the same number, with the same kind, from the .xlsx as
// from the .xls of one document, and its text is the date or time its format
// makes of it.
TEST(DatesAndTimes, ReadAlikeFromAnXlsxAndAnXls) {
  QTemporaryDir dir;
  QString out;
  ASSERT_TRUE(test::RunPython(QString::fromUtf8(kMakeDatePairs), {dir.path()}, &out)) << out.toStdString();
  for (const char* name : {"dates1900", "dates1904", "period"}) {
    Workbook xlsx, xls;
    QString error;
    ASSERT_TRUE(ReadWorkbook(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".xlsx")), xlsx, &error))
        << error.toStdString();
    ASSERT_TRUE(ReadWorkbook(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".xls")), xls, &error))
        << error.toStdString();
    ASSERT_EQ(xlsx.Count(), 1);
    ASSERT_EQ(xls.Count(), 1);
    xls.At(0).ForEachCell([&](int r, int c, const Cell& cell) {
      EXPECT_EQ(xlsx.At(0).Shown(r, c), cell.value) << name << " " << xls.At(0).Shown(r, 1).ToText().toStdString()
                                                     << " column " << c;
    });
    EXPECT_EQ(Dump(xlsx), Dump(xls)) << name;
  }
  const DateCase cases[] = {
      {"PeriodUnderHhMm", "period", 2, 2, DateKind::Time, "08:00:00"},
      {"BuiltInDate", "dates1900", 3, 3, DateKind::Date, "2024-01-05"},
      {"DateWithATime", "dates1900", 11, 3, DateKind::DateTime, "2024-01-05 12:00:00"},
      {"TwoDecimals", "dates1900", 2, 3, DateKind::None, "45296.5"},
      // Units, escapes, a locale, conditions and colours are not dates or times.
      {"QuotedMinutes", "dates1900", 19, 3, DateKind::None, "45296.5"},
      {"QuotedSquareMetres", "dates1900", 20, 3, DateKind::None, "45296.5"},
      {"QuotedMs", "dates1900", 21, 3, DateKind::None, "45296.5"},
      {"QuotedMonths", "dates1900", 22, 3, DateKind::None, "45296.5"},
      {"EscapedMs", "dates1900", 23, 3, DateKind::None, "45296.5"},
      {"Locale", "dates1900", 24, 3, DateKind::None, "45296.5"},
      {"ConditionsAndColours", "dates1900", 25, 3, DateKind::None, "45296.5"},
      {"SpacesAsWideAs", "dates1900", 26, 3, DateKind::None, "45296.5"},
      // The rounded seconds carry into the next day, a time alone to midnight.
      {"DateTimeCarriesIntoTheNextDay", "dates1900", 30, 14, DateKind::DateTime, "2024-01-06 00:00:00"},
      {"DateAloneKeepsItsDay", "dates1900", 3, 14, DateKind::Date, "2024-01-05"},
      {"TimeAloneBeforeMidnight", "dates1900", 5, 8, DateKind::Time, "00:00:00"},
      {"TimeOfDayWithTheDateLeft", "dates1900", 4, 14, DateKind::Time, "00:00:00"},
      // Before the epoch or past 9999-12-31 no date or time shows a number:
      // it reads as itself.
      {"NoTimeBeforeTheEpoch", "dates1900", 5, 9, DateKind::Time, "-0.25"},
      {"NoTimePastTheLastDay", "dates1900", 4, 19, DateKind::Time, "1e+300"},
      {"PastTheLastDay", "dates1900", 3, 18, DateKind::Date, "3000000"},
      {"FarPastTheLastDay", "dates1900", 3, 19, DateKind::Date, "1e+300"},
      {"PastTheLastDayWithATime", "dates1900", 30, 18, DateKind::DateTime, "3000000"},
      {"NegativeDate", "dates1900", 3, 20, DateKind::Date, "-1.5"},
      {"NegativeDateWithATime", "dates1900", 30, 20, DateKind::DateTime, "-1.5"},
      {"NegativeDateIn1904", "dates1904", 3, 20, DateKind::Date, "-1.5"},
      {"LastSecondOfTheLastDay", "dates1900", 30, 23, DateKind::DateTime, "9999-12-31 23:59:59"},
      {"LastSecondPastTheLastDayOf1904", "dates1904", 30, 23, DateKind::DateTime, "2958465.99998843"},
      {"DayZeroOf1900IsNoDate", "dates1900", 3, 11, DateKind::Date, "0"},
      {"DayZeroOf1900WithATime", "dates1900", 11, 2, DateKind::DateTime, "0.333333333333333"},
      {"DayZeroOf1904WithATime", "dates1904", 11, 2, DateKind::DateTime, "1904-01-01 08:00:00"},
      // Elapsed times keep their whole hours, minutes or seconds.
      {"ElapsedHours", "dates1900", 6, 15, DateKind::Elapsed, "42:00:00"},
      {"ElapsedHoursOfADate", "dates1900", 27, 3, DateKind::Elapsed, "1087116:00:00"},
      {"ElapsedMinutes", "dates1900", 28, 15, DateKind::Elapsed, "42:00:00"},
      {"ElapsedSeconds", "dates1900", 29, 15, DateKind::Elapsed, "42:00:00"},
      {"ElapsedRoundedUpToAnHour", "dates1900", 6, 8, DateKind::Elapsed, "24:00:00"},
      {"ElapsedNegative", "dates1900", 6, 9, DateKind::Elapsed, "-06:00:00"},
      // Hours as long as a double counts the seconds exactly (2^53), then
      // the number.
      {"ElapsedOfAHundredBillionDays", "dates1900", 6, 24, DateKind::Elapsed, "2400000000000:00:00"},
      {"ElapsedPastExactSeconds", "dates1900", 6, 25, DateKind::Elapsed, "110000000000"},
      {"ElapsedLargest", "dates1900", 6, 21, DateKind::Elapsed, "1.79769313486232e+308"},
      {"ElapsedMostNegative", "dates1900", 6, 22, DateKind::Elapsed, "-1.79769313486232e+308"},
      // Day 0 of a 1904 workbook is its first day.
      {"FirstDayOf1900", "dates1900", 3, 4, DateKind::Date, "1900-01-01"},
      {"FirstDayOf1904", "dates1904", 3, 11, DateKind::Date, "1904-01-01"},
      {"SecondDayOf1904", "dates1904", 3, 4, DateKind::Date, "1904-01-02"},
      {"Day1462Of1904", "dates1904", 11, 13, DateKind::DateTime, "1908-01-02 12:00:00"},
      {"DateTimeCarriesIn1904", "dates1904", 30, 14, DateKind::DateTime, "2028-01-07 00:00:00"},
      // 1900 is a leap year in a 1900 workbook's count, 2100 in none.
      {"LeapDayOf1900", "dates1900", 3, 5, DateKind::Date, "1900-02-29"},
      {"DayAfter1900sLeapDay", "dates1900", 3, 6, DateKind::Date, "1900-03-01"},
      {"FirstOfMarch2100", "dates1900", 3, 16, DateKind::Date, "2100-03-01"},
      {"LastDayACellHolds", "dates1900", 3, 17, DateKind::Date, "9999-12-31"},
      {"FirstOfMarch2100In1904", "dates1904", 3, 16, DateKind::Date, "2104-03-02"},
  };
  for (const DateCase& c : cases) {
    for (const char* suffix : {".xlsx", ".xls"}) {
      Workbook wb;
      QString error;
      const QString path = dir.filePath(QString::fromLatin1(c.book) + QString::fromLatin1(suffix));
      ASSERT_TRUE(ReadWorkbook(path, wb, &error)) << error.toStdString();
      const CellValue v = wb.At(0).Shown(c.row, c.column);
      EXPECT_EQ(v.type, CellValue::Type::Number) << c.name << suffix;
      EXPECT_EQ(v.date, c.kind) << c.name << suffix;
      EXPECT_EQ(v.date1904, c.kind != DateKind::None && QString::fromLatin1(c.book) == QStringLiteral("dates1904"))
          << c.name << suffix;
      EXPECT_EQ(v.ToText(), QString::fromLatin1(c.text)) << c.name << suffix;
    }
  }
}

// No workbook holds a number that is not finite; one that came to a cell
// anyway reads as itself under every kind.
TEST(DatesAndTimes, WhatIsNotFiniteReadsAsItsNumber) {
  const std::pair<double, const char*> numbers[] = {
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"}};
  for (const auto& [n, text] : numbers) {
    for (const DateKind kind : {DateKind::Date, DateKind::Time, DateKind::DateTime, DateKind::Elapsed}) {
      for (const bool date1904 : {false, true}) {
        EXPECT_EQ(DateText(n, kind, date1904), QString()) << text;
        EXPECT_EQ(CellValue::Dated(n, kind, date1904).ToText(), QString::fromLatin1(text)) << text;
      }
    }
  }
}

// A formula whose result is an error value or missing, or a text, a formula's
// text result or a sheet's name that cannot be decoded (a code page that does
// not define its bytes or cannot be read, a lone surrogate, a character split
// between records), refuses the file naming the cell, or the sheet by its
// place; what the caller held stays. Never another text.
TEST(XlsStoredResults, AValueOrANameThatCannotBeReadIsNamed) {
  QTemporaryDir dir;
  QString out;
  ASSERT_TRUE(test::RunPython(Biff8Script(), {dir.path()}, &out)) << out.toStdString();
  const auto made = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
  // The STRING record that carries A2's text, its type made unknown.
  const QString lostPath = Changed(dir, "formulas.xls", "lost.xls", [](QByteArray& b) {
    const QByteArray record = QByteArray("\x07\x02\x07\x00\x02\x00\x01", 7) + QByteArray("\x00\x4e\xed\x73", 4);
    const qsizetype at = b.indexOf(record);
    ASSERT_GE(at, 0);
    b[at] = '\x7f';
  });
  // A3's text "二班" starting with two bytes code page 936 does not define.
  const QString undefined = Changed(dir, "biff5_gbk.xls", "undefined.xls", [](QByteArray& b) {
    Replace(b, QByteArray("\x07\x02\x06\x00\x04\x00\xb6\xfe", 8), QByteArray("\x07\x02\x06\x00\x04\x00\xff\xff", 8));
  });
  // A1's text "一班" likewise.
  const QString undefinedText = Changed(dir, "biff5_gbk.xls", "undefined_text.xls", [](QByteArray& b) {
    Replace(b, QByteArray("\x0f\x00\x04\x00\xd2\xbb", 6), QByteArray("\x0f\x00\x04\x00\xff\xff", 6));
  });
  // The sheet's name "Sheet1" starting likewise.
  const QString undefinedName = Changed(dir, "biff5_gbk.xls", "undefined_name.xls", [](QByteArray& b) {
    Replace(b, QByteArray("\x06Sheet1", 7), QByteArray("\x06\xff\xff" "eet1", 7));
  });
  // The workbook's code page made UTF-16 (1200): no byte of an 8-bit text
  // stands for itself there, so neither the sheet's name nor any text reads.
  const QString utf16 = Changed(dir, "biff5_gbk.xls", "utf16.xls", [](QByteArray& b) {
    Replace(b, QByteArray("\x42\x00\x02\x00\xa8\x03", 6), QByteArray("\x42\x00\x02\x00\xb0\x04", 6));
  });
  const QString formulaText = QStringLiteral("：公式结果的文字编码无法识别，不能读入。");
  const QString nameText = QStringLiteral("：名称的文字编码无法识别，不能读入。");
  const QString cellText = QStringLiteral("：单元格的文字编码无法识别，不能读入。");
  const std::tuple<QString, QString, QString> cases[] = {
      {Data("formula_error.xls"), QStringLiteral("课程任务!A3"), QStringLiteral("课程任务!A3：公式的结果是错误值，不能读入。")},
      {lostPath, QStringLiteral("表!A2"), QStringLiteral("表!A2：公式没有存下结果，不能读入。")},
      {undefined, QStringLiteral("Sheet1!A3"), QStringLiteral("Sheet1!A3") + formulaText},
      {undefinedText, QStringLiteral("Sheet1!A1"), QStringLiteral("Sheet1!A1") + cellText},
      {undefinedName, QStringLiteral("第 1 张工作表"), QStringLiteral("第 1 张工作表") + nameText},
      {utf16, QStringLiteral("第 1 张工作表"), QStringLiteral("第 1 张工作表") + nameText},
      {made("split_odd.xls"), QStringLiteral("S!A1"), QStringLiteral("S!A1") + formulaText},
      {made("lone_surrogate_result.xls"), QStringLiteral("S!A1"), QStringLiteral("S!A1") + formulaText},
      {made("lone_surrogate_name.xls"), QStringLiteral("第 2 张工作表"), QStringLiteral("第 2 张工作表") + nameText},
      {made("sst_split_odd.xls"), QStringLiteral("S!A1"), QStringLiteral("S!A1") + cellText},
      {made("sst_split_odd_later.xls"), QStringLiteral("S!B1"), QStringLiteral("S!B1") + cellText},
      {made("sst_lone_surrogate.xls"), QStringLiteral("S!A1"), QStringLiteral("S!A1") + cellText},
      {made("label_lone_surrogate.xls"), QStringLiteral("二!A1"), QStringLiteral("二!A1") + cellText},
      {made("encrypted.xls"), QString(), QStringLiteral("工作簿已加密（设有密码），不能读入。")},
  };
  for (const auto& [path, cell, message] : cases) ExpectRefused(path, cell, message);
}

// An Excel 95 workbook keeps a formula's text result in its code page.
TEST(XlsStoredResults, Biff5TextResultsInTheWorkbooksCodePage) {
  Workbook wb;
  QString error;
  ASSERT_TRUE(ReadWorkbook(Data("biff5_gbk.xls"), wb, &error)) << error.toStdString();
  ASSERT_EQ(wb.Count(), 1);
  const Worksheet& ws = wb.At(0);
  EXPECT_EQ(ws.Shown(1, 1), CellValue::Text(QStringLiteral("一班")));
  EXPECT_EQ(ws.Shown(3, 1), CellValue::Text(QStringLiteral("二班")));
  EXPECT_EQ(ws.Shown(4, 1), CellValue::Number(2));
  EXPECT_EQ(ws.Shown(5, 1), CellValue::Flag(true));
}

// The workbook stream of a compound file (`workbook_stream`) and its records
// (`records`: the zeros that pad the stream are no records), for the scripts
// below that move or put in records.
const char kReadWorkbookStream[] = R"PY(
import struct
def workbook_stream(path):
    b = open(path, "rb").read()
    size = 1 << struct.unpack_from("<H", b, 30)[0]
    sector = lambda n: b[512 + n * size:512 + (n + 1) * size]
    fat = []
    for s in struct.unpack_from("<109I", b, 76)[:struct.unpack_from("<I", b, 44)[0]]:
        fat += struct.unpack("<%dI" % (size // 4), sector(s))
    def chain(s):
        while s < 0xFFFFFFFA:
            yield s
            s = fat[s]
    entries = b"".join(sector(s) for s in chain(struct.unpack_from("<I", b, 48)[0]))
    for i in range(0, len(entries), 128):
        e = entries[i:i + 128]
        if e[:16] == "Workbook".encode("utf-16-le"):
            start, n = struct.unpack_from("<II", e, 116)
            return b"".join(sector(s) for s in chain(start))[:n]
def records(stream):
    recs, i = [], 0
    while i + 4 <= len(stream):
        t, n = struct.unpack_from("<HH", stream, i)
        if t:
            recs.append((t, bytes(stream[i + 4:i + 4 + n])))
        i += 4 + n
    return recs
)PY";

// chart_sheet.xls with a number freexl gives put in 二!B1 (its other cells are
// formulas), its chart sheet moved first, between the worksheets or left
// last, as it is (cached values) or emptied to its BOF and EOF; and the same
// worksheets with no chart ("none.xls"). Each BOUNDSHEET record is pointed at
// its section again.
const char kMakeChartPlaces[] = R"PY(
import sys
from xlwt.CompoundDoc import XlsDoc
src, d = sys.argv[1], sys.argv[2]
recs = records(workbook_stream(src))
end = next(k for k, r in enumerate(recs) if r[0] == 0x000A)
globals_, sections, depth = recs[:end + 1], [], 0
for r in recs[end + 1:]:
    if depth == 0:
        sections.append([])
    sections[-1].append(r)
    depth += {0x0809: 1, 0x000A: -1}.get(r[0], 0)
bound = [r[1] for r in globals_ if r[0] == 0x0085]
chart = next(k for k, b in enumerate(bound) if b[5] == 2)
two = sections[1]
f = next(k for k, r in enumerate(two) if r[0] == 0x0006)
two.insert(f, (0x0203, struct.pack("<HHHd", 0, 1, 15, 2.0)))
head = globals_[:next(k for k, r in enumerate(globals_) if r[0] == 0x0085)]
tail = [r for r in globals_[len(head):] if r[0] != 0x0085]
size = lambda rs: sum(4 + len(x) for _, x in rs)
def save(name, order, chart_section):
    secs = [chart_section if k == chart else sections[k] for k in order]
    names = [bytearray(bound[k]) for k in order]
    at = size(head) + sum(4 + len(b) for b in names) + size(tail)
    for b, s in zip(names, secs):
        b[0:4] = struct.pack("<I", at)
        at += size(s)
    out = head + [(0x0085, bytes(b)) for b in names] + tail + [r for s in secs for r in s]
    XlsDoc().save(d + "/" + name, b"".join(struct.pack("<HH", t, len(x)) + x for t, x in out))
worksheets = [k for k in range(len(bound)) if k != chart]
save("none.xls", worksheets, None)
for place, at in (("first", 0), ("between", 1), ("last", 2)):
    order = worksheets[:at] + [chart] + worksheets[at:]
    save(place + "_cached.xls", order, sections[chart])
    save(place + "_empty.xls", order, [sections[chart][0], (0x000A, b"")])
)PY";

// A chart sheet holds no cells: its cached series, an error point among them,
// neither refuse the workbook nor come through as a sheet, as in an .xlsx;
// and wherever it stands, every worksheet reads as it does without it.
class ChartPlaces : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    made_ = test::RunPython(QString::fromUtf8(kReadWorkbookStream) + QString::fromUtf8(kMakeChartPlaces),
                            {Data("chart_sheet.xls"), dir_->path()}, &message_);
  }
  static void TearDownTestSuite() { delete dir_; }
  static QTemporaryDir* dir_;
  static bool made_;
  static QString message_;
};
QTemporaryDir* ChartPlaces::dir_ = nullptr;
bool ChartPlaces::made_ = false;
QString ChartPlaces::message_;

TEST_P(ChartPlaces, EveryWorksheetReadsAsWithoutTheChart) {
  ASSERT_TRUE(made_) << message_.toStdString();
  Workbook wb, plain;
  QString error;
  ASSERT_TRUE(ReadWorkbook(dir_->filePath(QString::fromLatin1(GetParam()) + QStringLiteral(".xls")), wb, &error))
      << error.toStdString();
  ASSERT_TRUE(ReadWorkbook(dir_->filePath(QStringLiteral("none.xls")), plain, &error)) << error.toStdString();
  ASSERT_EQ(plain.Count(), 2);
  EXPECT_EQ(plain.At(1).Shown(1, 2), CellValue::Number(2));
  EXPECT_EQ(Dump(wb), Dump(plain));
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartPlaces,
                         ::testing::Values("first_cached", "between_cached", "last_cached", "first_empty",
                                           "between_empty", "last_empty"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// chart_sheet.xls as it is: the chart's cached series beside formulas.xls's sheets.
TEST(XlsStoredResults, AChartSheetIsLeftOut) {
  Workbook wb, plain;
  QString error;
  ASSERT_TRUE(ReadWorkbook(Data("chart_sheet.xls"), wb, &error)) << error.toStdString();
  ASSERT_TRUE(ReadWorkbook(Data("formulas.xls"), plain, &error)) << error.toStdString();
  EXPECT_EQ(Dump(wb), Dump(plain));
}

// Pairs of one document: an .xls and what it must read as. One cell under
// one number format whose code is literal text alone (5 in A1, a text in A2
// under the same format; or the text alone), as xlwt writes it and as its
// .xlsx twin (openpyxl). chart_in_worksheets.xls, saved by LibreOffice, holds
// a chart first (LibreOffice keeps a chart sheet as a worksheet holding only
// the chart), a worksheet "课表" with a chart inside over its B1:B4, and "二";
// its twin is the same stream with every chart inside a worksheet left out
// ("chart_free.xls"), and it comes with cached series put in each chart: a
// number and #N/A, a number and TRUE. Each BOUNDSHEET record is pointed at its
// section again. Excel 95 workbooks (excel95_*.xls) with a number in A1 under
// a format code of up to three characters, or in A2 under a code that follows
// a longer one, whose twins are the same written by xlwt in Excel 97 form.
// A text behind U+FEFF in A1 and that character alone in A2 (marked.xls by
// xlwt, its twin by openpyxl), each read with the mark kept.
const char kMakeXlsTwins[] = R"PY(
import shutil, sys, openpyxl, xlwt
from xlwt.CompoundDoc import XlsDoc
src, d = sys.argv[1], sys.argv[2]
formats = {"quoted": '"休息"', "latin": '"abc"', "escaped": "\\-", "colour": "[Red]", "space": "_-",
           "escaped_b": "\\b", "quoted_texts": '"休息"'}
for name, f in formats.items():
    x = openpyxl.Workbook(); ws = x.active; ws.title = "S"
    b = xlwt.Workbook(); s = b.add_sheet("S"); style = xlwt.easyxf(num_format_str=f)
    if name != "quoted_texts":
        ws["A1"] = 5; ws["A1"].number_format = f; s.write(0, 0, 5, style)
    ws["A2"] = "休息"; ws["A2"].number_format = f; s.write(1, 0, "休息", style)
    x.save("%s/%s.xlsx" % (d, name)); b.save("%s/%s.xls" % (d, name))
def save(name, recs):
    at, depth, starts = 0, 0, []
    for t, x in recs:
        if t == 0x0809 and depth == 0 and at:
            starts.append(at)
        depth += {0x0809: 1, 0x000A: -1}.get(t, 0)
        at += 4 + len(x)
    out = []
    for t, x in recs:
        if t == 0x0085:
            x = struct.pack("<I", starts.pop(0)) + x[4:]
        out.append(struct.pack("<HH", t, len(x)) + x)
    XlsDoc().save(d + "/" + name, b"".join(out))
recs = records(workbook_stream(src))
shutil.copy(src, d + "/chart_first.xls")
free, depth = [], 0
for t, x in recs:
    depth += t == 0x0809
    if depth < 2:  # the globals' or a sheet's BOF open, and no chart's
        free.append((t, x))
    depth -= t == 0x000A
save("chart_free.xls", free)
number = (0x0203, struct.pack("<HHHd", 0, 0, 0, 6.0))
for name, cached in (("chart_na.xls", struct.pack("<HHHBB", 1, 0, 0, 0x2A, 1)),
                     ("chart_true.xls", struct.pack("<HHHBB", 1, 0, 0, 1, 0))):
    out, depth = [], 0
    for t, x in recs:
        out.append((t, x))
        depth += {0x0809: 1, 0x000A: -1}.get(t, 0)
        if t == 0x0809 and depth == 2:
            out += [number, (0x0205, cached)]
    save(name, out)
for name, codes in (("mm", ["mm"]), ("h", ["h"]), ("elapsed_hours", ["[h]"]), ("month_day", ["m/d"]),
                    ("after_a_date", ["yyyy-mm-dd hh:mm", "0.00"])):
    excel95("%s/excel95_%s.xls" % (d, name), 1252, list(enumerate(codes, 164)),
            [(0x0203, struct.pack("<HHHd", r, 0, 21 + r, 45296.75)) for r in range(len(codes))])
    b = xlwt.Workbook(); s = b.add_sheet("Sheet1")
    for r, code in enumerate(codes):
        s.write(r, 0, 45296.75, xlwt.easyxf(num_format_str=code))
    b.save("%s/excel97_%s.xls" % (d, name))
x = openpyxl.Workbook(); ws = x.active; ws.title = "S"
b = xlwt.Workbook(); s = b.add_sheet("S")
for r, text in enumerate(["\ufeff休息", "\ufeff"]):
    ws.cell(r + 1, 1, text); s.write(r, 0, text)
x.save(d + "/marked.xlsx"); b.save(d + "/marked.xls")
)PY";

struct TwinCase {
  const char* name;
  const char* xls;
  const char* twin;
  const char* sheet;  // a cell the twin holds, so that two empty reads never pass
  int row, col;
  CellValue value;
};

void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }

class XlsTwins : public ::testing::TestWithParam<TwinCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    made_ = test::RunPython(QString::fromUtf8(kReadWorkbookStream) + QString::fromUtf8(kMakeExcel95) +
                                QString::fromUtf8(kMakeXlsTwins),
                            {Data("chart_in_worksheets.xls"), dir_->path()}, &message_);
  }
  static void TearDownTestSuite() { delete dir_; }
  static QTemporaryDir* dir_;
  static bool made_;
  static QString message_;
};
QTemporaryDir* XlsTwins::dir_ = nullptr;
bool XlsTwins::made_ = false;
QString XlsTwins::message_;

// Every worksheet of the .xls reads cell for cell as its twin: a format of
// literal texts refuses nothing and makes no date, a chart, wherever it
// stands and whatever its cached series hold, is no cell of the workbook, and
// an Excel 95 format, however short and whatever came before it, reads as in
// Excel 97, a number or a date alike.
TEST_P(XlsTwins, ReadsCellForCellAsItsTwin) {
  ASSERT_TRUE(made_) << message_.toStdString();
  const TwinCase& c = GetParam();
  Workbook xls, twin;
  QString error;
  ASSERT_TRUE(ReadWorkbook(dir_->filePath(QString::fromLatin1(c.xls)), xls, &error)) << error.toStdString();
  ASSERT_TRUE(ReadWorkbook(dir_->filePath(QString::fromLatin1(c.twin)), twin, &error)) << error.toStdString();
  const Worksheet* ws = twin.Sheet(QString::fromUtf8(c.sheet));
  ASSERT_NE(ws, nullptr);
  EXPECT_EQ(ws->Shown(c.row, c.col), c.value);
  EXPECT_EQ(Dump(xls), Dump(twin));
}

const TwinCase kTwins[] = {
    {"QuotedChinese", "quoted.xls", "quoted.xlsx", "S", 1, 1, CellValue::Number(5)},
    {"QuotedLatin", "latin.xls", "latin.xlsx", "S", 1, 1, CellValue::Number(5)},
    {"EscapedDash", "escaped.xls", "escaped.xlsx", "S", 1, 1, CellValue::Number(5)},
    {"ColourAlone", "colour.xls", "colour.xlsx", "S", 1, 1, CellValue::Number(5)},
    {"SpaceAsWideAs", "space.xls", "space.xlsx", "S", 1, 1, CellValue::Number(5)},
    {"EscapedB", "escaped_b.xls", "escaped_b.xlsx", "S", 1, 1, CellValue::Number(5)},
    {"TextsAlone", "quoted_texts.xls", "quoted_texts.xlsx", "S", 2, 1, CellValue::Text(QStringLiteral("休息"))},
    {"TextBehindAByteOrderMark", "marked.xls", "marked.xlsx", "S", 1, 1, CellValue::Text(QStringLiteral("\uFEFF休息"))},
    {"ByteOrderMarkAlone", "marked.xls", "marked.xlsx", "S", 2, 1, CellValue::Text(QStringLiteral("\uFEFF"))},
    {"ChartFirst", "chart_first.xls", "chart_free.xls", "课表", 2, 2, CellValue::Number(6)},
    {"ChartInsideCachingNA", "chart_na.xls", "chart_free.xls", "课表", 2, 2, CellValue::Number(6)},
    {"ChartInsideCachingTrue", "chart_true.xls", "chart_free.xls", "课表", 2, 2, CellValue::Number(6)},
    {"Excel95UnderMm", "excel95_mm.xls", "excel97_mm.xls", "Sheet1", 1, 1, CellValue::Number(45296.75)},
    {"Excel95UnderH", "excel95_h.xls", "excel97_h.xls", "Sheet1", 1, 1, CellValue::Number(45296.75)},
    {"Excel95UnderElapsedHours", "excel95_elapsed_hours.xls", "excel97_elapsed_hours.xls", "Sheet1", 1, 1,
     CellValue::Dated(45296.75, DateKind::Elapsed, false)},
    {"Excel95UnderMonthDay", "excel95_month_day.xls", "excel97_month_day.xls", "Sheet1", 1, 1,
     CellValue::Dated(45296.75, DateKind::Date, false)},
    {"Excel95NumberAfterADateFormat", "excel95_after_a_date.xls", "excel97_after_a_date.xls", "Sheet1", 2, 1,
     CellValue::Number(45296.75)},
};
INSTANTIATE_TEST_SUITE_P(Pairs, XlsTwins, ::testing::ValuesIn(kTwins), test::NameFrom<&TwinCase::name>());

// The reader's copy of the workbook for freexl is its own scratch file, yet
// held to the file-size limit like any file: a limit smaller than that copy
// (chart_in_worksheets.xls's is over 4 KB) refuses no workbook. A soft limit
// the reader lifts; a hard one it lifts only where it may, and otherwise the
// refusal names the limit, never the file.
TEST(XlsStoredResults, AFileSizeLimitRefusesNoWorkbook) {
  const QString path = Data("chart_in_worksheets.xls");
  Workbook plain;
  QString error;
  ASSERT_TRUE(ReadWorkbook(path, plain, &error)) << error.toStdString();
  {
    const test::FileSizeLimit soft(4096);
    Workbook wb;
    ASSERT_TRUE(ReadWorkbook(path, wb, &error)) << error.toStdString();
    EXPECT_EQ(Dump(wb), Dump(plain));
  }
  Workbook wb;
  bool read = false;
  {
    const test::ReaderUnderHardFileSizeLimit hard;
    ASSERT_TRUE(hard.ready());
    read = ReadWorkbook(path, wb, &error);
  }
  if (read)
    EXPECT_EQ(Dump(wb), Dump(plain));
  else
    EXPECT_EQ(error, QStringLiteral("读取 .xls 文件时要写的临时副本超出了允许的文件大小（ulimit -f），文件不能读入。"));
}

// A sheet's section that the workbook stream ends in, or that holds cells in
// a section of its own, is damaged: the file is refused rather than read with
// those cells empty. Sheet "二" of formulas.xls (the last) is damaged in each;
// or the globals, which then never end before the sheets' sections begin.
TEST(XlsStoredResults, ADamagedSheetSectionIsRefused) {
  QTemporaryDir dir;
  const QByteArray globalsBof("\x09\x08\x10\x00\x00\x06\x05\x00", 8);
  const QByteArray sheetBof("\x09\x08\x10\x00\x00\x06\x10\x00", 8);
  // The stream's length in its directory entry cut to end right after 二!A1's
  // FORMULA record (24 bytes of data).
  const QString cut = Changed(dir, "formulas.xls", "cut.xls", [&](QByteArray& b) {
    const qsizetype start = b.indexOf(globalsBof);
    const qsizetype formula = b.lastIndexOf(QByteArray("\x06\x00\x18\x00\x00\x00\x00\x00", 8));
    const qsizetype entry = b.indexOf(QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    ASSERT_TRUE(start >= 0 && formula > start && entry >= 0);
    const quint32 size = static_cast<quint32>(formula + 28 - start);
    for (int i = 0; i < 4; ++i) b[entry + 120 + i] = static_cast<char>(size >> (8 * i));
  });
  // A copy of 二's BOF record in place of its last ROW record (as long),
  // before its formulas.
  const QString extraBof = Changed(dir, "formulas.xls", "extra_bof.xls", [&](QByteArray& b) {
    const qsizetype bof = b.lastIndexOf(sheetBof);
    const qsizetype row = b.lastIndexOf(QByteArray("\x08\x02\x10\x00", 4));
    ASSERT_TRUE(bof >= 0 && row > bof);
    b.replace(row, 20, b.mid(bof, 20));
  });
  // The globals' EOF record made one of an unknown type, so that the globals
  // run on into the sheets' sections; and with it the BOUNDSHEET records, so
  // that no sheet is listed either.
  const auto globalsUnended = [&](bool sheetsToo) {
    return [&globalsBof, sheetsToo](QByteArray& b) {
      qsizetype at = b.indexOf(globalsBof);
      ASSERT_GE(at, 0);
      for (;;) {
        ASSERT_LE(at + 4, b.size());
        const int id = static_cast<uchar>(b[at]) | static_cast<uchar>(b[at + 1]) << 8;
        const int n = static_cast<uchar>(b[at + 2]) | static_cast<uchar>(b[at + 3]) << 8;
        if (id == 0x000A || (sheetsToo && id == 0x0085)) b[at] = '\x7e';
        if (id == 0x000A) break;
        at += 4 + n;
      }
    };
  };
  const QString noEof = Changed(dir, "formulas.xls", "no_eof.xls", globalsUnended(false));
  const QString noEofNoSheets = Changed(dir, "formulas.xls", "no_eof_no_sheets.xls", globalsUnended(true));
  for (const QString& path : {cut, extraBof, noEof, noEofNoSheets})
    ExpectRefused(path, QString(), QStringLiteral("文件不是有效的 .xls 工作簿。"));
}

TEST_F(Readers, PackageValuesRichTextEscapesAndStoredFormulaResults) {
  ASSERT_TRUE(made_) << message_;
  Workbook wb;
  QString error;
  ASSERT_TRUE(ReadWorkbook(Path("hand.xlsx"), wb, &error)) << error.toStdString();
  ASSERT_EQ(wb.Count(), 1);  // the external sheet is not followed
  const Worksheet& ws = wb.At(0);
  EXPECT_EQ(ws.Shown(1, 1).text, QStringLiteral("plain"));
  EXPECT_EQ(ws.Shown(1, 2).text, QStringLiteral("rich"));
  EXPECT_EQ(ws.Shown(1, 3).text, QStringLiteral("a\rb_x0041_"));
  EXPECT_EQ(ws.Shown(1, 4).text, QStringLiteral("x\r\ny"));
  EXPECT_EQ(ws.Shown(2, 1), CellValue::Number(2));
  EXPECT_EQ(ws.Shown(2, 2).text, QStringLiteral("ab"));
  EXPECT_TRUE(ws.Shown(2, 3).IsEmpty());  // a stored empty text
  EXPECT_EQ(ws.Shown(2, 4), CellValue::Flag(true));
  EXPECT_EQ(ws.Shown(2, 5), CellValue::Number(3));
  EXPECT_EQ(ws.Shown(3, 5), CellValue::Number(4));  // a shared formula's own result
  EXPECT_EQ(ws.Shown(2, 6).text, QStringLiteral("inline"));
  // Rows past a 16-bit count, up to the last the format has.
  EXPECT_EQ(ws.Shown(32767, 1).ToText(), QStringLiteral("7"));
  EXPECT_EQ(ws.Shown(32768, 1).ToText(), QStringLiteral("8"));
  EXPECT_EQ(ws.Shown(1048576, 1).ToText(), QStringLiteral("9"));
}

// A package of one sheet "S" whose B2 is the cell given, with cell formats
// 0 General, 1 a date (built in), 2 a date with a time and 3 a time (codes of
// their own), in a 1900 or a 1904 workbook.
const char kMakeStyledCell[] = R"PY(
import sys, zipfile
path, cell, epoch = sys.argv[1:4]
M = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
z = zipfile.ZipFile(path, "w")
z.writestr("[Content_Types].xml", "<Types/>")
z.writestr("_rels/.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % R)
z.writestr("xl/workbook.xml", '<workbook %s xmlns:r="%s"><workbookPr date1904="%s"/><sheets><sheet name="S" sheetId="1" r:id="r1"/></sheets></workbook>' % (M, R, epoch))
z.writestr("xl/_rels/workbook.xml.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="r2" Type="%s/styles" Target="styles.xml"/></Relationships>' % (R, R))
z.writestr("xl/styles.xml", '<styleSheet %s><numFmts count="2"><numFmt numFmtId="164" formatCode="yyyy\\-mm\\-dd h:mm:ss"/><numFmt numFmtId="165" formatCode="hh:mm"/></numFmts>'
           '<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>' % M)
z.writestr("xl/worksheets/sheet1.xml", '<worksheet %s><sheetData><row r="2"><c r="A2"><v>1</v></c>%s</row></sheetData></worksheet>' % (M, cell))
z.close()
)PY";

struct CellCase {
  const char* name;
  const char* cell;  // B2's XML
  bool date1904;
  CellValue value;      // what B2 reads as
  const char* refusal;  // or the message it is refused with, naming it
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class XlsxCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(XlsxCells, ReadAsTheSpreadsheetStoresThem) {
  const CellCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("cell.xlsx"));
  QString out;
  ASSERT_TRUE(test::RunPython(QString::fromUtf8(kMakeStyledCell),
                              {path, QString::fromUtf8(c.cell), c.date1904 ? QStringLiteral("1") : QStringLiteral("0")},
                              &out))
      << out.toStdString();
  if (*c.refusal) {
    ExpectRefused(path, QStringLiteral("S!B2"), QString::fromUtf8(c.refusal));
    return;
  }
  Workbook wb;
  QString error;
  ASSERT_TRUE(ReadWorkbook(path, wb, &error)) << error.toStdString();
  EXPECT_EQ(wb.At(0).Shown(2, 2), c.value) << wb.At(0).Shown(2, 2).ToText().toStdString();
  EXPECT_EQ(wb.At(0).Shown(2, 1), CellValue::Number(1));
}

const CellCase kCells[] = {
    // The format's date type (ISO 8601) as a count and as a name would hold it.
    {"DateTypeAsACount", R"(<c r="B2" t="d"><v>2024-01-05T12:00:00</v></c>)", false, CellValue::Number(45296.5), ""},
    {"DateTypeAsAName", R"(<c r="B2" t="d" s="1"><v>2024-01-05T12:00:00</v></c>)", false,
     CellValue::Dated(45296.5, DateKind::Date, false), ""},
    {"DateTypeWithItsTime", R"(<c r="B2" t="d" s="2"><v>2024-03-05T08:30:00.25Z</v></c>)", false,
     CellValue::Dated(45356 + 30600.25 / 86400, DateKind::DateTime, false), ""},
    {"DateTypeTimeOfDay", R"(<c r="B2" t="d" s="3"><v>08:00:00</v></c>)", false,
     CellValue::Dated(28800 / 86400.0, DateKind::Time, false), ""},
    {"DateTypeBeforeMarch1900", R"(<c r="B2" t="d"><v>1900-02-28</v></c>)", false, CellValue::Number(59), ""},
    {"DateTypeFromMarch1900", R"(<c r="B2" t="d"><v>1900-03-01</v></c>)", false, CellValue::Number(61), ""},
    {"DateTypeIn1904Workbook", R"(<c r="B2" t="d"><v>2024-01-05</v></c>)", true, CellValue::Number(43834), ""},
    {"DateTypeFirstDayOf1904", R"(<c r="B2" t="d" s="1"><v>1904-01-01</v></c>)", true,
     CellValue::Dated(0, DateKind::Date, true), ""},
    {"DateTypeNotADate", R"(<c r="B2" t="d"><v>yesterday</v></c>)", false, {},
     "S!B2：单元格中的日期无法识别，不能读入。"},
    {"DateTypeNoSuchDay", R"(<c r="B2" t="d"><v>2024-02-30</v></c>)", false, {},
     "S!B2：单元格中的日期无法识别，不能读入。"},
    // Numbers under date and time formats, and what stays a number.
    {"NumberUnderADate", R"(<c r="B2" s="1"><v>45296.75</v></c>)", false,
     CellValue::Dated(45296.75, DateKind::Date, false), ""},
    {"NumberUnderADateIn1904Workbook", R"(<c r="B2" s="1"><v>43834</v></c>)", true,
     CellValue::Dated(43834, DateKind::Date, true), ""},
    {"NumberUnderATime", R"(<c r="B2" s="3"><v>0.3333333333333333</v></c>)", false,
     CellValue::Dated(0.3333333333333333, DateKind::Time, false), ""},
    {"NumberUnderGeneral", R"(<c r="B2" s="0"><v>45296.75</v></c>)", false, CellValue::Number(45296.75), ""},
    {"NumberOfAnUnknownFormat", R"(<c r="B2" s="9"><v>45296.75</v></c>)", false, CellValue::Number(45296.75), ""},
    {"FormulaUnderADate", R"(<c r="B2" s="1"><f>A2+45295</f><v>45296</v></c>)", false, CellValue::Number(45296), ""},
    // A text keeps a leading U+FEFF, in an inline string, its runs and a
    // formula's text result.
    {"InlineTextBehindAByteOrderMark", "<c r=\"B2\" t=\"inlineStr\"><is><t>\uFEFF甲</t></is></c>", false,
     CellValue::Text(QStringLiteral("\uFEFF甲")), ""},
    {"RunOfAByteOrderMarkAlone", "<c r=\"B2\" t=\"inlineStr\"><is><r><t>\uFEFF</t></r><r><t>乙</t></r></is></c>",
     false, CellValue::Text(QStringLiteral("\uFEFF乙")), ""},
    {"FormulaResultOfAByteOrderMarkAlone", "<c r=\"B2\" t=\"str\"><f>\"x\"</f><v>\uFEFF</v></c>", false,
     CellValue::Text(QStringLiteral("\uFEFF")), ""},
};
INSTANTIATE_TEST_SUITE_P(Cells, XlsxCells, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<CellCase>& i) { return std::string(i.param.name); });

TEST_F(Readers, RefusedFiles) {
  ASSERT_TRUE(made_) << message_;
  ReadLimits small;
  small.maxInflatedBytes = 1024 * 1024;
  const std::pair<const char*, ReadLimits> cases[] = {
      {"missing.xlsx", {}}, {"text.xlsx", {}},     {"empty.xls", {}},    {"truncated.xlsx", {}}, {"tallrow.xlsx", {}},
      {"doctype.xlsx", {}}, {"longtext.xlsx", {}}, {"bomb.xlsx", small},
  };
  for (const auto& [name, limits] : cases) {
    Workbook wb;
    wb.AddWorksheet();  // what the caller held stays
    QString error;
    EXPECT_FALSE(ReadWorkbook(Path(name), wb, &error, limits)) << name;
    EXPECT_FALSE(error.isEmpty()) << name;
    EXPECT_EQ(wb.Count(), 1) << name;
  }
  ReadLimits tiny;
  tiny.maxFileBytes = 100;
  Workbook wb;
  EXPECT_FALSE(ReadWorkbook(Path("twin.xls"), wb, nullptr, tiny));
}

// What is no regular file is refused at once with its cause, never opened to
// wait on: a fifo (named as a workbook, or behind a link), a device, a folder.
// Through a link to a workbook, the workbook reads.
TEST_F(Readers, WhatIsNoRegularFileIsRefusedAtOnce) {
  ASSERT_TRUE(made_) << message_;
  QTemporaryDir dir;
  const auto at = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
  ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo.xlsx")).constData(), 0644), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo.xls")).constData(), 0644), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx")));
  ASSERT_TRUE(QFile::link(at("fifo.xls"), at("to_fifo.xls")));
  ASSERT_TRUE(QFile::link(at("gone.xls"), at("dangling.xls")));
  ASSERT_TRUE(QFile::link(Path("twin.xls"), at("to_twin.xls")));
  const struct {
    const char* name;
    QString path;
    const char* refusal;  // "" when it reads
  } cases[] = {
      {"fifo named xlsx", at("fifo.xlsx"), "所选的不是普通文件（例如是管道或设备），不能读入。"},
      {"fifo named xls", at("fifo.xls"), "所选的不是普通文件（例如是管道或设备），不能读入。"},
      {"link to a fifo", at("to_fifo.xls"), "所选的不是普通文件（例如是管道或设备），不能读入。"},
      {"device", QStringLiteral("/dev/null"), "所选的不是普通文件（例如是管道或设备），不能读入。"},
      {"folder", at("folder.xlsx"), "所选的是文件夹，不是文件。"},
      {"dangling link", at("dangling.xls"), "找不到文件"},
      {"link to a workbook", at("to_twin.xls"), ""},
  };
  using Reader = bool (*)(const QString&, Workbook&, QString*, const ReadLimits&, QString*);
  const std::pair<const char*, Reader> readers[] = {{"any workbook", &ReadWorkbook}, {"xls alone", &ReadXls}};
  for (const auto& [readerName, read] : readers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(readerName) + ": " + c.name);
      const test::Watchdog watchdog(std::string(readerName) + " on a " + c.name);
      Workbook wb;
      wb.AddWorksheet();
      QString error;
      const bool ok = read(c.path, wb, &error, {}, nullptr);
      if (!*c.refusal) {
        ASSERT_TRUE(ok) << error.toStdString();
        EXPECT_EQ(Text(wb, "系统设置", 1, 1), QStringLiteral("课表配置文件"));
        continue;
      }
      EXPECT_FALSE(ok);
      EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.refusal))) << error.toStdString();
      EXPECT_EQ(wb.Count(), 1);
    }
  }
}

// The .xls reader reads the file that was opened, whatever stands at its path
// by the time its process starts.
TEST_F(Readers, AnOpenedXlsIsReadEvenWhenItsPathChanges) {
  ASSERT_TRUE(made_) << message_;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.xls"));
  ASSERT_TRUE(QFile::copy(Path("twin.xls"), path));
  QFile file;
  QString error;
  ASSERT_TRUE(OpenWorkbookFile(path, file, &error)) << error.toStdString();
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
  const test::Watchdog watchdog("the xls reader on an opened file");
  Workbook wb;
  ASSERT_TRUE(ReadXls(file, wb, &error)) << error.toStdString();
  EXPECT_EQ(Text(wb, "系统设置", 1, 1), QStringLiteral("课表配置文件"));
}

TEST(Escapes, DecodeOnlyWholeEscapes) {
  EXPECT_EQ(DecodeEscapes(QStringLiteral("_x000D__x000A_")), QStringLiteral("\r\n"));
  EXPECT_EQ(DecodeEscapes(QStringLiteral("_x00G1_ _x12_")), QStringLiteral("_x00G1_ _x12_"));
  EXPECT_EQ(DecodeEscapes(QStringLiteral("_x8BFE_")), QStringLiteral("课"));
}

}  // namespace
}  // namespace kb::sheet
