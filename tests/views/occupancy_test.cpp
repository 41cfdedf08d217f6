/*
 * Tests how one subject or room occupies the timetable, on the occupancy school. CountOccupancy
 * fills one count string and one tooltip per slot. GetAllZouCount folds those counts over the
 * weeks of a cell. OccupancyShownSlot maps a week mode to a slot, OccupancyTargetOf turns a tree
 * key into a target, and OccupancyDetail writes the text listing of one cell. The first argument
 * of CountOccupancy and OccupancyDetail picks the kind: 0 counts by subject, 1 by room, and other
 * values give no title. Each fixture test starts again from MakeOccupancySchool, so the lessons
 * are exactly those written there unless a test adds more before counting again.
 */
#include <gtest/gtest.h>

#include "fixtures/small_school.h"
#include "model/cycle_shape.h"
#include "model/document.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "views/occupancy_counts.h"
#include "views/occupancy_detail.h"
#include "views/occupancy_school.h"

using namespace kb;
using namespace kb::small;

namespace {

const QString kYuwen = QStringLiteral("语文");
using test::kC;
using test::kMon;
using test::kWed;

class OccupancyFixture : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override { test::MakeOccupancySchool(d); }
  // This wrapper always leaves the room empty, which means a lesson in the class's own room.
  void Lesson(int ban, int njs, const QString& km, const QString& tea) { test::Lesson(d, ban, njs, km, tea); }
  // Looks up a group index by name; 文科 is found the same way.
  int Subject(const QString& n) const { return FindGp(d, n); }
};

TEST_F(OccupancyFixture, CountsAndTipsPerSlot) {
  const OccupancyCounts o = CountOccupancy(d, 0, Subject(kYuwen));
  EXPECT_EQ(o.Title, QStringLiteral("语文的课表"));
  // There is one entry per slot, from 0 up to and including MaxNjs.
  ASSERT_EQ(o.KeCount.size(), static_cast<size_t>(MaxNjs(d) + 1));
  // All three classes have 语文 on Monday 第一节 in week 1. The tooltip joins the class's full name and
  // the subject, each entry ending in "/".
  EXPECT_EQ(o.KeCount[Slot(0, kMon, 0)], QStringLiteral("3"));
  EXPECT_EQ(o.KeTip[Slot(0, kMon, 0)], QStringLiteral("一年级一班 语文/一年级二班 语文/一年级三班 语文/"));
  // In week 2 only 一班 keeps 语文, so its count is 1.
  EXPECT_EQ(o.KeCount[Slot(0, kMon, 1)], QStringLiteral("1"));
  // A slot with no match gives empty strings, not "0".
  EXPECT_EQ(o.KeCount[Slot(1, kMon, 0)], QString());
  EXPECT_EQ(o.KeTip[Slot(1, kMon, 0)], QString());
}

TEST_F(OccupancyFixture, FoldedCountShowsDotsWhereWeeksDiffer) {
  const OccupancyCounts o = CountOccupancy(d, 0, Subject(kYuwen));
  // Weeks 1 and 2 of this cell count 3 and 1, so the folded count is "...". The 第二节 cell has no
  // lesson in either week, so it folds to empty.
  EXPECT_EQ(GetAllZouCount(d, o.KeCount, Slot(0, kMon, 0)), QStringLiteral("..."));
  EXPECT_EQ(GetAllZouCount(d, o.KeCount, Slot(1, kMon, 0)), QString());
  // 语文 in 一班 in both weeks of 第二节 makes the weeks agree, so the fold shows the shared count "1".
  Lesson(kA, Slot(1, kMon, 0), kYuwen, QString());
  Lesson(kA, Slot(1, kMon, 1), kYuwen, QString());
  const OccupancyCounts again = CountOccupancy(d, 0, Subject(kYuwen));
  EXPECT_EQ(GetAllZouCount(d, again.KeCount, Slot(1, kMon, 0)), QStringLiteral("1"));
}

TEST_F(OccupancyFixture, ClassroomNeverListsLessonsInTheClassesOwnRooms) {
  // 三班's 语文 in the Wednesday 第三节 cell has an empty room, so it is not listed under 实验室. That
  // leaves the two 物理 lessons, one per week, as the summed total of 2.
  const OccupancyCounts o = CountOccupancy(d, 1, FindJs(d, QStringLiteral("实验室")));
  EXPECT_EQ(o.Title, QStringLiteral("实验室的课表"));
  EXPECT_EQ(o.KeTip[Slot(2, kWed, 0)], QStringLiteral("一年级一班 物理/"));
  EXPECT_EQ(o.KeTip[Slot(2, kWed, 1)], QStringLiteral("一年级二班 物理/"));
  int counted = 0;
  for (const QString& c : o.KeCount) counted += c.isEmpty() ? 0 : c.toInt();
  EXPECT_EQ(counted, 2);
}

TEST_F(OccupancyFixture, EmptyOrUnknownNameCountsNothing) {
  // With one nameless room, room 0 has an empty name, just like the rooms of lessons held in the
  // class's own room.
  d.Js = {JsRec{}};  // an empty room list: one nameless room
  // The cases are the nameless room, room -1, subject -1 and subject 99, which is out of range.
  // Each still reports a title, but the title is empty and no slot is counted.
  for (const auto& [xz, no] : {std::pair{1, 0}, std::pair{1, -1}, std::pair{0, -1}, std::pair{0, 99}}) {
    const OccupancyCounts o = CountOccupancy(d, xz, no);
    EXPECT_TRUE(o.HasTitle);
    EXPECT_EQ(o.Title, QString());
    for (const QString& c : o.KeCount) ASSERT_EQ(c, QString()) << xz << " " << no;
  }
  // Kind 2 is neither subject nor room, so no title is produced at all.
  const OccupancyCounts other = CountOccupancy(d, 2, 0);
  EXPECT_FALSE(other.HasTitle);
}

