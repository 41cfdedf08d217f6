// The settings workbook: its export read by openpyxl, the round trip through
// the import, the import's rules on small workbooks made by openpyxl, and every
// malformed workbook refused with its message and the document untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "fixtures/comma_locale.h"
#include "fixtures/descriptor_limit.h"
#include "fixtures/doc_dump.h"
#include "fixtures/ordinary_user.h"
#include "fixtures/python_script.h"
#include "fixtures/template_school.h"
#include "fixtures/watchdog.h"
#include "fixtures/xlsx_dump.h"
#include "files/document_writer.h"
#include "files/saved_size.h"
#include "mainwin/mainwin_support.h"
#include "model/class_subjects.h"
#include "model/document_shape.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/room_teacher_ops.h"
#include "model/slots.h"
#include "model/subject_group_ops.h"
#include "printing/settings_workbook.h"
#include "printing_support.h"
#include "sheet/xlsx_writer.h"

namespace kb {
namespace {

Document& Template(Document& d) {
  fixtures::MakeTemplateSchool(d);
  d.SchoolName = QStringLiteral("示例中学");
  d.KbName = QStringLiteral("2024秋季课表");
  return d;
}

TEST(SettingsExport, TheTemplateSchoolReadByOpenpyxl) {
  Document d;
  Template(d);
  d.Tea[0].Name = QStringLiteral("=1+1");
  d.Ban[0].Kms[0].Tea = d.Tea[0].Name;
  d.Ban[1].Kms[0].Tea = d.Tea[0].Name;
  TeaRec idle;
  idle.Name = QStringLiteral("Evander");
  d.Tea.push_back(idle);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.xlsx"));
  QString error;
  ASSERT_TRUE(OutKbSet(d, path, &error)) << error.toStdString();
  const QJsonObject dump = test::DumpXlsx(path, &error);
  ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
  const QJsonArray sheets = dump[QStringLiteral("sheets")].toArray();
  ASSERT_EQ(sheets.size(), 3);
  EXPECT_EQ(sheets[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("课程任务"));
  EXPECT_EQ(sheets[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("作息时间"));
  EXPECT_EQ(sheets[2].toObject()[QStringLiteral("name")].toString(), QStringLiteral("系统设置"));
  auto cell = [&sheets](int s, const char* a) {
    return sheets[s].toObject()[QStringLiteral("cells")].toObject()[QString::fromLatin1(a)].toObject();
  };
  auto value = [&cell](int s, const char* a) { return cell(s, a)[QStringLiteral("value")].toVariant().toString(); };
  EXPECT_EQ(value(2, "A1"), QStringLiteral("课表配置文件"));
  EXPECT_EQ(value(2, "B1"), QStringLiteral("V2.0"));
  EXPECT_EQ(value(2, "B2"), QStringLiteral("示例中学"));
  EXPECT_EQ(value(2, "B3"), QStringLiteral("2024秋季课表"));
  EXPECT_EQ(cell(2, "B4")[QStringLiteral("type")].toString(), QStringLiteral("n"));
  EXPECT_EQ(value(2, "B4"), QStringLiteral("2"));
  EXPECT_EQ(value(2, "B5"), QStringLiteral("4"));
  EXPECT_EQ(value(2, "B6"), QStringLiteral("3"));
  EXPECT_EQ(value(2, "B7"), QStringLiteral("正课|早自习|晚自习"));
  EXPECT_EQ(value(1, "B2"), QStringLiteral("早自习"));
  EXPECT_EQ(value(1, "A4"), QStringLiteral("星期一"));
  EXPECT_EQ(value(1, "C4"), QStringLiteral("自动"));
  EXPECT_EQ(value(1, "B13"), QStringLiteral("早自习"));
  EXPECT_EQ(value(1, "C13"), QStringLiteral("正课"));
  EXPECT_EQ(value(0, "A2"), QStringLiteral("教师姓名"));
  EXPECT_EQ(value(0, "H2"), QStringLiteral("晚自习"));
  // 8 task rows (3 to 10), then the teacher who teaches nothing.
  EXPECT_EQ(value(0, "A3"), QStringLiteral("=1+1"));
  EXPECT_EQ(cell(0, "A3")[QStringLiteral("type")].toString(), QStringLiteral("s"));
  EXPECT_EQ(value(0, "B10"), QStringLiteral("一年级"));
  EXPECT_EQ(value(0, "C10"), QStringLiteral("二班"));
  EXPECT_EQ(value(0, "D10"), QStringLiteral("电脑"));
  EXPECT_EQ(value(0, "E10"), QStringLiteral("微机室"));
  EXPECT_EQ(value(0, "F10"), QStringLiteral("4"));
  EXPECT_EQ(cell(0, "F10")[QStringLiteral("type")].toString(), QStringLiteral("n"));
  EXPECT_EQ(value(0, "A11"), QStringLiteral("Evander"));
  EXPECT_EQ(value(0, "B11"), QString());
  EXPECT_FALSE(cell(0, "A12").contains(QStringLiteral("value")) && !value(0, "A12").isEmpty());
}

TEST(SettingsImport, RoundTripOfTheTemplateSchool) {
  Document d;
  Template(d);
  d.Ban[0].Kms[1].XZ[1].Ks = 3;  // a count of another kind
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.xlsx"));
  ASSERT_TRUE(OutKbSet(d, path));
  Document back;
  fixtures::MakeTemplateSchool(back);
  back.Tea[0].Name = QStringLiteral("old");
  test::ScriptedPrompt prompt;
  back.Asker = &prompt;
  test::RecordingPresenter presenter;
  ASSERT_EQ(InPutSet(back, path, &presenter), ImportResult::Imported);
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_EQ(presenter.ended, 1);
  EXPECT_EQ(presenter.texts.front(), QStringLiteral("begin:请稍候，正在从课表配置文件中导入..."));
  EXPECT_EQ(presenter.texts[1], QStringLiteral("正在导入Aldren..."));
  EXPECT_EQ(back.SchoolName, d.SchoolName);
  EXPECT_EQ(back.KbName, d.KbName);
  EXPECT_EQ(back.WeekNum, d.WeekNum);
  EXPECT_EQ(back.DayKs, d.DayKs);
  EXPECT_EQ(back.KeXZ, d.KeXZ);
  EXPECT_EQ(back.StartWeekDay, 1);
  EXPECT_EQ(back.WeekDays, 5);
  EXPECT_EQ(back.YsKb, d.YsKb);  // the template's weeks agree with week 0
  EXPECT_EQ(back.KbXZ, d.KbXZ);
  QStringList lt;
  for (int p = 0; p < back.DayKs; ++p) {
    EXPECT_EQ(back.Ks[static_cast<size_t>(p)].Name, d.Ks[static_cast<size_t>(p)].Name);
    EXPECT_EQ(back.Ks[static_cast<size_t>(p)].Type, d.Ks[static_cast<size_t>(p)].Type);
    EXPECT_EQ(back.Ks[static_cast<size_t>(p)].XZ, d.Ks[static_cast<size_t>(p)].XZ);
    lt << (back.Ks[static_cast<size_t>(p)].Lt ? QStringLiteral("T") : QStringLiteral("F"));
  }
  // 早自习, four regular, then 晚自习 across the halves: T F F F T T F.
  EXPECT_EQ(lt.join(QString()), QStringLiteral("TFFFTTF"));
  ASSERT_EQ(back.Ban.size(), d.Ban.size());
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    EXPECT_EQ(BanKey(back.Ban[b]), BanKey(d.Ban[b]));
    ASSERT_EQ(back.Ban[b].Kms.size(), d.Ban[b].Kms.size());
    for (size_t k = 0; k < d.Ban[b].Kms.size(); ++k) {
      const BanKm& x = back.Ban[b].Kms[k];
      const BanKm& y = d.Ban[b].Kms[k];
      EXPECT_EQ(x.Name, y.Name);
      EXPECT_EQ(x.Tea, y.Tea);
      EXPECT_EQ(x.Js, y.Js);
      for (size_t z = 0; z < y.XZ.size(); ++z) EXPECT_EQ(x.XZ[z].Ks, y.XZ[z].Ks) << x.Name.toStdString() << z;
    }
  }
  QStringList teas, rooms;
  for (const TeaRec& t : back.Tea) teas << t.Name;
  for (const JsRec& j : back.Js) rooms << j.Name;
  EXPECT_EQ(teas, (QStringList{"Aldren", "Besko", "Corvel", "Dumira"}));
  EXPECT_EQ(rooms, (QStringList{"微机室"}));
  EXPECT_EQ(FindGp(back, QStringLiteral("电脑")) >= 0, true);
}

// Importing `path` over d is refused with the one message `message`, and d
// stays as it was.
void ExpectRefused(Document& d, const QString& path, const QString& message) {
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  const QStringList before = test::Dump(d);
  EXPECT_EQ(InPutSet(d, path), ImportResult::Refused);
  d.Asker = nullptr;
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, message);
  EXPECT_EQ(test::Dump(d), before);
}

// A document may hold a lesson kind with "|" (a saved document joins kinds by
// ","), but the workbook's B7 joins them by "|": what the export writes of it
// is refused, naming the first cell that shows the kind whole, whether a slot
// has the kind or only the heading of its count column does.
TEST(SettingsImport, AnExportedKindWithABarIsRefusedNamingItsCell) {
  test::App();
  struct {
    std::function<void(Document&)> change;
    const char* message;
  } const cases[] = {
      {[](Document& d) { d.KeXZ[1] = QStringLiteral("早|自习"); },
       "作息时间!B13：课的类型“早|自习”中有“|”，课的类型中不能有“,”或“|”，不能读入。"},
      {[](Document& d) { d.KeXZ << QStringLiteral("补|课"); },
       "课程任务!I2：课的类型“补|课”中有“|”，课的类型中不能有“,”或“|”，不能读入。"},
      // At an end, the "|" also leaves an empty name in B7: the kind is still named.
      {[](Document& d) { d.KeXZ[1] = QStringLiteral("早|"); },
       "作息时间!B13：课的类型“早|”中有“|”，课的类型中不能有“,”或“|”，不能读入。"},
      {[](Document& d) { d.KeXZ[2] = QStringLiteral("|晚"); },
       "作息时间!H13：课的类型“|晚”中有“|”，课的类型中不能有“,”或“|”，不能读入。"},
      {[](Document& d) { d.KeXZ << QStringLiteral("补|"); },
       "课程任务!I2：课的类型“补|”中有“|”，课的类型中不能有“,”或“|”，不能读入。"},
  };
  for (const auto& c : cases) {
    Document d;
    Template(d);
    c.change(d);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.xlsx"));
    ASSERT_TRUE(OutKbSet(d, path));
    Document back;
    fixtures::MakeTemplateSchool(back);
    SCOPED_TRACE(c.message);
    ExpectRefused(back, path, QString::fromUtf8(c.message));
  }
}

// Small workbooks made by openpyxl: a base that imports, changed per case (a
// change's fourth element, when given, is the cell's number format); a path
// ending ".xls" gets the same cells written by xlwt.
const char* kMake = R"PY(
import sys, json, openpyxl
path, change = sys.argv[1], json.loads(sys.argv[2])
wb = openpyxl.Workbook()
task = wb.active; task.title = "课程任务"
per = wb.create_sheet("作息时间")
st = wb.create_sheet("系统设置")
for k, v in {"A1": "课表配置文件", "B1": "V2.0", "B2": "学校", "B3": "课表", "B4": 1, "B5": 2, "B6": 1, "B7": "正课|晚自习"}.items():
    st[k] = v
for p, name in enumerate(["第一节", "第二节", "晚自习"]):
    per.cell(2, p + 2, name)
    for d in range(1, 6):
        per.cell(d + 3, p + 2, "自动")
        per.cell(d + 12, p + 2, "晚自习" if p == 2 else "正课")
rows = [["张三", "高一", "1", "语文", "", 5, 0], ["", "高一", "1", "数学", "实验室", 4, 1], ["李四", "高一", "", "英语", "", 3, 0]]
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v != "": task.cell(r + 3, c + 1, v)
for sheet, cell, v, *form in change:
    if sheet == "-":
        del wb[cell]
    elif v is None:
        wb[sheet][cell].value = None
    else:
        wb[sheet][cell] = v
        if form: wb[sheet][cell].number_format = form[0]
if path.endswith(".xls"):
    import xlwt
    out = xlwt.Workbook(encoding="utf-8")
    for ws in wb.worksheets:
        s = out.add_sheet(ws.title)
        for row in ws.iter_rows():
            for c in row:
                if c.value is None: continue
                style = xlwt.easyxf(num_format_str=c.number_format)
                s.write(c.row - 1, c.column - 1, c.value, style)
    out.save(path)
else:
    wb.save(path)
)PY";

struct ImportCase {
  const char* name;
  const char* change;  // JSON list of [sheet, cell, value]; sheet "-" removes sheet `cell`
  ImportResult result;
  const char* message;  // what the prompt shows, "" for none
  const char* detail;
};
void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class ImportTable : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportTable, RefusedBeforeAnyChange) {
  const ImportCase& c = GetParam();
  test::App();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("in.xlsx"));
  QString out;
  ASSERT_TRUE(test::RunPython(QString::fromUtf8(kMake), {path, QString::fromUtf8(c.change)}, &out)) << out.toStdString();
  Document d;
  fixtures::MakeTemplateSchool(d);
  d.KbFileName = QStringLiteral("/trdata/3/1.XML");
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  const QStringList before = test::Dump(d);
  QString detail;
  EXPECT_EQ(InPutSet(d, path, nullptr, &detail), c.result);
  EXPECT_EQ(test::Dump(d), before);
  EXPECT_EQ(d.KbFileName, QStringLiteral("/trdata/3/1.XML"));
  if (*c.message) {
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].first, QString::fromUtf8(c.message));
  } else {
    EXPECT_TRUE(prompt.asked.empty());
  }
  EXPECT_EQ(detail, QString::fromUtf8(c.detail));
}

