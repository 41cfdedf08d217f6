// The printout sheet: where each request's block lands, the request list's
// rules, and each kind's geometry and formats, on the template and small
// schools.
#include <gtest/gtest.h>

#include "fixtures/small_school.h"
#include "fixtures/template_school.h"
#include "model/grade_class_ops.h"
#include "printing/class_teacher_block.h"
#include "printing_support.h"

namespace kb {
namespace {

using namespace sheet;
using test::MergeTexts;
using test::Printout;
using test::Text;

// Builds the template school once, on first call, and hands the same Document to every test that
// only reads it; tests that change the school build their own Document instead, so this shared one
// stays as the fixture made it.
Document& TemplateSchool() {
  static Document d;
  static bool made = [] {
    fixtures::MakeTemplateSchool(d);
    // Titles begin with this name, e.g. "示例中学 一年级一班的课表", so the title checks below depend on it.
    d.SchoolName = QStringLiteral("示例中学");
    // Positions 5 and 6 of this string are '0', which gives the compact grade layout with
    // 2.75-wide columns (see WideLayoutWhenGradeTablesShowTeachersOrRooms).
    d.PrintOptStr = QStringLiteral("100100100100");
    return true;
  }();
  (void)made;
  return d;
}

// A new job holds one request with BJ -1. After Add(1, -1, 0) and then Add(0, 1, 0) the list still
// has that one request, now with xz 0. The next two Adds append in call order.
TEST(PrintList, AddFillsAnEmptyLastRequestAndKeepsTheOrder) {
  const Document& d = TemplateSchool();
  PrintKBClass job(d);
  ASSERT_EQ(job.PrintList.size(), 1u);
  EXPECT_EQ(job.PrintList[0].BJ, -1);
  job.Add(1, -1, 0);
  job.Add(0, 1, 0);
  ASSERT_EQ(job.PrintList.size(), 1u);
  EXPECT_EQ(job.PrintList[0].xz, 0);
  job.Add(3, 0, 0);
  job.Add(2, kWholeSchool, 0);
  ASSERT_EQ(job.PrintList.size(), 3u);
  EXPECT_EQ(job.PrintList[1].xz, 3);
  EXPECT_EQ(job.PrintList[2].BJ, kWholeSchool);
}

// Even with nothing to print, the single sheet still gets its page setup.
TEST(PrintList, WithoutRequestsTheSheetIsEmpty) {
  const Workbook wb = Printout(TemplateSchool(), {});
  ASSERT_EQ(wb.Count(), 1);
  EXPECT_EQ(wb.ActiveSheet()->UsedRows(), 0);
  EXPECT_EQ(wb.ActiveSheet()->Setup.PaperSize, 9);
  EXPECT_TRUE(wb.ActiveSheet()->Setup.CenterHorizontally);
}

// Where the titles of a request list land.
struct RowsCase {
  // Printed as the case's name in gtest output and used as the test name, so each must be a unique
  // identifier.
  const char* name;
  std::vector<PrintKbRec> requests;
  // The expected title text in column A at each listed row.
  std::vector<std::pair<int, const char16_t*>> titles;  // row, title
  // The last row the sheet uses once every request is written.
  int usedRows;
};
// Makes gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class BlockRows : public ::testing::TestWithParam<RowsCase> {};

// Worked example, ClassThenGrade: the class block ends at row 10. A grade block that follows puts
// its title three rows further on, at 13, just as a grade block at the top of the sheet puts its
// title at row 3. Its two class rows end at 13 + 4 = 17.
TEST_P(BlockRows, TitlesLandWhereTheBlocksBegin) {
  const RowsCase& c = GetParam();
  const Workbook wb = Printout(TemplateSchool(), c.requests);
  const Worksheet& ws = *wb.ActiveSheet();
  for (const auto& [row, title] : c.titles) EXPECT_EQ(Text(ws, row, 1), QString::fromUtf16(title)) << "row " << row;
  EXPECT_EQ(ws.UsedRows(), c.usedRows);
}

// Template school: class and teacher blocks are 8 rows (header and 7 periods).
const RowsCase kRows[] = {
    {"OneClass", {{0, 0, 0}}, {{2, u"示例中学 一年级一班的课表"}}, 10},
    {"TwoClasses", {{0, 0, 0}, {0, 1, 0}}, {{2, u"示例中学 一年级一班的课表"}, {12, u"示例中学 一年级二班的课表"}}, 20},
    {"ClassThenGrade", {{0, 0, 0}, {2, 0, 0}}, {{2, u"示例中学 一年级一班的课表"}, {13, u"示例中学一年级的总课表"}}, 17},
    {"GradeFirst", {{2, 0, 0}}, {{3, u"示例中学一年级的总课表"}}, 7},
    {"WholeSchool", {{2, kWholeSchool, 0}}, {{3, u"示例中学的全校总课表"}}, 7},
    {"TeacherRoomGroup", {{1, 0, 0}, {3, 0, 0}, {4, 0, 1}},
     {{2, u"Aldren 的课表"}, {12, u"微机室 的课表"}, {22, u"语文组 的课表"}}, 30},
    {"UnknownKindsAndEmptyRequestsMoveNothing", {{5, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 0}}, {{2, u"示例中学 一年级一班的课表"}}, 10},
    {"StaleIndexesAreSkipped", {{0, 7, 0}, {1, 40, 0}, {3, 3, 0}, {4, 99, 0}, {1, 1, 0}}, {{2, u"Besko 的课表"}}, 10},
};
// The lambda turns each case's name into the instantiated test's suffix.
INSTANTIATE_TEST_SUITE_P(Requests, BlockRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowsCase>& i) { return std::string(i.param.name); });

// Merges are A2:G2 for the title, A4:A7 for 上午 over 早自习 and the morning periods, and A8:A10 for 下午
// down to 晚自习.
TEST(ClassBlock, GeometryFormatsAndLabels) {
  const Workbook wb = Printout(TemplateSchool(), {{0, 0, 0}});
  const Worksheet& ws = *wb.ActiveSheet();
  // Title row 2, header 3, periods 4..10; Monday to Friday in C..G.
  EXPECT_EQ(MergeTexts(ws), (QStringList{"A2:G2", "A4:A7", "A8:A10"}));
  EXPECT_EQ(Text(ws, 3, 3), QStringLiteral("星期一"));
  EXPECT_EQ(Text(ws, 3, 7), QStringLiteral("星期五"));
  EXPECT_EQ(Text(ws, 3, 1), QString());
  EXPECT_EQ(Text(ws, 3, 2), QString());
  EXPECT_EQ(Text(ws, 4, 2), QStringLiteral("早自习"));
  EXPECT_EQ(Text(ws, 10, 2), QStringLiteral("晚自习"));
  EXPECT_EQ(Text(ws, 4, 1), QStringLiteral("上午"));
  EXPECT_EQ(Text(ws, 8, 1), QStringLiteral("下午"));
  const CellFormat& am = ws.Find(4, 1)->format;
  EXPECT_EQ(am.orientation, kOrientVertical);
  EXPECT_TRUE(am.bold);
  EXPECT_EQ(am.fontSize, 10);
  const CellFormat& title = ws.Find(2, 1)->format;
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.fontName, QStringLiteral("黑体"));
  EXPECT_EQ(title.fontSize, 12);
  EXPECT_EQ(title.hAlign, kAlignGeneral);  // a class title stays left-aligned
  EXPECT_EQ(title.border, kLineNone);
  // Row height and column width are compared with exact doubles, so these values must match the
  // printing code digit for digit.
  EXPECT_EQ(ws.RowHeight(2), 21.75);
  EXPECT_EQ(ws.ColumnWidth(1), 3.63);
  EXPECT_TRUE(ws.Find(4, 2)->format.bold);
  EXPECT_EQ(ws.Find(5, 4)->format.fontSize, 10);
  EXPECT_EQ(ws.Find(5, 4)->format.hAlign, kAlignCenter);
  EXPECT_EQ(ws.Find(3, 1)->format.border, kLineContinuous);
  EXPECT_EQ(ws.Find(10, 7)->format.border, kLineContinuous);
  // The block stops at column G: no cell is created beyond it, even for borders.
  EXPECT_EQ(ws.Find(10, 8), nullptr);
}

