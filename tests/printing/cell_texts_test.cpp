// The printed cell texts: folding of the weeks, the option lines of the print
// options, teacher slots (merged lessons included) and a class's share of a
// classroom or group cell. On the small school (two weeks).
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/small_school.h"
#include "model/lookups.h"
#include "printing/cell_texts.h"

namespace kb {
namespace {

using small::Cell;
using small::kA;
using small::kB;
using small::Slot;

const int kMon = 1;

// Writes the subject, teacher and room into class `ban`'s slot for one period, day and week. When
// a teacher is named and FindTea finds them, it also stores the class index in that teacher's
// slot, so the teacher texts see the lesson. An unknown or empty teacher name leaves every teacher
// table as the fixture made it.
void Lesson(Document& d, int ban, int period, int day, int week, const QString& km, const QString& tea = QString(),
            const QString& js = QString()) {
  // The same Slot index addresses both the class's Kb and the teacher's Kb, so the two tables stay
  // aligned for one lesson.
  BanSlot& s = d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(Slot(period, day, week))];
  s.Km = km;
  s.Tea = tea;
  s.Js = js;
  if (!tea.isEmpty()) {
    const int t = FindTea(d, tea);
    if (t >= 0) d.Tea[static_cast<size_t>(t)].Kb[static_cast<size_t>(Slot(period, day, week))] = ban;
  }
}

// One row of the example table: the name becomes the test suffix, printOpt becomes PrintOptStr,
// setup changes the fixture, text picks which cell text to build, and expected is a UTF-16 literal
// because it holds Chinese text.
struct TextCase {
  const char* name;
  const char* printOpt;
  std::function<void(Document&)> setup;
  std::function<QString(const Document&)> text;
  const char16_t* expected;
};

// Lets gtest print the case's name in failure output instead of the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class CellTexts : public ::testing::TestWithParam<TextCase> {};

// Each case builds a fresh small school, so no case sees another's lessons. The print options are
// set before setup, and setup runs before the text is built.
TEST_P(CellTexts, MatchesTheExample) {
  const TextCase& c = GetParam();
  Document d;
  small::MakeSmallSchool(d);
  d.PrintOptStr = QString::fromLatin1(c.printOpt);
  c.setup(d);
  // The expected text is read as UTF-16 so the Chinese literals compare exactly against the
  // produced QString.
  EXPECT_EQ(c.text(d), QString::fromUtf16(c.expected));
}

// These names are looked up with FindTea and compared with the fixture's subjects, so they must be
// spelled as the fixture spells them.
const QString kYw = QStringLiteral("语文"), kSx = QStringLiteral("数学"), kWl = QStringLiteral("物理");
const QString kZhang = QStringLiteral("张老师"), kLi = QStringLiteral("李老师"), kWang = QStringLiteral("王老师");
const QString kLab = QStringLiteral("实验室");

// Reads class `ban`'s cell for the first period on Monday. The cases show kblr choosing the
// content: 0 subject, 1 teacher, 2 room, 3 class name, 4 preset. The table kind decides which
// print-option positions add lines.
QString BanText(const Document& d, int kblr = 0, BanTable t = BanTable::Ban, int ban = kA) {
  return GetBanKbStr(d, ban, Cell(0, kMon), kblr, t);
}
// The teacher index comes from FindTea, so the name must exist in the fixture for a real slot to
// be read.
QString TeaText(const Document& d, const QString& tea, int period = 0, int day = kMon) {
  return GetTeaKbStr(d, FindTea(d, tea), Cell(period, day), 0);
}
// Always asks from class kA's first Monday period. A room name with mode 0 gives the room's cell;
// mode -1 with kblr 1 and a subject name gives the group cell showing teachers.
QString RoomText(const Document& d, const QString& name, int mode = 0, int kblr = 0) {
  return GetGpJsStr(d, kA, Cell(0, kMon), kblr, name, mode);
}

// The expected strings show the folding rules: equal weeks print one text, and differing weeks
// print each as "1." and "2." joined by "\r\n". An empty week still keeps its number, and option
// lines follow after "\r\n".
const TextCase kCases[] = {
    {"BothWeeksEqual", "100100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw, kZhang); Lesson(d, kA, 0, kMon, 1, kYw, kZhang); },
     [](const Document& d) { return BanText(d); }, u"语文"},
    {"WeeksDiffer", "100100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw, kZhang); Lesson(d, kA, 0, kMon, 1, kSx, kLi); },
     [](const Document& d) { return BanText(d); }, u"1.语文\r\n2.数学"},
    {"SecondWeekEmpty", "100100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw, kZhang); },
     [](const Document& d) { return BanText(d); }, u"1.语文\r\n2."},
    {"TeacherLineOnEmptyCell", "110100100100", [](Document&) {}, [](const Document& d) { return BanText(d); }, u"\r\n"},
    {"TeacherLineWithoutTeacher", "110100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw); Lesson(d, kA, 0, kMon, 1, kYw); },
     [](const Document& d) { return BanText(d); }, u"语文\r\n"},
    {"TeacherAndRoomLines", "111100100100",
     [](Document& d) { Lesson(d, kA, 0, kMon, 0, kWl, kWang, kLab); Lesson(d, kA, 0, kMon, 1, kWl, kWang, kLab); },
     [](const Document& d) { return BanText(d); }, u"物理\r\n王老师\r\n实验室"},
    {"RoomLineOnlyWithARoom", "101100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw, kZhang); Lesson(d, kA, 0, kMon, 1, kYw, kZhang); },
     [](const Document& d) { return BanText(d); }, u"语文"},
    {"GradeTableReadsPositionsFiveAndSix", "110101100100",
     [](Document& d) { Lesson(d, kA, 0, kMon, 0, kWl, kWang, kLab); Lesson(d, kA, 0, kMon, 1, kWl, kWang, kLab); },
     [](const Document& d) { return BanText(d, 0, BanTable::Lj); }, u"物理\r\n实验室"},
    {"EmptyPrintOptionsAddNoLines", "",
     [](Document& d) { Lesson(d, kA, 0, kMon, 0, kWl, kWang, kLab); Lesson(d, kA, 0, kMon, 1, kWl, kWang, kLab); },
     [](const Document& d) { return BanText(d) + QLatin1Char('|') + BanText(d, 0, BanTable::Lj) + QLatin1Char('|') + TeaText(d, kWang); },
     u"物理|物理|物理"},
    {"ContentTeacher", "111111111111", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kWl, kWang, kLab); Lesson(d, kA, 0, kMon, 1, kWl, kWang, kLab); },
     [](const Document& d) { return BanText(d, 1); }, u"王老师"},
    {"ContentRoom", "111111111111", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kWl, kWang, kLab); },
     [](const Document& d) { return BanText(d, 2); }, u"1.实验室\r\n2."},
    {"ContentClass", "111111111111", [](Document&) {}, [](const Document& d) { return BanText(d, 3); }, u"一年级一班"},
    {"ContentPreset", "111111111111", [](Document&) {}, [](const Document& d) { return BanText(d, 4); }, u"自动"},
    {"TeacherClassLine", "100100110100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw, kZhang); Lesson(d, kA, 0, kMon, 1, kYw, kZhang); },
     [](const Document& d) { return TeaText(d, kZhang); }, u"语文\r\n一年级一班"},
    {"TeacherClassLineNeedsASubject", "100100110100",
     [](Document& d) {
       // Marks only the teacher's side with class kA and writes no subject into the class slot, so
       // the text stays empty even with the class line switched on.
       for (int w = 0; w < 2; ++w) d.Tea[static_cast<size_t>(FindTea(d, kZhang))].Kb[static_cast<size_t>(Slot(0, kMon, w))] = kA;
     },
     [](const Document& d) { return TeaText(d, kZhang); }, u""},
    {"TeacherInTwoClasses", "100100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw, kZhang); Lesson(d, kB, 0, kMon, 1, kSx, kZhang); },
     [](const Document& d) { return TeaText(d, kZhang); }, u"1.语文\r\n2.数学"},
    {"TeacherFreeInWeekOne", "100100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 1, kSx, kLi); },
     [](const Document& d) { return TeaText(d, kLi); }, u"1.\r\n2.数学"},
    // The merged lesson's index 0 is also class 0, whose cell is empty: the
    // text comes from class 1, the merged lesson's first class.
    {"MergedSlotShowsItsOwnClass", "100100110100", [](Document&) {},
     [](const Document& d) { return TeaText(d, QStringLiteral("孙老师"), small::kMergedPeriod, small::kMergedDay); },
     u"体育\r\n一年级二班"},
    {"MergedSlotWithoutAClassShowsItsSubject", "100100110100", [](Document& d) { d.Hb[0].Bans.clear(); },
     [](const Document& d) { return TeaText(d, QStringLiteral("孙老师"), small::kMergedPeriod, small::kMergedDay); }, u"体育"},
    {"RoomBothWeeks", "100100100100",
     [](Document& d) { Lesson(d, kA, 0, kMon, 0, kWl, kWang, kLab); Lesson(d, kA, 0, kMon, 1, kWl, kWang, kLab); },
     [](const Document& d) { return RoomText(d, kLab); }, u"一.一物理\r\n"},
    {"RoomSecondWeekOnly", "100100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 1, kWl, kWang, kLab); },
     [](const Document& d) { return RoomText(d, kLab); }, u"\r\n2.一.一物理\r\n"},
    {"RoomUnused", "100100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw, kZhang); }, [](const Document& d) { return RoomText(d, kLab); },
     u""},
    {"EmptyRoomNameMatchesOwnRoom", "100100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw, kZhang); Lesson(d, kA, 0, kMon, 1, kYw, kZhang); },
     [](const Document& d) { return RoomText(d, QString()); }, u""},
    {"GroupShowsTeacher", "100100100100", [](Document& d) { Lesson(d, kA, 0, kMon, 0, kYw, kZhang); Lesson(d, kA, 0, kMon, 1, kYw, kZhang); },
     [](const Document& d) { return RoomText(d, kYw, -1, 1); }, u"一.一张老师\r\n"},
};

// The generator uses each case's name, so every name must be unique and made only of letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Examples, CellTexts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TextCase>& i) { return std::string(i.param.name); });

// Calls FoldWeeks directly with one- and two-week lists.
TEST(CellTexts, OneWeekCycleNeverNumbersItsLines) {
  // A single week is returned as it stands, with no "1." prefix.
  EXPECT_EQ(FoldWeeks({QStringLiteral("语文")}), QStringLiteral("语文"));
  // Two empty weeks fold to an empty string, not to empty numbered lines.
  EXPECT_EQ(FoldWeeks({QString(), QString()}), QString());
  // One empty week is enough to number both: the empty week becomes "1." and the other "2.x".
  EXPECT_EQ(FoldWeeks({QString(), QStringLiteral("x")}), QStringLiteral("1.\r\n2.x"));
}

}  // namespace
}  // namespace kb