const ImportCase kRefused[] = {
    {"MarkerWrong", R"([["系统设置", "A1", "课表"]])", ImportResult::NotSettings, "这不是一个课表配置文件！", ""},
    {"VersionWrong", R"([["系统设置", "B1", "V3.0"]])", ImportResult::NotSettings, "这不是一个课表配置文件！", ""},
    {"SheetMissing", R"([["-", "作息时间", 0]])", ImportResult::Failed, "", "作息时间"},
    {"SettingsSheetMissing", R"([["-", "系统设置", 0]])", ImportResult::Failed, "", "系统设置"},
    {"WeeksNotANumber", R"([["系统设置", "B4", "两"]])", ImportResult::Failed, "", "系统设置!B4"},
    {"PeriodsPast16Bits", R"([["系统设置", "B5", 70000]])", ImportResult::Failed, "", "系统设置!B5"},
    {"CountNotANumber", R"([["课程任务", "G4", "x"]])", ImportResult::Failed, "", "课程任务!G4"},
    // A value the document cannot take is named with what is wrong with it, never
    // as a workbook that is no settings file.
    {"WeeksOutOfRange", R"([["系统设置", "B4", 5]])", ImportResult::Refused,
     "系统设置!B4：几周一个循环排课是 5，只能是 1 到 4 周，不能读入。", ""},
    {"WeeksOutOfRangeUnderADate", R"([["系统设置", "B4", 5, "yyyy-mm-dd"]])", ImportResult::Refused,
     "系统设置!B4：几周一个循环排课是 5，只能是 1 到 4 周，不能读入。", ""},
    {"CountBelowZeroUnderATime", R"([["课程任务", "G3", -1, "h:mm"]])", ImportResult::Refused,
     "课程任务!G3：课时数是 -1，课时数不能是负数，不能读入。", ""},
    {"WeeksZero", R"([["系统设置", "B4", null]])", ImportResult::Refused,
     "系统设置!B4：几周一个循环排课是 0，只能是 1 到 4 周，不能读入。", ""},
    // A fraction is quoted as typed, not as the whole number it rounds to.
    {"WeeksAFractionPastFour", R"([["系统设置", "B4", 4.6]])", ImportResult::Refused,
     "系统设置!B4：几周一个循环排课是 4.6，只能是 1 到 4 周，不能读入。", ""},
    {"CountANegativeFraction", R"([["课程任务", "G3", -0.6]])", ImportResult::Refused,
     "课程任务!G3：课时数是 -0.6，课时数不能是负数，不能读入。", ""},
    {"MorningBelowZero", R"([["系统设置", "B5", -1]])", ImportResult::Refused,
     "系统设置!B5：上午节数是 -1，节数不能小于 0，不能读入。", ""},
    {"AfternoonBelowZero", R"([["系统设置", "B5", 9], ["系统设置", "B6", -3]])", ImportResult::Refused,
     "系统设置!B6：下午节数是 -3，节数不能小于 0，不能读入。", ""},
    {"TooFewPeriods", R"([["系统设置", "B5", 1], ["系统设置", "B6", 0]])", ImportResult::Refused,
     "系统设置!B5、B6：上午节数和下午节数加起来每天 1 节，每天只能有 2 到 30 节，不能读入。", ""},
    {"TooManyPeriods", R"([["系统设置", "B5", 20], ["系统设置", "B6", 11]])", ImportResult::Refused,
     "系统设置!B5、B6：上午节数和下午节数加起来每天 31 节，每天只能有 2 到 30 节，不能读入。", ""},
    {"KindsEmpty", R"([["系统设置", "B7", null]])", ImportResult::Refused,
     "系统设置!B7：没有课的类型，第一个课的类型应是“正课”，不能读入。", ""},
    {"KindsWithAnEmptyName", R"([["系统设置", "B7", "正课||晚自习"]])", ImportResult::Refused,
     "系统设置!B7：课的类型中有空的名字，不能读入。", ""},
    {"KindsEndingInBar", R"([["系统设置", "B7", "正课|晚自习|"]])", ImportResult::Refused,
     "系统设置!B7：课的类型中有空的名字，不能读入。", ""},
    {"KindsWithABlankName", R"([["系统设置", "B7", "正课|晚自习|\u3000"]])", ImportResult::Refused,
     "系统设置!B7：课的类型中有空的名字，不能读入。", ""},
    // The kind cells find a kind by its first place in B7.
    {"KindsWithARepeat", R"([["系统设置", "B7", "正课|早自习|晚自习|早自习"]])", ImportResult::Refused,
     "系统设置!B7：课的类型中有重复的名字“早自习”，不能读入。", ""},
    {"KindsRepeatingTheRegular", R"([["系统设置", "B7", "正课|早自习|晚自习|正课"]])", ImportResult::Refused,
     "系统设置!B7：课的类型中有重复的名字“正课”，不能读入。", ""},
    {"KindsNotStartingRegular", R"([["系统设置", "B7", "晚自习|正课"]])", ImportResult::Refused,
     "系统设置!B7：第一个课的类型“晚自习”不是“正课”，不能读入。", ""},
    {"KindNameUnknown", R"([["作息时间", "C14", "午休"]])", ImportResult::Refused,
     "作息时间!C14：课的类型“午休”不是系统设置!B7中的课的类型，不能读入。", ""},
    {"CountBelowZero", R"([["课程任务", "F3", -2]])", ImportResult::Refused,
     "课程任务!F3：课时数是 -2，课时数不能是负数，不能读入。", ""},
    // A name holding a list separator would come back from a saved document as two.
    {"SubjectWithBar", R"([["课程任务", "D3", "语|文"]])", ImportResult::Refused,
     "课程任务!D3：名字“语|文”中有“|”，名字中不能有“,”或“|”，不能读入。", ""},
    {"ClassWithComma", R"([["课程任务", "C4", "1,2"]])", ImportResult::Refused,
     "课程任务!C4：名字“1,2”中有“,”，名字中不能有“,”或“|”，不能读入。", ""},
    {"PeriodWithComma", R"([["作息时间", "B2", "第一,节"]])", ImportResult::Refused,
     "作息时间!B2：名字“第一,节”中有“,”，名字中不能有“,”或“|”，不能读入。", ""},
    {"PresetWithComma", R"([["作息时间", "C5", "语,文"]])", ImportResult::Refused,
     "作息时间!C5：名字“语,文”中有“,”，名字中不能有“,”或“|”，不能读入。", ""},
    // Two different texts that the import would store as one grade or class.
    {"GradeWithALeadingSpace", R"([["课程任务", "B4", " 高一"]])", ImportResult::Refused,
     "课程任务!B3的年级名“高一”和课程任务!B4的年级名“ 高一”不同，读入后却是同一个年级“高一级”，不能读入。", ""},
    {"GradeWithItsSuffix", R"([["课程任务", "B5", "高一级"]])", ImportResult::Refused,
     "课程任务!B3的年级名“高一”和课程任务!B5的年级名“高一级”不同，读入后却是同一个年级“高一级”，不能读入。", ""},
    {"ClassWithATrailingSpace", R"([["课程任务", "C4", "1 "]])", ImportResult::Refused,
     "课程任务!C3的班名“1”和课程任务!C4的班名“1 ”不同，读入后却是高一级的同一个班“1班”，不能读入。", ""},
    {"ClassWithItsSuffix", R"([["课程任务", "C5", "1班"]])", ImportResult::Refused,
     "课程任务!C3的班名“1”和课程任务!C5的班名“1班”不同，读入后却是高一级的同一个班“1班”，不能读入。", ""},
    // 高一级 + 2级班 and 高一级2级 + 班: the import finds a class by grade and class name joined.
    {"ClassesOfTwoGradesJoinedAlike", R"([["课程任务", "C3", "2级班"], ["课程任务", "B4", "高一级2"], ["课程任务", "C4", "班"]])",
     ImportResult::Refused,
     "课程任务!C3的班名“2级班”（年级“高一级”）和课程任务!C4的班名“班”（年级“高一级2级”）不同，"
     "读入后却是同一个班“高一级2级班”，不能读入。",
     ""},
    // A lesson kind holding a separator: B7 joins the kinds by "|", a saved document by ",".
    {"KindWithBarInAKindCell", R"([["系统设置", "B7", "正课|晚|自习"], ["作息时间", "D13", "晚|自习"]])",
     ImportResult::Refused, "作息时间!D13：课的类型“晚|自习”中有“|”，课的类型中不能有“,”或“|”，不能读入。", ""},
    {"KindWithBarOfNoSlotInACountHeading",
     R"([["系统设置", "B7", "正课|晚自习|早|自习"], ["课程任务", "F2", "正课"], ["课程任务", "G2", "晚自习"],
         ["课程任务", "H2", "早|自习"]])",
     ImportResult::Refused, "课程任务!H2：课的类型“早|自习”中有“|”，课的类型中不能有“,”或“|”，不能读入。", ""},
    {"KindWithComma", R"([["系统设置", "B7", "正课|晚自习,补课"]])", ImportResult::Refused,
     "系统设置!B7：课的类型“晚自习,补课”中有“,”，课的类型中不能有“,”或“|”，不能读入。", ""},
    {"KindCellWithComma", R"([["作息时间", "C15", "正课,晚自习"]])", ImportResult::Refused,
     "作息时间!C15：课的类型“正课,晚自习”中有“,”，课的类型中不能有“,”或“|”，不能读入。", ""},
    // "_xHHHH_" escapes decode to characters no saved document can carry.
    {"SubjectWithControlCharacter", R"([["课程任务", "D3", "语_x001D_文"]])", ImportResult::Refused,
     "课程任务!D3：文字中有不能保存的字符，不能读入。", ""},
    {"SchoolNameWithNonCharacter", R"([["系统设置", "B2", "学校_xFFFF_"]])", ImportResult::Refused,
     "系统设置!B2：文字中有不能保存的字符，不能读入。", ""},
    {"PresetWithControlCharacter", R"([["作息时间", "C4", "_x0001_"]])", ImportResult::Refused,
     "作息时间!C4：文字中有不能保存的字符，不能读入。", ""},
    {"KindsWithControlCharacter", R"([["系统设置", "B7", "正课|晚_x0008_自习"]])", ImportResult::Refused,
     "系统设置!B7：文字中有不能保存的字符，不能读入。", ""},
    {"ErrorValue", R"([["课程任务", "G4", "#DIV/0!"]])", ImportResult::Refused, "课程任务!G4：单元格的值是错误值，不能读入。", ""},
    {"FormulaWithoutStoredResult", R"([["课程任务", "F3", "=2+3"]])", ImportResult::Refused,
     "课程任务!F3：公式没有存下结果，不能读入。", ""},
};
INSTANTIATE_TEST_SUITE_P(Malformed, ImportTable, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<ImportCase>& i) { return std::string(i.param.name); });