// With every period typed 0 there is no afternoon, so one label merge covers all seven period
// rows. SwKsEnd then returns 6.
TEST(ClassBlock, WithoutAfternoonPeriodsNoAfternoonLabel) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  for (KsRec& k : d.Ks) k.Type = 0;
  EXPECT_EQ(SwKsEnd(d), 6);
  const Workbook wb = Printout(d, {{0, 0, 0}, {0, 1, 0}});
  const Worksheet& ws = *wb.ActiveSheet();
  // The second block repeats the first one's merges 10 rows lower: 8 block rows, one empty row,
  // and its own title row.
  EXPECT_EQ(MergeTexts(ws), (QStringList{"A2:G2", "A4:A10", "A12:G12", "A14:A20"}));
  EXPECT_EQ(Text(ws, 11, 1), QString());  // the row between the blocks stays empty
}

// In the template school, teacher 3 (Dumira) has no lessons, so every Monday to Friday cell of the
// seven period rows is empty but still printed.
TEST(TeacherBlock, ATeacherWithoutLessonsPrintsEmptyCells) {
  const Workbook wb = Printout(TemplateSchool(), {{1, 3, 0}});
  const Worksheet& ws = *wb.ActiveSheet();
  EXPECT_EQ(Text(ws, 2, 1), QStringLiteral("Dumira 的课表"));
  for (int r = 4; r <= 10; ++r) {
    for (int c = 3; c <= 7; ++c) EXPECT_EQ(Text(ws, r, c), QString()) << r << "," << c;
  }
}

