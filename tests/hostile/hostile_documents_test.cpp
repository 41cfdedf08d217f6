// Hostile inputs by each way a document comes in (the settings import, the old
// workbook, the stored XML document), each small, with the outcome it must
// have: refused with its message, or read, within 20 s of processor time,
// making the file included. Every case runs under 1.5 GB of address space
// (tests/CMakeLists.txt), so a reader that sizes its tables by what a file
// claims, not by what it holds, fails here.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "files/document_reader.h"
#include "files/document_writer.h"
#include "files/legacy_workbook.h"
#include "files/saved_size.h"
#include "fixtures/case_names.h"
#include "fixtures/cpu_time.h"
#include "fixtures/template_school.h"
#include "model/document_shape.h"
#include "printing/settings_workbook.h"
#include "sheet/workbook.h"
#include "sheet/xlsx_writer.h"

namespace kb {
namespace {

const QString kRead = QStringLiteral("read");

class RecordingPrompt final : public Prompt {
 public:
  QStringList shown;
  Answer Ask(const QString& text, Buttons) override {
    shown << text;
    return Answer::OK;
  }
};

void Put(sheet::Worksheet& ws, int r, int c, const QString& text) { ws.At(r, c).value = sheet::CellValue::Text(text); }
void Put(sheet::Worksheet& ws, int r, int c, double n) { ws.At(r, c).value = sheet::CellValue::Number(n); }

// n lesson kinds joined by sep: "正课" and distinct one-character names (a
// repeated name is refused), the most a cell of 32767 characters holds at 16383.
QString Kinds(int n, QChar sep) {
  QString s = QStringLiteral("正课");
  for (int k = 1; k < n; ++k) {
    s += sep;
    s += QChar(0x4E00 + k);
  }
  return s;
}

QString Save(const sheet::Workbook& wb, const QString& path) {
  QString error;
  EXPECT_TRUE(sheet::WriteXlsx(wb, path, &error)) << error.toStdString();
  return path;
}

// A settings workbook: periods and weeks, kinds, and `rows` task rows, each
// naming a class of its own in `grade`.
QString SettingsWorkbook(const QString& dir, int periods, int weeks, int kinds, int rows,
                         const QString& grade = QStringLiteral("高一")) {
  sheet::Workbook wb;
  sheet::Worksheet& set = wb.AppendWorksheet(kSheetSettings);
  sheet::Worksheet& per = wb.AppendWorksheet(kSheetPeriods);
  sheet::Worksheet& task = wb.AppendWorksheet(kSheetTasks);
  Put(set, 1, 1, kSettingsMarker);
  Put(set, 1, 2, kSettingsVersion);
  Put(set, 4, 2, weeks);
  Put(set, 5, 2, periods);
  Put(set, 6, 2, 0);
  Put(set, 7, 2, Kinds(kinds, u'|'));
  Put(per, 2, 2, QStringLiteral("第一节"));
  for (int r = 0; r < rows; ++r) {
    Put(task, r + 3, 1, QStringLiteral("张三"));
    Put(task, r + 3, 2, grade);
    Put(task, r + 3, 3, QString::number(r));
    Put(task, r + 3, 4, QStringLiteral("语文"));
    Put(task, r + 3, 6, 2);
  }
  return Save(wb, dir + QStringLiteral("/settings.xlsx"));
}

struct OldSheets {
  sheet::Worksheet& sys;  // 系统设置
  sheet::Worksheet& cls;  // 教师表
};

// The sheets of an old timetable workbook, its marker and version, the lesson
// kinds and the shape (five days from Monday) put in 系统设置.
OldSheets StartOldWorkbook(sheet::Workbook& wb, const QString& kinds, int periods, int weeks) {
  sheet::Worksheet& sys = wb.AppendWorksheet(QStringLiteral("系统设置"));
  sheet::Worksheet& cls = wb.AppendWorksheet(QStringLiteral("教师表"));
  for (const char* name : {"真实课程表", "教师课程表", "预设课程表", "教室课程表"}) wb.AppendWorksheet(QString::fromUtf8(name));
  Put(sys, 1, 1, kLegacyMarker);
  Put(sys, 2, 1, kLegacyVersion);
  Put(sys, 6, 2, kinds);
  const double shape[] = {double(periods), double(weeks), 5, 1};
  for (int i = 0; i < 4; ++i) Put(sys, 10 + i, 2, shape[i]);
  return {sys, cls};
}

// An old timetable workbook of one class: kinds, and `rows` subject rows.
QString OldWorkbook(const QString& dir, int kinds, int rows) {
  sheet::Workbook wb;
  const auto [sys, cls] = StartOldWorkbook(wb, Kinds(kinds, u','), 2, 1);
  int r = 17;
  for (const char* closing : {"课时名", "教师组名", "年级名", "教室名", "默认预设课表"}) Put(sys, r++, 1, QString::fromUtf8(closing));
  Put(cls, 3, 1, QStringLiteral("一年级"));
  Put(cls, 3, 2, QStringLiteral("一班"));
  Put(cls, 4, 1, QStringLiteral("全体教师"));
  Put(cls, 6, 1, QStringLiteral("张三"));
  Put(cls, 7, 1, QStringLiteral("课时总表"));
  for (int i = 0; i < rows; ++i) {
    Put(cls, 9 + i, 1, QStringLiteral("一年级一班"));
    Put(cls, 9 + i, 2, QStringLiteral("科目%1").arg(i));
    Put(cls, 9 + i, 4, QStringLiteral("1,2"));
  }
  return Save(wb, dir + QStringLiteral("/old.xlsx"));
}

// An old timetable workbook of the given shape with `classes` classes of one
// grade, one teacher and no class subjects.
QString OldWorkbookOfClasses(const QString& dir, int periods, int weeks, int classes) {
  sheet::Workbook wb;
  const auto [sys, cls] = StartOldWorkbook(wb, QStringLiteral("正课"), periods, weeks);
  int r = 17;
  for (const char* closing : {"课时名", "教师组名"}) Put(sys, r++, 1, QString::fromUtf8(closing));
  Put(sys, r++, 1, QStringLiteral("一年级"));
  for (const char* closing : {"年级名", "教室名", "默认预设课表"}) Put(sys, r++, 1, QString::fromUtf8(closing));
  for (int i = 0; i < classes; ++i) {
    Put(cls, 3 + i, 1, QStringLiteral("一年级"));
    Put(cls, 3 + i, 2, QStringLiteral("%1班").arg(i + 1));
  }
  Put(cls, 3 + classes, 1, QStringLiteral("全体教师"));
  Put(cls, 5 + classes, 1, QStringLiteral("张三"));
  Put(cls, 6 + classes, 1, QStringLiteral("课时总表"));
  return Save(wb, dir + QStringLiteral("/old.xlsx"));
}

// A stored document of the given shape with empty classes and teachers; with
// a grade, the classes are of that grade and hold nothing else.
QString XmlDocument(const QString& dir, int periods, int weeks, int classes, int teachers, bool graded = false) {
  const QByteArray grade = graded ? "<年级><年级><名称>高一</名称></年级></年级>" : "";
  const QByteArray ban = graded ? "<班><班名>1班</班名><年级名>高一</年级名></班>" : "<班/>";
  QByteArray xml = "<课表信息><系统><版本>V3.0</版本><所有课性质>正课</所有课性质><日课时>" + QByteArray::number(periods) +
                   "</日课时><周数>" + QByteArray::number(weeks) +
                   "</周数><上课天数>5</上课天数><开始星期>1</开始星期></系统>" + grade + "<班>" +
                   ban.repeated(classes) + "</班><教师>" + QByteArray("<教师/>").repeated(teachers) +
                   "</教师></课表信息>";
  const QString path = dir + QStringLiteral("/doc.xml");
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(xml);
  return path;
}

// A stored document holding its version and nothing else it knows, then
// `elements` empty elements of a name it does not know under the root.
QString PaddedXmlDocument(const QString& dir, int elements) {
  QFile f(dir + QStringLiteral("/padded.xml"));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<课表信息><系统><版本>V3.0</版本></系统>");
  const QByteArray chunk = QByteArray("<a/>").repeated(1000000);
  for (int n = 0; n < elements; n += 1000000) f.write(chunk.constData(), 4 * std::min(1000000, elements - n));
  f.write("</课表信息>");
  return f.fileName();
}

// The outcome of each way in: kRead, or the messages the user is shown.
QString Import(Document& d, const QString& path) {
  RecordingPrompt prompt;
  d.Asker = &prompt;
  QString detail;
  const ImportResult r = InPutSet(d, path, nullptr, &detail);
  d.Asker = nullptr;
  if (r == ImportResult::Imported) return kRead;
  return r == ImportResult::Failed ? QStringLiteral("failed ") + detail : prompt.shown.join(u'\n');
}

QString OpenOld(Document& d, const QString& path) {
  QString detail;
  const LegacyOpenResult r = OpenLegacyWorkbook(d, path, {}, &detail);
  return r == LegacyOpenResult::Opened ? kRead : LegacyOpenMessages(r, detail).join(u'\n');
}

QString OpenXml(Document& d, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("no file");
  DocumentReader reader;
  return reader.read(d, f.readAll()) ? kRead : reader.errorString();
}

struct HostileCase {
  std::string name;
  std::function<QString(const QString& dir)> make;
  std::function<QString(Document&, const QString&)> open;
  const char* outcome;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class Hostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, RefusedOrReadWithinBounds) {
  const HostileCase& c = GetParam();
  const test::CpuStopwatch cpu;
  QTemporaryDir dir;
  const QString path = c.make(dir.path());
  Document d;
  fixtures::MakeTemplateSchool(d);
  const QString outcome = c.open(d, path);
  EXPECT_EQ(outcome, QString::fromUtf8(c.outcome));
  EXPECT_LT(cpu.Elapsed(), std::chrono::seconds(20));
  if (outcome != kRead) return;
  // Whatever was accepted has the stored shape and can be saved.
  QString why;
  EXPECT_TRUE(FitsShape(d, &why)) << why.toStdString();
  EXPECT_LE(SavedBytes(d), kStoreMaxBytes);
  QByteArray xml;
  EXPECT_TRUE(DocumentWriter().write(d, &xml));
}

const char* kTooLarge = "文件太大，不能读入。";

const HostileCase kCases[] = {
    {"settings workbook with 16383 lesson kinds and 1000 task rows",
     [](const QString& dir) { return SettingsWorkbook(dir, 2, 1, 16383, 1000); }, Import, kTooLarge},
    {"settings workbook with 16383 lesson kinds and one task row",
     [](const QString& dir) { return SettingsWorkbook(dir, 2, 1, 16383, 1); }, Import, "read"},
    {"settings workbook with 30 periods, 4 weeks and 3000 classes",
     [](const QString& dir) { return SettingsWorkbook(dir, 30, 4, 1, 3000); }, Import, kTooLarge},
    {"settings workbook with 30 periods, 4 weeks and 800 classes whose saved form passes the store's cap",
     [](const QString& dir) { return SettingsWorkbook(dir, 30, 4, 1, 800); }, Import, kTooLarge},
    // One shared text in the workbook, but every class's saved form (and the
    // import's key for it) holds the grade's name: 1.6 GB of it.
    {"settings workbook with 25000 classes of one grade named by 32000 characters",
     [](const QString&) { return QStringLiteral(KB_HOSTILE_DIR "/long_grade_settings.xlsx"); }, Import, kTooLarge},
    {"settings workbook with 25 classes of one grade named by 32000 characters",
     [](const QString& dir) { return SettingsWorkbook(dir, 2, 1, 1, 25, QString(32000, u'高')); }, Import, "read"},
    {"old workbook with 16383 kinds and 32000 class subject rows",
     [](const QString& dir) { return OldWorkbook(dir, 16383, 32000); }, OpenOld, kTooLarge},
    {"old workbook with 16383 kinds and 20 class subject rows",
     [](const QString& dir) { return OldWorkbook(dir, 16383, 20); }, OpenOld, "read"},
    {"old workbook with 30 periods, 4 weeks and 800 classes whose saved form passes the store's cap",
     [](const QString& dir) { return OldWorkbookOfClasses(dir, 30, 4, 800); }, OpenOld, kTooLarge},
    {"old workbook with 30 periods, 4 weeks and 5 classes",
     [](const QString& dir) { return OldWorkbookOfClasses(dir, 30, 4, 5); }, OpenOld, "read"},
    {"XML document with 30 periods, 4 weeks, 83000 empty classes and 55000 empty teachers",
     [](const QString& dir) { return XmlDocument(dir, 30, 4, 83000, 55000); }, OpenXml, kTooLarge},
    {"XML document with 30 periods, 4 weeks, 100 empty classes and 100 empty teachers",
     [](const QString& dir) { return XmlDocument(dir, 30, 4, 100, 100); }, OpenXml, "read"},
    // Small on disk, but their saved forms pass the store's cap (75 MB, 190 MB
    // and 165 MB): refused before they are read.
    {"XML document with 30 periods, 4 weeks and 800 bare classes of one grade",
     [](const QString& dir) { return XmlDocument(dir, 30, 4, 800, 1, true); }, OpenXml, kTooLarge},
    {"XML document with 30 periods, 4 weeks and 2000 bare classes of one grade",
     [](const QString& dir) { return XmlDocument(dir, 30, 4, 2000, 1, true); }, OpenXml, kTooLarge},
    {"XML document with 30 periods, 4 weeks and 38000 bare teachers",
     [](const QString& dir) { return XmlDocument(dir, 30, 4, 1, 38000); }, OpenXml, kTooLarge},
    // Read in one pass over the root's children; the 15-million shape's time
    // is the parser's, measured in the files benchmark, not bounded here.
    {"XML document with its version and 3 million empty unknown elements under the root",
     [](const QString& dir) { return PaddedXmlDocument(dir, 3000000); }, OpenXml, "read"},
};
INSTANTIATE_TEST_SUITE_P(Documents, Hostile, ::testing::ValuesIn(kCases), test::NameFrom<&HostileCase::name>());

}  // namespace
}  // namespace kb