// kMake's base saved as .xls by another spreadsheet program with values as
// formulas (课程任务!F3 =2+3 and D4 ="数"&"学", 系统设置!B5 =1+1) imports as the
// base does: each formula gives its stored result. With an error value in
// 课程任务!G4 (=1/0), in an .xls or an .xlsx, the import is refused, naming the
// cell.
TEST(SettingsImport, AnXlsReadsItsFormulasStoredResults) {
  test::App();
  QTemporaryDir dir;
  const QString base = dir.filePath(QStringLiteral("base.xlsx"));
  QString out;
  ASSERT_TRUE(test::RunPython(QString::fromUtf8(kMake), {base, QStringLiteral("[]")}, &out)) << out.toStdString();
  Document plain, formulas;
  fixtures::MakeTemplateSchool(plain);
  fixtures::MakeTemplateSchool(formulas);
  ASSERT_EQ(InPutSet(plain, base), ImportResult::Imported);
  QString detail;
  ASSERT_EQ(InPutSet(formulas, QStringLiteral(KB_TEST_DATA "/settings_formulas.xls"), nullptr, &detail),
            ImportResult::Imported)
      << detail.toStdString();
  EXPECT_EQ(test::Dump(formulas), test::Dump(plain));

  for (const char* name : {"settings_formula_error.xls", "settings_formula_error.xlsx"}) {
    Document d;
    fixtures::MakeTemplateSchool(d);
    SCOPED_TRACE(name);
    ExpectRefused(d, QStringLiteral(KB_TEST_DATA "/") + QString::fromLatin1(name),
                  QStringLiteral("课程任务!G4：公式的结果是错误值，不能读入。"));
  }
}