// Column A holds class names. Each day spans 7 period columns, B..H, I..O and so on up to AJ.
// Column AK (37) follows as a bordered empty column.
TEST(GradeTable, FiveDaysOfSevenPeriods) {
  const Workbook wb = Printout(TemplateSchool(), {{2, 0, 0}});
  const Worksheet& ws = *wb.ActiveSheet();
  // Title 3, days 4, periods 5, classes 6 and 7; columns A..AK (D = 35).
  EXPECT_EQ(MergeTexts(ws), (QStringList{"A3:AK3", "B4:H4", "I4:O4", "P4:V4", "W4:AC4", "AD4:AJ4"}));
  for (const char* a : {"B4", "I4", "P4", "W4", "AD4"}) {
    int r = 0, c = 0;
    // Turns an A1-style address into the row and column numbers that Text expects.
    ParseCellAddress(QString::fromLatin1(a), &r, &c);
    EXPECT_FALSE(Text(ws, r, c).isEmpty()) << a;
  }
  EXPECT_EQ(Text(ws, 5, 2), QStringLiteral("早自习"));
  EXPECT_EQ(Text(ws, 6, 1), QStringLiteral("一班"));
  EXPECT_EQ(Text(ws, 7, 1), QStringLiteral("二班"));
  // Column AK has a cell that carries only a border, and column 38 has none.
  EXPECT_EQ(ws.Find(7, 37)->format.border, kLineContinuous);  // AK: empty, bordered
  EXPECT_TRUE(ws.Find(7, 37)->value.IsEmpty());
  EXPECT_EQ(ws.Find(7, 38), nullptr);
  EXPECT_EQ(ws.ColumnWidth(1), 2.75);
  EXPECT_EQ(ws.ColumnWidth(37), 2.75);
  EXPECT_EQ(ws.Find(6, 2)->format.fontSize, 10);
  EXPECT_EQ(ws.Find(3, 1)->format.hAlign, kAlignGeneral);
}

