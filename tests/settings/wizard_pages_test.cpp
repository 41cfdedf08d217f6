// The wizard's second to fourth pages as data: the daily schedule, the lesson
// counts with their two lines, and the teaching assignments.
#include <gtest/gtest.h>

#include "settings/wizard_assignments.h"
#include "settings/wizard_lessons.h"
#include "settings/wizard_schedule.h"
#include "wizard_support.h"

namespace kb {
namespace {

using test::WizardAfterPages;

QStringList Captions(const WizardState& s) {
  QStringList out;
  for (int i = 0; i < s.KsNum; ++i) out << KindCaption(s, i);
  return out;
}

TEST(WizardSchedule, DefaultsAndCapacity) {
  const WizardState s = WizardAfterPages();
  EXPECT_EQ(Captions(s), (QStringList{"1 早自习", "2 正课", "3 正课", "4 正课", "5 正课", "6 正课", "7 正课", "8 晚自习"}));
  for (int i = 0; i < 8; ++i)
    for (int d = 0; d < 7; ++d) EXPECT_EQ(HasLesson(s, d + 7 * i), d >= 1 && d <= 5) << i << "," << d;
  EXPECT_TRUE(s.HasZzx);
  EXPECT_TRUE(s.HasWzx);
  EXPECT_EQ(s.XzKsSum, (std::array<int, 3>{30, 5, 5}));
  EXPECT_EQ(CapacityLine(s), QStringLiteral(" 1周总课时：正课30节 早自习5节 晚自习5节 "));
  EXPECT_EQ(SumLjKs(s), QStringLiteral("已安排课时：正课3节 早自习0节 晚自习0节 "));
}

TEST(WizardSchedule, TwoPeriodsHaveNoRegularLesson) {
  const WizardState s = WizardAfterPages([](FirstPageTexts& t) {
    t.Text6 = QStringLiteral("2");
    t.Text8 = QStringLiteral("1");
  });
  EXPECT_EQ(Captions(s), (QStringList{"1 早自习", "2 晚自习"}));
  EXPECT_EQ(CapacityLine(s), QStringLiteral(" 1周总课时：早自习5节 晚自习5节 "));
  EXPECT_EQ(SumLjKs(s), QStringLiteral("已安排课时：早自习0节 晚自习0节 "));
}

TEST(WizardSchedule, ClicksOnKindsCellsAndHeaders) {
  WizardState s = WizardAfterPages();
  // The kind cycle, and any other word back to 正课.
  CycleKind(s, 1);
  EXPECT_EQ(KindCaption(s, 1), QStringLiteral("2 早自习"));
  CycleKind(s, 1);
  EXPECT_EQ(KindCaption(s, 1), QStringLiteral("2 晚自习"));
  CycleKind(s, 1);
  EXPECT_EQ(KindCaption(s, 1), QStringLiteral("2 正课"));
  EXPECT_EQ(NextKind(QStringLiteral("自习")), QStringLiteral("正课"));

  // A cell toggles alone.
  ToggleCell(s, 2 + 7 * 3);
  EXPECT_FALSE(HasLesson(s, 2 + 7 * 3));
  ToggleCell(s, 2 + 7 * 3);
  EXPECT_TRUE(HasLesson(s, 2 + 7 * 3));

  // Saturday's header fills the column when its first cell is empty, then empties it.
  ToggleCell(s, 6 + 7 * 4);
  ToggleDay(s, 6);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(HasLesson(s, 6 + 7 * i));
  ToggleDay(s, 6);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(HasLesson(s, 6 + 7 * i));
  // Monday's first cell emptied: the header fills the column again.
  ToggleCell(s, 1);
  ToggleDay(s, 1);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(HasLesson(s, 1 + 7 * i));
  // Clicks out of range change nothing.
  ToggleCell(s, 56);
  ToggleDay(s, 7);
  CycleKind(s, 8);
  EXPECT_EQ(s.KbCells.size(), 56u);
}

TEST(WizardSchedule, DroppingTheLastMorningStudy) {
  const WizardState s = WizardAfterPages({}, [](WizardState& w) { CycleKind(w, 0); });  // 早自习 -> 晚自习
  EXPECT_FALSE(s.HasZzx);
  EXPECT_TRUE(s.HasWzx);
  EXPECT_EQ(CapacityLine(s), QStringLiteral(" 1周总课时：正课30节 晚自习10节 "));
  EXPECT_EQ(SumLjKs(s), QStringLiteral("已安排课时：正课3节 晚自习0节 "));
}

TEST(WizardSchedule, WeeksCountAsTyped) {
  struct Case {
    const char* weeks;
    const char* line;
  };
  for (const Case& c : {Case{"2", " 2周总课时：正课60节 早自习10节 晚自习10节 "}, Case{"0", " 0周总课时："},
                        Case{"9", " 9周总课时：正课270节 早自习45节 晚自习45节 "}}) {
    const WizardState s = WizardAfterPages([&](FirstPageTexts& t) { t.Text7 = QString::fromUtf8(c.weeks); });
    EXPECT_EQ(CapacityLine(s), QString::fromUtf8(c.line)) << c.weeks;
    EXPECT_EQ(s.LjList[0].Kms[0].ZkKs, QString::fromUtf8(c.weeks).toInt()) << c.weeks;
  }
}

TEST(WizardLessons, CountsAndRooms) {
  WizardState s = WizardAfterPages();
  ASSERT_EQ(ShowGrade(s, QStringLiteral("07级")), 1);
  EXPECT_TRUE(StoreCount(s, 1, kKindZk, QStringLiteral("5")));
  EXPECT_TRUE(StoreCount(s, 2, kKindZzx, QStringLiteral("2")));
  EXPECT_EQ(SumLjKs(s), QStringLiteral("已安排课时：正课7节 早自习2节 晚自习0节 "));
  // An emptied box, or text that is no whole number, keeps the count.
  for (const char* text : {"", "-1", "abc", "2.5", "99999"}) {
    EXPECT_FALSE(StoreCount(s, 1, kKindZk, QString::fromUtf8(text))) << text;
    EXPECT_EQ(StoredCount(s, 1, kKindZk), 5) << text;
  }
  EXPECT_EQ(SumLjKs(s), QStringLiteral("已安排课时：正课7节 早自习2节 晚自习0节 "));
  // Other grades keep their own counts; an unknown grade changes nothing shown.
  EXPECT_EQ(ShowGrade(s, QStringLiteral("08级")), 2);
  EXPECT_EQ(SumLjKs(s), QStringLiteral("已安排课时：正课3节 早自习0节 晚自习0节 "));
  EXPECT_EQ(ShowGrade(s, QStringLiteral("09级")), -1);
  EXPECT_EQ(s.CurLj, 2);

  // Rooms: "本班" shown for none; a chosen "本班" is stored as that text.
  EXPECT_EQ(RoomChoices(s), (QStringList{"本班", "操场", "微机室"}));
  EXPECT_EQ(RoomShown(s, 0), QStringLiteral("本班"));
  StoreRoom(s, 0, QStringLiteral("本班"));
  StoreRoom(s, 1, QStringLiteral("微机室"));
  EXPECT_EQ(s.LjList[2].Kms[0].Js, QStringLiteral("本班"));
  EXPECT_EQ(RoomShown(s, 1), QStringLiteral("微机室"));
  EXPECT_TRUE(s.LjList[2].Kms[2].Js.isEmpty());

  // Without rooms the box offers "本班" and one empty line.
  const WizardState none = WizardAfterPages([](FirstPageTexts& t) { t.Text12.clear(); });
  EXPECT_EQ(RoomChoices(none), (QStringList{"本班", ""}));
}

TEST(WizardAssignments, ClassRowsAndSaving) {
  WizardState s = WizardAfterPages([](FirstPageTexts& t) {
    // A grade whose name begins with another's lists only its own classes.
    t.Text2[2] = QStringLiteral("06级1级");
  });
  EXPECT_EQ(ClassRows(s), (QStringList{"★★06级★★", "06级1班", "06级2班", "★★07级★★", "07级1班", "07级2班",
                                       "★★06级1级★★", "06级1级1班"}));
  EXPECT_TRUE(IsHeaderRow(QStringLiteral("★★06级★★")));
  EXPECT_FALSE(IsHeaderRow(QStringLiteral("06级1班")));

  const QString math1 = AssignmentText(QStringLiteral("数学"), QStringLiteral("06级1班"));
  EXPECT_EQ(math1, QStringLiteral("数学 06级1班"));
  SaveTeaRk(s, QStringLiteral("老师一"), {math1, QStringLiteral("语文 06级1班")});
  EXPECT_EQ(TeacherAssignments(s, QStringLiteral("老师一")), (QStringList{"数学 06级1班", "语文 06级1班"}));
  // Giving 数学 of 06级1班 to a second teacher blanks it in the first one's list.
  SaveTeaRk(s, QStringLiteral("老师二"), {math1});
  EXPECT_EQ(TeacherAssignments(s, QStringLiteral("老师一")), QStringList{"语文 06级1班"});
  EXPECT_EQ(s.TeaList[0].Rk, (QStringList{"", "语文 06级1班"}));
  // An empty list leaves one blanked entry; an unknown teacher changes nothing.
  SaveTeaRk(s, QStringLiteral("老师二"), {});
  EXPECT_EQ(s.TeaList[1].Rk, QStringList{QString()});
  SaveTeaRk(s, QStringLiteral("老师九"), {math1});
  SaveTeaRk(s, QString(), {math1});
  EXPECT_EQ(TeacherAssignments(s, QStringLiteral("老师一")), QStringList{"语文 06级1班"});
}

}  // namespace
}  // namespace kb