TEST(SettingsImport, UnreadableFilesChangeNothing) {
  test::App();
  QTemporaryDir dir;
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  const QStringList before = test::Dump(d);
  // Nothing there, or what is no regular file: never opened, so a fifo no one
  // writes to is answered at once.
  const QString fifo = dir.filePath(QStringLiteral("fifo.xlsx")), folder = dir.filePath(QStringLiteral("folder.xlsx"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx")));
  const std::pair<const char*, QString> nothing[] = {{"missing", dir.filePath(QStringLiteral("none.xlsx"))},
                                                     {"fifo", fifo},
                                                     {"folder", folder},
                                                     {"device", QStringLiteral("/dev/null")}};
  for (const auto& [name, path] : nothing) {
    SCOPED_TRACE(name);
    prompt.asked.clear();
    const test::Watchdog watchdog(std::string("the settings import of a ") + name);
    EXPECT_EQ(InPutSet(d, path), ImportResult::NoFile);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].first, QStringLiteral("没有找到文件!"));
  }
  for (const char* content : {"", "just text", "PK\x03\x04 broken"}) {
    const QString path = dir.filePath(QStringLiteral("bad.xlsx"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    EXPECT_EQ(InPutSet(d, path), ImportResult::Failed) << content;
  }
  EXPECT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(test::Dump(d), before);
}

// A workbook the user may not reach, in a folder they may not enter, is named
// as not permitted, not as missing; the document stays.
TEST(SettingsImport, AFolderTheUserMayNotEnterIsNamed) {
  test::App();
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("closed"));
  const QString path = folder + QStringLiteral("/settings_dates.xlsx");
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KB_TEST_DATA "/settings_dates.xlsx"), path));
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0644), 0);
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  const QStringList before = test::Dump(d);
  QString detail;
  ImportResult r;
  {
    const test::AsOrdinaryUser user;
    r = InPutSet(d, path, nullptr, &detail);
  }
  EXPECT_EQ(r, ImportResult::Failed);
  EXPECT_EQ(detail, QStringLiteral("这个文件不能作为工作簿读取：没有读取这个文件的权限。"));
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_EQ(test::Dump(d), before);
}

// No descriptor left to open the workbook, or to start the .xls reader, is
// named in the failure's detail; the document stays.
TEST(SettingsImport, ALackOfDescriptorsIsNamed) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  const QStringList before = test::Dump(d);
  const QString head = QStringLiteral("这个文件不能作为工作簿读取：");
  const struct {
    const char* file;
    int left;
    QString detail;
  } cases[] = {
      {"settings_dates.xlsx", 0, head + QStringLiteral("这个文件打不开：程序同时打开的文件太多（已到允许的数目）。")},
      {"settings_dates.xls", 1, head + QStringLiteral("读取 .xls 文件的程序无法启动：程序同时打开的文件太多（已到允许的数目）。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    QString detail;
    ImportResult r;
    {
      const test::DescriptorsLeft few(c.left);
      r = InPutSet(d, QStringLiteral(KB_TEST_DATA "/") + QString::fromLatin1(c.file), nullptr, &detail);
    }
    EXPECT_EQ(r, ImportResult::Failed);
    EXPECT_EQ(detail, c.detail);
  }
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_EQ(test::Dump(d), before);
}

// Imports the small workbook with change over the template school.
ImportResult ImportChanged(Document& d, const char* change, PrintPresenter* presenter = nullptr) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("in.xlsx"));
  QString out;
  EXPECT_TRUE(test::RunPython(QString::fromUtf8(kMake), {path, QString::fromUtf8(change)}, &out)) << out.toStdString();
  return InPutSet(d, path, presenter);
}