// The grade name takes column A, so each day shifts one column right (C4:I4 … AE4:AK4). Friday's
// 晚自习 then lands in AK (37), and A6:A7 merges the grade over its two classes.
TEST(GradeTable, WholeSchoolHasAGradeColumn) {
  const Workbook wb = Printout(TemplateSchool(), {{2, kWholeSchool, 0}});
  const Worksheet& ws = *wb.ActiveSheet();
  EXPECT_EQ(MergeTexts(ws), (QStringList{"A3:AK3", "C4:I4", "J4:P4", "Q4:W4", "X4:AD4", "AE4:AK4", "A6:A7"}));
  EXPECT_EQ(Text(ws, 6, 1), QStringLiteral("一年级"));
  EXPECT_EQ(Text(ws, 7, 1), QStringLiteral("一年级"));
  EXPECT_EQ(Text(ws, 6, 2), QStringLiteral("一班"));
  EXPECT_EQ(Text(ws, 5, 3), QStringLiteral("早自习"));
  EXPECT_EQ(Text(ws, 5, 37), QStringLiteral("晚自习"));
  EXPECT_EQ(ws.Find(7, 38), nullptr);
}

// 二年级 has no classes and adds no rows, so 三年级 follows directly on row 8. With a single class it
// gets no merge, and the sheet ends at row 8.
TEST(GradeTable, AGradeWithoutClassesWritesNothing) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  AddLj(d, QStringLiteral("二年级"));
  AddLj(d, QStringLiteral("三年级"));
  AddBan(d, QStringLiteral("三年级"), QStringLiteral("一班"));
  const Workbook wb = Printout(d, {{2, kWholeSchool, 0}});
  const Worksheet& ws = *wb.ActiveSheet();
  EXPECT_EQ(MergeTexts(ws).last(), QStringLiteral("A6:A7"));
  EXPECT_EQ(Text(ws, 8, 1), QStringLiteral("三年级"));
  EXPECT_EQ(Text(ws, 8, 2), QStringLiteral("一班"));
  EXPECT_EQ(ws.MergeAt(8, 1), nullptr);
  EXPECT_EQ(ws.UsedRows(), 8);
}

TEST(GradeTable, CompactLayoutWidensAColumnOfSeveralLines) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  d.PrintOptStr = QStringLiteral("100100100100");
  // Class 0, Monday 第一节 (period 1): weeks differ.
  d.Ban[0].Kb[static_cast<size_t>((1 * 7 + 1) * 2)].Km = QStringLiteral("语文");
  const Workbook wb = Printout(d, {{2, 0, 0}});
  const Worksheet& ws = *wb.ActiveSheet();
  // Monday's period 1 is column B + 1 = C.
  EXPECT_EQ(Text(ws, 6, 3), QStringLiteral("1.语文\r\n2."));
  // Only the column holding a multi-line cell widens to 5.63. Its neighbours keep the compact
  // 2.75, and the row with the wrapped cell grows taller than the row below it.
  EXPECT_EQ(ws.ColumnWidth(3), 5.63);
  EXPECT_EQ(ws.ColumnWidth(2), 2.75);
  EXPECT_EQ(ws.ColumnWidth(4), 2.75);
  EXPECT_TRUE(ws.Find(6, 3)->format.wrap);
  EXPECT_GT(ws.RowHeight(6), ws.RowHeight(7));
}