TEST_F(OccupancyFixture, TeacherGroupMatchesOnlyCellsBearingItsName) {
  // 文科 is found as a group and named in the title. No cell's subject reads 文科, so every count
  // stays empty.
  const OccupancyCounts o = CountOccupancy(d, 0, Subject(QStringLiteral("文科")));
  EXPECT_EQ(o.Title, QStringLiteral("文科的课表"));
  for (const QString& c : o.KeCount) ASSERT_EQ(c, QString());
}

TEST_F(OccupancyFixture, WeekModeBeyondTheCycleShowsTheLastWeek) {
  // The slots of one cell lie side by side by week. Modes 0 and 1 show week 1, mode 2 shows week 2
  // (s0 + 1), and mode 4 lies past the two-week cycle, so it falls back to the last week.
  const int s0 = Slot(0, kMon, 0);
  EXPECT_EQ(OccupancyShownSlot(d, s0, 0), s0);
  EXPECT_EQ(OccupancyShownSlot(d, s0, 1), s0);
  EXPECT_EQ(OccupancyShownSlot(d, s0, 2), s0 + 1);
  EXPECT_EQ(OccupancyShownSlot(d, s0, 4), s0 + 1);
}

TEST_F(OccupancyFixture, KeyPrefixes) {
  // "Sjs" marks a room key. The rest of the key is looked up as the room name.
  const auto room = OccupancyTargetOf(d, QStringLiteral("Sjs实验室"));
  ASSERT_TRUE(room);
  EXPECT_EQ(room->Gpxz, 1);
  EXPECT_EQ(room->GpNo, 0);
  EXPECT_EQ(room->Name, QStringLiteral("实验室"));
  // With two groups named 语文, the one with the higher index is chosen.
  d.Gp.push_back(d.Gp[0]);  // a second 语文: the last one is meant
  const auto subject = OccupancyTargetOf(d, QStringLiteral("Sgp语文"));
  ASSERT_TRUE(subject);
  EXPECT_EQ(subject->GpNo, static_cast<int>(d.Gp.size()) - 1);
  // The other prefixes, the bare "Mjs" and "Mgp" keys, and an empty key all give no target.
  for (const char* key : {"Mjs", "Ste张老师", "Sba一年级一班", "Mgp", ""})
    EXPECT_FALSE(OccupancyTargetOf(d, QString::fromUtf8(key))) << key;
  // An unknown room name still gives a target, but with index -1 and an empty name.
  const auto unknown = OccupancyTargetOf(d, QStringLiteral("Sjs机房"));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->GpNo, -1);
  EXPECT_EQ(unknown->Name, QString());
}

TEST_F(OccupancyFixture, DetailTextTwoWeeks) {
  // The text gives the weekday and period heading first, then a "  第N周" heading for each week.
  // Under each week comes one line per matching class with class and subject, teacher, and set.
  // Lines end in CRLF.
  const QString expected = QStringLiteral(
      "星期三第三节\r\n"
      "\r\n"
      "  第1周\r\n"
      "    一年级一班 物理    王老师    自动\r\n"
      "\r\n"
      "  第2周\r\n"
      "    一年级二班 物理    王老师    自动\r\n");
  EXPECT_EQ(OccupancyDetail(d, 1, QStringLiteral("实验室"), Slot(2, kWed, 0)), expected);
  // Any week's slot of the cell gives the same text.
  EXPECT_EQ(OccupancyDetail(d, 1, QStringLiteral("实验室"), Slot(2, kWed, 1)), expected);
}

TEST_F(OccupancyFixture, DetailTextWeekWithoutMatchShowsOnlyItsHeading) {
  // For 语文 in the Wednesday 第三节 cell only 三班 matches, in week 1. Week 2 keeps its heading with no
  // lines under it.
  EXPECT_EQ(OccupancyDetail(d, 0, kYuwen, Slot(2, kWed, 1)),
            QStringLiteral("星期三第三节\r\n\r\n  第1周\r\n    一年级三班 语文    赵老师    自动\r\n\r\n  第2周\r\n"));
}

TEST_F(OccupancyFixture, DetailTextUnknownNameListsNoClass) {
  // An empty room name matches no class, even though lessons in the classes' own rooms carry an
  // empty room.
  EXPECT_EQ(OccupancyDetail(d, 1, QString(), Slot(0, kMon, 0)),
            QStringLiteral("星期一第一节\r\n\r\n  第1周\r\n\r\n  第2周\r\n"));
}

TEST(OccupancyDetail, OneWeekCycle) {
  Document d;
  MakeSmallSchool(d);
  // With a one-week cycle the text has only the 第1周 section.
  SetWeekNum(d, 1);
  Put(d, kA, Cell(0, kMon), QStringLiteral("语文"));
  EXPECT_EQ(OccupancyDetail(d, 0, QStringLiteral("语文"), Cell(0, kMon)),
            QStringLiteral("星期一第一节\r\n\r\n  第1周\r\n    一年级一班 语文    张老师    自动\r\n"));
}

}  // namespace