// A number under a date or a time format is read as its number wherever the
// import reads a number, from an .xlsx and an .xls; a period's name typed as a
// time reads as its time text.
struct FormattedCase {
  const char* name;
  const char* change;
  bool (*read)(const Document&);
};
void PrintTo(const FormattedCase& c, std::ostream* os) { *os << c.name; }

const FormattedCase kFormatted[] = {
    {"WeeksUnderADate", R"([["系统设置", "B4", 2, "yyyy-mm-dd"]])", [](const Document& d) { return d.WeekNum == 2; }},
    {"PeriodsUnderATimeAndADate", R"([["系统设置", "B5", 2, "h:mm:ss"], ["系统设置", "B6", 1, "yyyy-mm-dd"]])",
     [](const Document& d) { return d.DayKs == 3 && d.Ks.size() == 3u; }},
    {"CountUnderHMm", R"([["课程任务", "F3", 6, "h:mm"], ["课程任务", "G4", 2, "[h]:mm"]])", [](const Document& d) {
       const int yw = FindBanKm(d, 0, QStringLiteral("语文")), sx = FindBanKm(d, 0, QStringLiteral("数学"));
       return yw >= 0 && sx >= 0 && d.Ban[0].Kms[static_cast<size_t>(yw)].XZ[0].Ks == 6 &&
              d.Ban[0].Kms[static_cast<size_t>(sx)].XZ[1].Ks == 2;
     }},
    {"PeriodNameTypedAsATime", R"([["作息时间", "B2", 0.3333333333333333, "hh:mm"]])",
     [](const Document& d) { return d.Ks[0].Name == QStringLiteral("08:00:00"); }},
};

class FormattedImport : public ::testing::TestWithParam<std::tuple<FormattedCase, const char*>> {};

TEST_P(FormattedImport, ReadsTheNumbers) {
  const auto& [c, suffix] = GetParam();
  test::App();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("in.") + QString::fromLatin1(suffix));
  QString out;
  ASSERT_TRUE(test::RunPython(QString::fromUtf8(kMake), {path, QString::fromUtf8(c.change)}, &out)) << out.toStdString();
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  QString detail;
  ASSERT_EQ(InPutSet(d, path, nullptr, &detail), ImportResult::Imported) << detail.toStdString();
  EXPECT_TRUE(c.read(d));
  EXPECT_TRUE(prompt.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, FormattedImport,
                         ::testing::Combine(::testing::ValuesIn(kFormatted), ::testing::Values("xls", "xlsx")),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param);
                         });

// The workbook of every change of the table above at once (kMake), and
// LibreOffice's .xls of it: each imports to the same document, every number
// read.
TEST(SettingsImport, FormattedNumbersReadAlikeFromLibreOfficesXls) {
  test::App();
  Document fromXlsx, fromXls;
  fixtures::MakeTemplateSchool(fromXlsx);
  fixtures::MakeTemplateSchool(fromXls);
  QString detail;
  ASSERT_EQ(InPutSet(fromXlsx, QStringLiteral(KB_TEST_DATA "/settings_dates.xlsx"), nullptr, &detail),
            ImportResult::Imported)
      << detail.toStdString();
  ASSERT_EQ(InPutSet(fromXls, QStringLiteral(KB_TEST_DATA "/settings_dates.xls"), nullptr, &detail),
            ImportResult::Imported)
      << detail.toStdString();
  EXPECT_EQ(test::Dump(fromXls), test::Dump(fromXlsx));
  for (const FormattedCase& c : kFormatted) EXPECT_TRUE(c.read(fromXls)) << c.name;
}

// Every number in the workbooks' XML written with a comma, one a line, and
// openpyxl's load of each, which refuses such numbers.
const char* kCommaNumbers = R"PY(
import re, sys, zipfile, openpyxl
bad = []
for path in sys.argv[1:]:
    z = zipfile.ZipFile(path)
    for name in z.namelist():
        if name.endswith(".xml"):
            text = z.read(name).decode("utf-8")
            bad += [name + ": " + m.group(0) for m in re.finditer(r'="-?[0-9]+,[0-9]+"|<v>-?[0-9]+,[0-9]+</v>', text)]
    openpyxl.load_workbook(path)
if bad:
    sys.exit("\n".join(bad[:10]))
)PY";