TEST(GradeTable, WideLayoutWhenGradeTablesShowTeachersOrRooms) {
  // A '1' at position 5 or at position 6 widens every column to 5.63, the first and the last
  // alike.
  for (const char* opt : {"100110100100", "100101100100"}) {
    Document d;
    fixtures::MakeTemplateSchool(d);
    d.PrintOptStr = QString::fromLatin1(opt);
    const Workbook wb = Printout(d, {{2, 0, 0}});
    const Worksheet& ws = *wb.ActiveSheet();
    EXPECT_EQ(ws.ColumnWidth(1), 5.63) << opt;
    EXPECT_EQ(ws.ColumnWidth(37), 5.63) << opt;
  }
  Document d;
  fixtures::MakeTemplateSchool(d);
  d.PrintOptStr = QStringLiteral("1001");  // positions 5 and 6 missing: compact
  EXPECT_EQ(Printout(d, {{2, 0, 0}}).ActiveSheet()->ColumnWidth(1), 2.75);
}

TEST(RoomTable, ASharedRoomListsEveryClassOnItsOwnLine) {
  Document d;
  small::MakeSmallSchool(d);
  // Both classes, in both weeks, get 物理 in 实验室 at the same slot, so the room's cell has to name
  // two classes.
  for (int b = 0; b < 2; ++b) {
    for (int w = 0; w < 2; ++w) {
      BanSlot& s = d.Ban[static_cast<size_t>(b)].Kb[static_cast<size_t>(small::Slot(0, 1, w))];
      s.Km = QStringLiteral("物理");
      s.Js = QStringLiteral("实验室");
    }
  }
  // Requests a room table first and then group 8 (flag 1). The group block's title lands on row
  // 13, two rows after the room block's last bordered row, 11.
  const Workbook wb = Printout(d, {{3, 0, 0}, {4, 8, 1}});
  const Worksheet& ws = *wb.ActiveSheet();
  EXPECT_EQ(Text(ws, 2, 1), QStringLiteral("实验室 的课表"));
  // Each class sharing the room gets its own line, joined by "\r\n", with the class written as
  // grade.class.
  EXPECT_EQ(Text(ws, 4, 2), QStringLiteral("一.一物理\r\n一.二物理"));
  EXPECT_EQ(Text(ws, 4, 3), QString());
  // Five school days: A..F, B..F 9.7 wide; the title centred and bordered.
  EXPECT_EQ(MergeTexts(ws).first(), QStringLiteral("A2:F2"));
  EXPECT_EQ(ws.ColumnWidth(2), 9.7);
  EXPECT_EQ(ws.ColumnWidth(6), 9.7);
  // Unlike a class title (left-aligned, no border), a room title is centred and bordered.
  EXPECT_EQ(ws.Find(2, 1)->format.hAlign, kAlignCenter);
  EXPECT_EQ(ws.Find(2, 1)->format.border, kLineContinuous);
  EXPECT_EQ(ws.Find(11, 6)->format.border, kLineContinuous);
  // The group 文科 is no subject: an empty table.
  EXPECT_EQ(Text(ws, 13, 1), QStringLiteral("文科组 的课表"));
  // The group's eight period rows, 15..22, stay empty in all five day columns.
  for (int r = 15; r <= 22; ++r) {
    for (int c = 2; c <= 6; ++c) EXPECT_EQ(Text(ws, r, c), QString());
  }
}

// The presenter records each text shown. The first one is marked "begin:" because it is shown when
// the window loads.
TEST(PrintKB, ShowsProgressPresentsAndUnloads) {
  const Document& d = TemplateSchool();
  test::RecordingPresenter p;
  PrintKBClass job(d, &p);
  job.Add(0, 0, 0);
  job.Add(2, 0, 0);
  // PrintKB shows one text per request, in list order, then the formatting text. It presents the
  // workbook once and closes the window once.
  job.PrintKB();
  EXPECT_EQ(p.texts, (QStringList{"begin:请稍候，正在生成课表...", "正在生成一年级一班的课表...", "正在生成一年级的总课表...",
                                  "正在对课表进行格式设置..."}));
  EXPECT_EQ(p.presented, 1);
  EXPECT_EQ(p.ended, 1);
  // The active sheet starts with the first request's block.
  EXPECT_EQ(p.activeFirstTitle, QStringLiteral("示例中学 一年级一班的课表"));
}

}  // namespace
}  // namespace kb
