/*
 * Tests BuildSlotDetail, which describes one class cell at a slot. It gives one row per week of
 * the cycle, holding lock, week heading, subject, teacher, room, set and kind texts, plus a
 * teacher link flag and tip. It also gives a title naming the class, weekday and period when there
 * is one, and a text listing the classes and teachers of a merged lesson. Any week's slot of a
 * cell yields the same rows. Table cases build the small school, change it, and compare every
 * field. TitleClass turns a title back into a class index.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/small_school.h"
#include "model/cycle_shape.h"
#include "model/document.h"
#include "model/lookups.h"
#include "views/slot_detail.h"

using namespace kb;
using namespace kb::small;

namespace {

const int kMon = 1, kWed = 3;

// The small school's merged lesson (Friday 第五节, class 二班, 孙老师) widened to
// both classes and two teachers, every week or one week only.
void WidenMerged(Document& d, int week) {
  // Rewrites the first merged record to cover both classes and two teachers. A week of -1 means
  // every week; otherwise only that zero-based week. In each week, both classes' cells get Ts 1,
  // 体育 and both teachers where the lesson is held, and are cleared elsewhere.
  HbRec& h = d.Hb[0];
  h.Bans = {QStringLiteral("一年级一班"), QStringLiteral("一年级二班")};
  h.Teas = {QStringLiteral("孙老师"), QStringLiteral("王老师")};
  h.Week = week;
  for (int w = 0; w < kWeeks; ++w)
    for (int b : {kA, kB}) {
      BanSlot& c = d.Ban[static_cast<size_t>(b)].Kb[static_cast<size_t>(Slot(kMergedPeriod, kMergedDay, w))];
      const bool held = week < 0 || week == w;
      c.Ts = held ? 1 : 0;
      c.Km = held ? QStringLiteral("体育") : QString();
      c.Tea = held ? QStringLiteral("孙老师 王老师") : QString();
    }
}

struct DetailCase {
  const char* name;
  std::function<void(Document&)> setup;
  int ban, njs;
  std::vector<std::vector<QString>> rows;  // Lock, Zou, Km, Tea, Room, Set, XZ per week
  std::vector<bool> links;
  // A title of "-" means the detail should have no title.
  QString title;  // "-" for none
  QString merged;
};

void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const ::testing::TestParamInfo<DetailCase>& p) { return p.param.name; }

class SlotDetailTable : public ::testing::TestWithParam<DetailCase> {};

TEST_P(SlotDetailTable, RowsTitleAndMergedText) {
  const DetailCase& c = GetParam();
  Document d;
  MakeSmallSchool(d);
  c.setup(d);
  const SlotDetail got = BuildSlotDetail(d, c.ban, c.njs);
  ASSERT_EQ(got.Rows.size(), c.rows.size());
  for (size_t w = 0; w < c.rows.size(); ++w) {
    const SlotDetailRow& r = got.Rows[w];
    EXPECT_EQ((std::vector<QString>{r.Lock, r.Zou, r.Km, r.Tea, r.Room, r.Set, r.XZ}), c.rows[w]) << "week " << w;
    // Link flags are checked only when the case lists them.
    if (!c.links.empty()) {
      EXPECT_EQ(r.TeaLink, c.links[w]) << "week " << w;
    }
  }
  EXPECT_EQ(got.HasTitle, c.title != QLatin1String("-"));
  if (got.HasTitle) {
    EXPECT_EQ(got.Title, c.title);
  }
  EXPECT_EQ(got.ShowMerged, !c.merged.isEmpty());
  EXPECT_EQ(got.Merged, c.merged);
}

const QString kAuto = QStringLiteral("自动");
const QString kZk = QStringLiteral("正课");

INSTANTIATE_TEST_SUITE_P(
    SmallSchool, SlotDetailTable,
    ::testing::Values(
        DetailCase{"LessonOnlyInWeekTwo", [](Document& d) { Put(d, kA, Slot(1, kMon, 1), QStringLiteral("数学")); },
                   kA, Slot(1, kMon, 0),
                   {{"", "第1周", "", "", "", kAuto, kZk}, {"", "第2周", "数学", "李老师", "", kAuto, kZk}},
                   {true, true}, QStringLiteral("一年级一班 星期一 第二节"), ""},
        DetailCase{"WeekTwoSlotShowsTheWholeCell",
                   [](Document& d) {
                     // 物理 brings its room 实验室 into the week 1 row.
                     Put(d, kA, Slot(2, kWed, 0), QStringLiteral("物理"));
                     Put(d, kA, Slot(2, kWed, 1), QStringLiteral("语文"));
                   },
                   kA, Slot(2, kWed, 1),
                   {{"", "第1周", "物理", "王老师", "实验室", kAuto, kZk}, {"", "第2周", "语文", "张老师", "", kAuto, kZk}},
                   {true, true}, QStringLiteral("一年级一班 星期三 第三节"), ""},
        DetailCase{"MergedEveryWeek", [](Document& d) { WidenMerged(d, -1); }, kB, Slot(kMergedPeriod, kMergedDay, 1),
                   {{"", "第1周", "体育", "孙老师 王老师", "", kAuto + " 合班", kZk},
                    {"", "第2周", "体育", "孙老师 王老师", "", kAuto + " 合班", kZk}},
                   {false, false}, QStringLiteral("一年级二班 星期五 第五节"),
                   QStringLiteral("所有周 由以下班合上这一节课：\n    一年级一班\n    一年级二班\n    合课教师：孙老师,王老师\n")},
        DetailCase{"MergedInWeekTwoOnly", [](Document& d) { WidenMerged(d, 1); }, kA, Slot(kMergedPeriod, kMergedDay, 0),
                   {{"", "第1周", "", "", "", kAuto, kZk},
                    {"", "第2周", "体育", "孙老师 王老师", "", kAuto + " 合班", kZk}},
                   {true, false}, QStringLiteral("一年级一班 星期五 第五节"),
                   QStringLiteral("第2周 由以下班合上这一节课：\n    一年级一班\n    一年级二班\n    合课教师：孙老师,王老师\n")},
        DetailCase{"LockInItsOwnRow",
                   [](Document& d) {
                     Put(d, kA, Slot(6, kMon, 1), QStringLiteral("自习"));
                     // The lock shows only in the week 2 row, whose cell is locked. The evening
                     // period gives kind 晚自习 and the title 晚自习一.
                     d.Ban[kA].Kb[static_cast<size_t>(Slot(6, kMon, 1))].Locked = true;
                   },
                   kA, Slot(6, kMon, 0),
                   {{"", "第1周", "", "", "", kAuto, "晚自习"}, {"锁定", "第2周", "自习", "", "", kAuto, "晚自习"}},
                   {true, true}, QStringLiteral("一年级一班 星期一 晚自习一"), ""},
        DetailCase{"NegativeClassKeepsTitleAndEmptiesColumns",
                   [](Document& d) { Put(d, kA, Slot(0, kMon, 0), QStringLiteral("语文")); }, -1, Slot(0, kMon, 0),
                   {{"", "第1周", "", "", "", "", ""}, {"", "第2周", "", "", "", "", ""}}, {false, false}, "-", ""},
        DetailCase{"CycleShortenedToOneWeek", [](Document& d) { SetWeekNum(d, 1); }, kA, 3,
                   {{"", "第1周", "", "", "", kAuto, kZk}}, {true}, QStringLiteral("一年级一班 星期三 第一节"), ""},
        DetailCase{"ClassNoLongerThere", [](Document&) {}, 7, Slot(0, kMon, 0),
                   {{"", "第1周", "", "", "", "", ""}, {"", "第2周", "", "", "", "", ""}}, {false, false}, "-", ""},
        DetailCase{"SlotPastThePeriods", [](Document&) {}, kA, Slot(kPeriods, kMon, 0),
                   {{"", "第1周", "", "", "", "", ""}, {"", "第2周", "", "", "", "", ""}}, {false, false}, "-", ""}),
    CaseName);

TEST(SlotDetail, TeacherLinkTipOnlyWithATeacher) {
  Document d;
  MakeSmallSchool(d);
  Put(d, kA, Slot(0, kMon, 0), QStringLiteral("语文"));
  const SlotDetail got = BuildSlotDetail(d, kA, Slot(0, kMon, 0));
  EXPECT_EQ(got.Rows[0].TeaTip, QStringLiteral("可以在这里击左键或者右键打开课表窗口。"));
  // The week 2 row has no teacher, so it has no tip.
  EXPECT_EQ(got.Rows[1].TeaTip, QString());
}

TEST(SlotDetail, TitleNamesTheFirstClassWhoseKeyBeginsIt) {
  Document d;
  MakeSmallSchool(d);
  // The match is by prefix, so the weekday and period after the key do not matter.
  EXPECT_EQ(TitleClass(d, QStringLiteral("一年级二班 星期一 第一节")), kB);
  EXPECT_EQ(TitleClass(d, QStringLiteral("一年级一班")), kA);
  // A title that begins with no class key, or an empty title, gives -1.
  EXPECT_EQ(TitleClass(d, QStringLiteral("Label1")), -1);
  EXPECT_EQ(TitleClass(d, QString()), -1);
  // An emptied class list keeps one nameless class; its empty key begins every title.
  d.Ban.resize(1);
  d.Ban[0].LjName.clear();
  d.Ban[0].Name.clear();
  // Even so, TitleClass returns -1, so a class with an empty key is never taken as the match.
  EXPECT_EQ(TitleClass(d, QStringLiteral("一年级一班 星期一 第一节")), -1);
}

}  // namespace