// What comes out wrong in a program started under `comma`, a decimal-comma
// locale; "" when nothing does.
QString UnderACommaLocale(const std::string& comma) {
  // Set as the user's environment sets it, before the application object,
  // which takes the C library's locale from it, is made.
  qputenv("LC_ALL", QByteArray::fromStdString(comma));
  test::App();
  QString wrong;
  if (std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C") != 0) wrong += QStringLiteral("numbers follow the locale\n");
  Document d;
  Template(d);
  QTemporaryDir dir;
  const QString settings = dir.filePath(QStringLiteral("set.xlsx")), printout = dir.filePath(QStringLiteral("print.xlsx"));
  QString out;
  if (!OutKbSet(d, settings, &out) || !sheet::WriteXlsx(test::Printout(d, {{0, 0, 0}}), printout, &out))
    wrong += out + u'\n';
  if (!test::RunPython(QString::fromUtf8(kCommaNumbers), {settings, printout}, &out)) wrong += out + u'\n';
  // A teacher and a class typed as 2.5 and 7.1, which spreadsheets keep as numbers.
  Document in;
  fixtures::MakeTemplateSchool(in);
  if (ImportChanged(in, R"([["课程任务", "A3", 2.5], ["课程任务", "C3", 7.1]])") != ImportResult::Imported)
    return wrong + QStringLiteral("not imported");
  QStringList names;
  for (const TeaRec& t : in.Tea) names << t.Name;
  for (const BanRec& b : in.Ban) names << BanKey(b);
  if (!names.contains(QStringLiteral("2.5")) || !names.contains(QStringLiteral("高一级7.1班")))
    wrong += names.join(u' ');
  return wrong;
}

// The user's locale writes "0,7": workbooks written and read by the program
// keep the decimal point all the same.
TEST(SettingsWorkbook, NumbersKeepTheirPointUnderADecimalCommaLocale) {
  const std::string comma = test::DecimalCommaLocale();
  if (comma.empty()) GTEST_SKIP() << "no decimal-comma locale installed (scripts/deps.sh makes de_DE.UTF-8)";
  // A program of its own: the application object is made once a process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const QString wrong = UnderACommaLocale(comma);
        std::fputs(wrong.toUtf8().constData(), stderr);
        std::_Exit(wrong.isEmpty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// What an import accepts can be saved and opened again: it has the shape a
// stored document has, and the writer takes every text.
void ExpectStorable(const Document& d) {
  QString why;
  EXPECT_TRUE(FitsShape(d, &why)) << why.toStdString();
  QByteArray xml;
  DocumentWriter writer;
  EXPECT_TRUE(writer.write(d, &xml)) << writer.errorString().toStdString();
}

// Texts the import keeps as they are stay apart: teachers differing by a space,
// and one class name in two grades. Rows repeating a grade and class add them once.
TEST(SettingsImport, DistinctNamesStayApart) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  ASSERT_EQ(ImportChanged(d, R"([["课程任务", "A5", " 张三"], ["课程任务", "B5", "高二"], ["课程任务", "C5", "1"]])"),
            ImportResult::Imported);
  QStringList teas, classes;
  for (const TeaRec& t : d.Tea) teas << t.Name;
  for (const BanRec& b : d.Ban) classes << BanKey(b);
  EXPECT_EQ(teas, (QStringList{"张三", " 张三"}));
  EXPECT_EQ(classes, (QStringList{"高一级1班", "高二级1班"}));
  EXPECT_EQ(d.Ban[0].Kms.size(), 2u);
}

TEST(SettingsImport, WithoutTaskRowsTheDocumentHasTheStoredShape) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  ASSERT_EQ(ImportChanged(d, R"([["课程任务", "A3", null], ["课程任务", "B3", null]])"), ImportResult::Imported);
  // The reset's placeholder class and teacher get a cell per slot (3 periods, 1 week).
  ASSERT_EQ(d.Ban.size(), 1u);
  EXPECT_EQ(d.Ban[0].Kb.size(), 21u);
  ASSERT_EQ(d.Tea.size(), 1u);
  EXPECT_EQ(d.Tea[0].Kb, std::vector<int>(21, -1));
  ExpectStorable(d);
  ASSERT_EQ(ImportChanged(d, "[]"), ImportResult::Imported);
  ExpectStorable(d);
}

// A room cell of blanks names no room, as an empty one does: the entry keeps
// the class's own room and no room is added.
TEST(SettingsImport, ABlankRoomCellIsNoRoom) {
  test::App();
  const struct {
    const char* name;
    const char* change;
  } cases[] = {
      {"space", R"([["课程任务", "E4", " "]])"},
      {"full-width space", R"([["课程任务", "E4", "\u3000"]])"},
      {"tab and spaces", R"([["课程任务", "E4", " \t\u3000 "]])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    fixtures::MakeTemplateSchool(d);
    test::ScriptedPrompt prompt;
    d.Asker = &prompt;
    ASSERT_EQ(ImportChanged(d, c.change), ImportResult::Imported);
    EXPECT_TRUE(prompt.asked.empty());
    const int sx = FindBanKm(d, 0, QStringLiteral("数学"));
    ASSERT_GE(sx, 0);
    EXPECT_EQ(d.Ban[0].Kms[static_cast<size_t>(sx)].Js, QString());
    for (const JsRec& j : d.Js) EXPECT_TRUE(j.Name.isEmpty()) << j.Name.toStdString();
    ExpectStorable(d);
  }
}

// Exports d and imports the workbook into `back`, which must take it with no message.
void Reimport(const Document& d, Document& back) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.xlsx"));
  QString error;
  ASSERT_TRUE(OutKbSet(d, path, &error)) << error.toStdString();
  fixtures::MakeTemplateSchool(back);
  test::ScriptedPrompt prompt;
  back.Asker = &prompt;
  QString detail;
  ASSERT_EQ(InPutSet(back, path, nullptr, &detail), ImportResult::Imported) << detail.toStdString();
  EXPECT_TRUE(prompt.asked.empty());
  back.Asker = nullptr;
}

// A large school the store keeps: 100 classes of 30 subjects each, at 30
// periods, 7 days and 4 weeks (some 11 MB saved). Its export imports again,
// every class with its subjects and teachers.
TEST(SettingsImport, TheExportOfALargeSchoolImportsAgain) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchoolOfClasses(d, 100);
  for (size_t b = 0; b < d.Ban.size(); ++b) d.Ban[b].Name = QStringLiteral("%1班").arg(b + 1);
  for (int k = 0; k < 26; ++k) {
    const QString km = QStringLiteral("科目%1").arg(k);
    AddGp(d, km, QString(), 0, true);
    for (int b = 0; b < 100; ++b) {
      const QString tea = QStringLiteral("教师%1-%2").arg(k).arg(b / 10);  // one a subject for ten classes
      AddTea(d, tea, QString());
      const int e = AddBanKm(d, b, km, QString());
      ASSERT_GE(e, 0);
      d.Ban[static_cast<size_t>(b)].Kms[static_cast<size_t>(e)].XZ[0].Ks = 1;
      SetBanKmTea(d, b, tea, km);
    }
  }
  CompleteToShape(d);
  const qint64 saved = SavedBytes(d);
  ASSERT_LE(saved, kStoreMaxBytes);
  ASSERT_GT(saved, qint64(8) << 20);
  Document back;
  Reimport(d, back);
  ASSERT_EQ(back.Ban.size(), 100u);
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    ASSERT_EQ(BanKey(back.Ban[b]), BanKey(d.Ban[b]));
    ASSERT_EQ(back.Ban[b].Kms.size(), 30u);
    for (size_t k = 0; k < 30; ++k) {
      EXPECT_EQ(back.Ban[b].Kms[k].Name, d.Ban[b].Kms[k].Name);
      EXPECT_EQ(back.Ban[b].Kms[k].Tea, d.Ban[b].Kms[k].Tea);
    }
  }
  EXPECT_EQ(back.Tea.size(), d.Tea.size());
}

// d exported and imported over the template school, which is then `back`.

// More task rows than a 16-bit count holds: 1200 classes of 28 subjects.
TEST(SettingsImport, AnExportOfMoreThan32767RowsImportsAgain) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  const BanRec first = d.Ban[0];
  d.Ban.resize(1200, first);
  for (size_t b = 0; b < d.Ban.size(); ++b) d.Ban[b].Name = QStringLiteral("%1班").arg(b + 1);
  for (int k = 0; k < 24; ++k) {
    const QString km = QStringLiteral("科目%1").arg(k);
    AddGp(d, km, QString(), 0, true);
    for (int b = 0; b < 1200; ++b) ASSERT_GE(AddBanKm(d, b, km, QString()), 0);
  }
  d.Ban.back().Kms.back().XZ[0].Ks = 3;  // the last task row, at row 33602
  CompleteToShape(d);
  ASSERT_LE(SavedBytes(d), kStoreMaxBytes);
  Document back;
  Reimport(d, back);
  ASSERT_EQ(back.Ban.size(), 1200u);
  EXPECT_EQ(back.Ban.back().Name, QStringLiteral("1200班"));
  ASSERT_EQ(back.Ban.back().Kms.size(), 28u);
  EXPECT_EQ(back.Ban.back().Kms.back().Name, QStringLiteral("科目23"));
  EXPECT_EQ(back.Ban.back().Kms.back().XZ[0].Ks, 3);
}

// Rows of a teacher alone add no subject entry, however many lesson kinds
// there are: they claim none.
TEST(SettingsImport, IdleTeachersClaimNoSubjectEntries) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  for (int k = static_cast<int>(d.KeXZ.size()); k < 1000; ++k) d.KeXZ << QStringLiteral("性质%1").arg(k);
  for (int t = 0; t < 20000; ++t) AddTea(d, QStringLiteral("师%1").arg(t), QString());
  CompleteToShape(d);
  ASSERT_LE(SavedBytes(d), kStoreMaxBytes);
  Document back;
  Reimport(d, back);
  EXPECT_EQ(back.KeXZ.size(), 1000);
  EXPECT_EQ(back.Tea.size(), d.Tea.size());
  EXPECT_EQ(back.Tea.back().Name, QStringLiteral("师19999"));
}

// A text the workbook cannot hold whole is not exported: written cut, two
// names differing only past the cut would come back as one. Up to the cell's
// limit, a name comes back whole.
TEST(SettingsExport, ANameTheWorkbookCannotHoldWholeIsNotExported) {
  test::App();
  const QString full = QStringLiteral("名").repeated(32767);
  const struct {
    const char* name;
    QString teacher;
    const char* cell;  // "" when it exports
  } cases[] = {
      {"AtTheLimit", full, ""},
      {"PastTheLimit", full + QStringLiteral("x"), "课程任务!A3"},
      {"AnEscapeTakingItPastTheLimit", full.left(32760) + QStringLiteral("_x0041_"), "课程任务!A3"},
      {"AtTheLimitWithACrLf", full.left(32765) + QStringLiteral("\r\n"), ""},
      {"ACrLfTakingItPastTheLimit", full.left(32766) + QStringLiteral("\r\n"), "课程任务!A3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    Template(d);
    ASSERT_GE(RenameTea(d, d.Tea[0].Name, c.teacher), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.xlsx"));
    QString error;
    const bool written = OutKbSet(d, path, &error);
    if (*c.cell) {
      EXPECT_FALSE(written);
      EXPECT_FALSE(QFile::exists(path));
      EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.cell) + QStringLiteral("的内容超出了"))) << error.toStdString();
      continue;
    }
    ASSERT_TRUE(written) << error.toStdString();
    Document back;
    fixtures::MakeTemplateSchool(back);
    test::ScriptedPrompt prompt;
    back.Asker = &prompt;
    ASSERT_EQ(InPutSet(back, path), ImportResult::Imported);
    EXPECT_EQ(back.Tea[0].Name, c.teacher);
  }
  // Kinds joined past a cell's limit in 系统设置!B7.
  Document d;
  Template(d);
  for (int k = 1; k < 5000; ++k) d.KeXZ << QStringLiteral("性质%1").arg(k);
  CompleteToShape(d);
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(OutKbSet(d, dir.filePath(QStringLiteral("set.xlsx")), &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("系统设置!B7"))) << error.toStdString();
}

// Names holding what a spreadsheet reads specially come back from the export
// as they were: an escape "_xHHHH_" (which a reader decodes), a carriage
// return (which a cell's line break would take), a formula, a leading quote,
// a long name. Each is a teacher, a subject, a room, a period,
// a preset, a class and the school's and timetable's names at once.
TEST(SettingsImport, NamesComeBackFromTheExportAsTheyWere) {
  test::App();
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"escape", QStringLiteral("_x0041_")},
      {"escape of a control character", QStringLiteral("B_x0007_")},
      {"escaped escape", QStringLiteral("_x005F_x0043_")},
      {"carriage return", QStringLiteral("甲\r乙")},
      {"CR LF", QStringLiteral("丙\r\n丁")},
      {"line feed", QStringLiteral("戊\n己")},
      {"an escape's digits before a CR", QStringLiteral("_x0041\r庚")},
      {"formula", QStringLiteral("=1+1")},
      {"leading quote", QStringLiteral("'x")},
      {"300 characters", QStringLiteral("课").repeated(299) + QStringLiteral("_x0041_").left(1)},
      {"leading byte-order mark", QChar(0xFEFF) + QStringLiteral("甲")},
      {"byte-order mark alone", QString(QChar(0xFEFF))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    Template(d);
    const QString& n = c.text;
    d.SchoolName = n;
    d.KbName = n;
    ASSERT_GE(RenameTea(d, d.Tea[0].Name, n), 0);
    ASSERT_GE(RenameJs(d, QStringLiteral("微机室"), n), 0);
    ASSERT_GE(RenameBan(d, 0, n), 0);
    ASSERT_GE(AddGp(d, n, QString(), 0, true), 0);
    for (BanRec& b : d.Ban) b.Kms[0].Name = n;  // 语文, taught by the teacher renamed
    d.Ks[1].Name = n;
    d.YsKb[static_cast<size_t>(MakeNjs(d, 1, 1, 0))] = n;
    Document back;
    Reimport(d, back);
    EXPECT_EQ(back.SchoolName, n);
    EXPECT_EQ(back.KbName, n);
    EXPECT_EQ(back.Tea[0].Name, n);
    EXPECT_EQ(back.Ks[1].Name, n);
    EXPECT_EQ(back.YsKb[static_cast<size_t>(MakeNjs(back, 1, 1, 0))], n);
    ASSERT_EQ(back.Ban.size(), 2u);
    EXPECT_EQ(back.Ban[0].Name, n + QStringLiteral("班"));
    for (const BanRec& b : {back.Ban[0], back.Ban[1]}) {
      EXPECT_EQ(b.Kms[0].Name, n);
      EXPECT_EQ(b.Kms[0].Tea, n);
      EXPECT_EQ(b.Kms[3].Js, n);
    }
    EXPECT_GE(FindJs(back, n), 0);
    ExpectStorable(back);
  }
}

// The cells of an .xlsx written again in the old format by xlwt, as another
// spreadsheet program would save the workbook.
const char kAsXls[] = R"PY(
import sys, openpyxl, xlwt
book = openpyxl.load_workbook(sys.argv[1])
out = xlwt.Workbook(encoding="utf-8")
for ws in book.worksheets:
    s = out.add_sheet(ws.title)
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None: s.write(c.row - 1, c.column - 1, c.value)
out.save(sys.argv[2])
)PY";

// A teacher named with U+FEFF before another teacher's name, and one named
// with that character alone: the export imports back with every teacher, each
// with its own lessons, from the .xlsx and from its cells saved as an .xls.
TEST(SettingsImport, TeachersNamedWithAByteOrderMarkComeBackApart) {
  test::App();
  const QString mark(QChar(0xFEFF));
  Document d;
  Template(d);
  ASSERT_GE(RenameTea(d, d.Tea[1].Name, mark + d.Tea[0].Name), 0);
  ASSERT_GE(RenameTea(d, d.Tea[2].Name, mark), 0);
  QStringList teas;
  for (const TeaRec& t : d.Tea) teas << t.Name;
  QTemporaryDir dir;
  const QString xlsx = dir.filePath(QStringLiteral("set.xlsx")), xls = dir.filePath(QStringLiteral("set.xls"));
  QString error;
  ASSERT_TRUE(OutKbSet(d, xlsx, &error)) << error.toStdString();
  ASSERT_TRUE(test::RunPython(QString::fromUtf8(kAsXls), {xlsx, xls}, &error)) << error.toStdString();
  for (const QString& path : {xlsx, xls}) {
    SCOPED_TRACE(path.toStdString());
    Document back;
    fixtures::MakeTemplateSchool(back);
    test::ScriptedPrompt prompt;
    back.Asker = &prompt;
    QString detail;
    ASSERT_EQ(InPutSet(back, path, nullptr, &detail), ImportResult::Imported) << detail.toStdString();
    EXPECT_TRUE(prompt.asked.empty());
    QStringList backTeas;
    for (const TeaRec& t : back.Tea) backTeas << t.Name;
    EXPECT_EQ(backTeas, teas);
    ASSERT_EQ(back.Ban.size(), d.Ban.size());
    for (size_t b = 0; b < d.Ban.size(); ++b) {
      ASSERT_EQ(back.Ban[b].Kms.size(), d.Ban[b].Kms.size());
      for (size_t k = 0; k < d.Ban[b].Kms.size(); ++k) EXPECT_EQ(back.Ban[b].Kms[k].Tea, d.Ban[b].Kms[k].Tea);
    }
    back.Asker = nullptr;
  }
}

// A presenter whose progress line throws at one text, as running out of
// memory would midway.
class ThrowingPresenter final : public PrintPresenter {
 public:
  explicit ThrowingPresenter(QString at) : at_(std::move(at)) {}
  void Begin(const QString&) override {}
  void Show(const QString& text) override {
    if (text == at_) throw std::bad_alloc();
  }
  void Present(sheet::Workbook&) override {}
  void End() override { ++ended; }
  int ended = 0;

 private:
  QString at_;
};

TEST(SettingsImport, AnExceptionMidwayLeavesTheHeldDocument) {
  test::App();
  Document d;
  Template(d);
  d.KbFileName = QStringLiteral("/trdata/3/1.XML");
  d.history().Clear();
  d.history().Add(0, 0, QStringLiteral("x"), QString());
  const QStringList before = test::DumpAll(d);
  QByteArray saved;
  ASSERT_TRUE(DocumentWriter().write(d, &saved));
  ThrowingPresenter presenter(QStringLiteral("正在导入李四..."));  // the last task row
  EXPECT_THROW(ImportChanged(d, "[]", &presenter), std::bad_alloc);
  EXPECT_EQ(presenter.ended, 1);
  EXPECT_EQ(test::DumpAll(d), before);
  QByteArray after;
  ASSERT_TRUE(DocumentWriter().write(d, &after));
  EXPECT_EQ(after, saved);
}

TEST(SettingsImport, TaskRowsOfASmallWorkbook) {
  test::App();
  // A second row for 高一1班 语文 (new counts, another teacher, a room), a
  // teacher row, a blank row, and a row after it that is never read.
  const char* change = R"([["课程任务", "A6", "王五"], ["课程任务", "B6", "高一"], ["课程任务", "C6", "1"], ["课程任务", "D6", "语文"],
                           ["课程任务", "E6", "礼堂"], ["课程任务", "F6", 6], ["课程任务", "A7", "赵六"],
                           ["课程任务", "A9", "钱七"], ["课程任务", "B9", "高二"],
                           ["作息时间", "B3", "语文"], ["作息时间", "C13", null]])";
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  ASSERT_EQ(ImportChanged(d, change), ImportResult::Imported);
  // "高一" became "高一级" and keeps its class (the stored name reaches AddBan).
  ASSERT_EQ(d.Lj.size(), 1u);
  EXPECT_EQ(d.Lj[0].Name, QStringLiteral("高一级"));
  ASSERT_EQ(d.Ban.size(), 1u);
  EXPECT_EQ(BanKey(d.Ban[0]), QStringLiteral("高一级1班"));
  const BanRec& b = d.Ban[0];
  const int yw = FindBanKm(d, 0, QStringLiteral("语文"));
  const int sx = FindBanKm(d, 0, QStringLiteral("数学"));
  ASSERT_GE(yw, 0);
  ASSERT_GE(sx, 0);
  EXPECT_EQ(b.Kms[static_cast<size_t>(yw)].Tea, QStringLiteral("张三"));
  EXPECT_EQ(b.Kms[static_cast<size_t>(yw)].Js, QString());
  EXPECT_EQ(b.Kms[static_cast<size_t>(yw)].XZ[0].Ks, 6);
  EXPECT_EQ(b.Kms[static_cast<size_t>(sx)].Tea, QString());  // no teacher, none added
  EXPECT_EQ(b.Kms[static_cast<size_t>(sx)].Js, QStringLiteral("实验室"));
  EXPECT_EQ(b.Kms[static_cast<size_t>(sx)].XZ[1].Ks, 1);
  EXPECT_EQ(FindBanKm(d, 0, QStringLiteral("英语")), -1);  // its class cell was empty
  EXPECT_GE(FindGp(d, QStringLiteral("英语")), 0);
  QStringList teas;
  for (const TeaRec& t : d.Tea) teas << t.Name;
  EXPECT_EQ(teas, (QStringList{"张三", "李四", "王五", "赵六"}));
  EXPECT_EQ(FindLj(d, QStringLiteral("高二级")), -1);
  EXPECT_GE(FindJs(d, QStringLiteral("礼堂")), 0);
  // Presets: Sunday's 第一节 names a subject, so the school days run Sunday to Friday.
  EXPECT_EQ(d.StartWeekDay, 0);
  EXPECT_EQ(d.WeekDays, 6);
  EXPECT_EQ(d.YsKb[0], QStringLiteral("语文"));
  // An empty Monday kind cell is the regular lesson.
  EXPECT_EQ(d.Ks[1].XZ, 0);
  EXPECT_EQ(d.Ks[2].XZ, 1);
  EXPECT_EQ(d.Ks[2].Type, 1);
  EXPECT_TRUE(prompt.asked.empty());
  ExpectStorable(d);
}

// Later rows find the records earlier rows added by the same texts (stored
// with "级" and "班" appended), and a class is found within its grade only.
TEST(SettingsImport, RowsFindTheRecordsEarlierRowsAdded) {
  test::App();
  const char* change = R"([["课程任务", "A6", "张三"], ["课程任务", "B6", "高一"], ["课程任务", "C6", "1"],
                           ["课程任务", "D6", "语文"], ["课程任务", "F6", 7],
                           ["课程任务", "A7", "李四"], ["课程任务", "B7", "高二"], ["课程任务", "C7", "1"],
                           ["课程任务", "D7", "语文"], ["课程任务", "E7", "礼堂"], ["课程任务", "F7", 2],
                           ["课程任务", "A8", "王五"], ["课程任务", "B8", "高二"], ["课程任务", "C8", "1"],
                           ["课程任务", "D8", "物理"], ["课程任务", "E8", "礼堂"], ["课程任务", "F8", 3]])";
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  ASSERT_EQ(ImportChanged(d, change), ImportResult::Imported);
  QStringList grades, classes, teas, rooms;
  for (const LjRec& g : d.Lj) grades << g.Name;
  for (const BanRec& b : d.Ban) classes << BanKey(b);
  for (const TeaRec& t : d.Tea) teas << t.Name;
  for (const JsRec& j : d.Js) rooms << j.Name;
  EXPECT_EQ(grades, (QStringList{"高一级", "高二级"}));
  EXPECT_EQ(classes, (QStringList{"高一级1班", "高二级1班"}));
  EXPECT_EQ(teas, (QStringList{"张三", "李四", "王五"}));
  EXPECT_EQ(rooms, (QStringList{"实验室", "礼堂"}));
  for (const char* km : {"语文", "物理"}) {
    int n = 0;
    for (const GpRec& g : d.Gp) n += g.Name == QString::fromUtf8(km);
    EXPECT_EQ(n, 1) << km;
  }
  ASSERT_EQ(d.Ban.size(), 2u);
  const BanRec& g1 = d.Ban[0];
  const BanRec& g2 = d.Ban[1];
  const int yw1 = FindBanKm(d, 0, QStringLiteral("语文"));
  const int yw2 = FindBanKm(d, 1, QStringLiteral("语文"));
  const int wl2 = FindBanKm(d, 1, QStringLiteral("物理"));
  ASSERT_GE(yw1, 0);
  ASSERT_GE(yw2, 0);
  ASSERT_GE(wl2, 0);
  EXPECT_EQ(g1.Kms[static_cast<size_t>(yw1)].Tea, QStringLiteral("张三"));
  EXPECT_EQ(g1.Kms[static_cast<size_t>(yw1)].XZ[0].Ks, 7);
  EXPECT_EQ(g2.Kms[static_cast<size_t>(yw2)].Tea, QStringLiteral("李四"));
  EXPECT_EQ(g2.Kms[static_cast<size_t>(yw2)].Js, QStringLiteral("礼堂"));
  EXPECT_EQ(g2.Kms[static_cast<size_t>(wl2)].Tea, QStringLiteral("王五"));
  EXPECT_EQ(g2.Kms[static_cast<size_t>(wl2)].XZ[0].Ks, 3);
  ExpectStorable(d);
}

}  // namespace
}  // namespace kb
