#include <gtest/gtest.h>

#include "fixtures/consistency_audit.h"
#include "fixtures/template_school.h"
#include "model/cell_primitives.h"
#include "model/cycle_shape.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/room_teacher_ops.h"
#include "model/slots.h"

using namespace kb;

namespace {

// The template with one merged 电脑 lesson of both classes, Dumira and Corvel, on
// Monday period 1 (KsDay 8).
class MergedLessons : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    HbRec h;
    h.Teas = {QStringLiteral("Dumira"), QStringLiteral("Corvel")};
    h.Bans = {QStringLiteral("一年级一班"), QStringLiteral("一年级二班")};
    h.Km = QStringLiteral("电脑");
    h.Week = -1;
    h.Kb.assign(49, 0);
    h.Kb[8] = 1;
    d.Hb = {h};
  }
  int At(int period, int day, int week) const { return MakeNjs(d, period, day, week); }
  void ExpectConsistent() const { EXPECT_EQ(AuditConsistency(d), QStringList()); }
};

TEST_F(MergedLessons, EveryWeekFillsBothWeeksOfEveryClassAndTeacher) {
  ReSetHb(d);
  for (int b = 0; b < 2; ++b)
    for (int w = 0; w < 2; ++w) {
      const BanSlot& c = d.Ban[b].Kb[At(1, 1, w)];
      EXPECT_EQ(c.Ts, 1);
      EXPECT_EQ(c.Km, QStringLiteral("电脑"));
      EXPECT_EQ(c.Tea, QStringLiteral("Dumira Corvel"));
    }
  for (int t : {2, 3})
    for (int w = 0; w < 2; ++w) {
      EXPECT_EQ(d.Tea[t].Dk[At(1, 1, w)], 1);
      EXPECT_EQ(d.Tea[t].Kb[At(1, 1, w)], 0);
    }
  EXPECT_EQ(d.Tea[0].Dk[At(1, 1, 0)], 0);
  ExpectConsistent();
}

TEST_F(MergedLessons, OneWeekAndStaleCells) {
  ReSetHb(d);
  d.Hb[0].Week = 1;
  d.Hb[0].Kb[8] = 0;
  d.Hb[0].Kb[9] = 1;  // moved to Tuesday, second week only
  ReSetHb(d);
  for (int b = 0; b < 2; ++b) {
    for (int w = 0; w < 2; ++w) {
      const BanSlot& old = d.Ban[b].Kb[At(1, 1, w)];
      EXPECT_EQ(old.Ts, 0);
      EXPECT_TRUE(old.Km.isEmpty());
      EXPECT_TRUE(old.Tea.isEmpty());
      EXPECT_EQ(old.Ys, AutoYs());
    }
    EXPECT_EQ(d.Ban[b].Kb[At(1, 2, 0)].Ts, 0);
    EXPECT_EQ(d.Ban[b].Kb[At(1, 2, 1)].Ts, 1);
  }
  EXPECT_EQ(d.Tea[3].Dk[At(1, 1, 0)], 0);
  EXPECT_EQ(d.Tea[3].Kb[At(1, 1, 0)], -1);
  EXPECT_EQ(d.Tea[3].Dk[At(1, 2, 1)], 1);
  ExpectConsistent();
}

TEST_F(MergedLessons, WithoutSubjectWritesNothingAndUnknownNamesAreSkipped) {
  ReSetHb(d);
  d.Hb[0].Km.clear();
  HbRec other = d.Hb[0];
  other.Km = QStringLiteral("音乐");
  other.Teas = {QStringLiteral("Nobody"), QStringLiteral("Corvel")};
  other.Bans = {QStringLiteral("二年级一班"), QStringLiteral("一年级二班")};
  other.Kb.assign(49, 0);
  other.Kb[10] = 1;
  other.Week = 0;
  d.Hb.push_back(other);
  ReSetHb(d);
  EXPECT_EQ(d.Ban[0].Kb[At(1, 1, 0)].Ts, 0);
  EXPECT_TRUE(d.Ban[0].Kb[At(1, 1, 0)].Km.isEmpty());
  EXPECT_EQ(d.Ban[1].Kb[At(1, 3, 0)].Tea, QStringLiteral("Nobody Corvel"));
  EXPECT_EQ(d.Ban[0].Kb[At(1, 3, 0)].Ts, 0);
  EXPECT_EQ(d.Tea[2].Kb[At(1, 3, 0)], 1);
  // Everything else holds together; the audit names the cell with the unknown name.
  EXPECT_EQ(AuditConsistency(d),
            QStringList{QStringLiteral("class 1 (一年级二班) slot %1: merged lesson names Nobody, who is no teacher of the school")
                            .arg(At(1, 3, 0))});
}

// Once the last grade and the last teacher are deleted, the blank class and
// the blank teacher entry have empty names. A merged lesson saved with no class
// and no teacher (one empty name each) is held by neither.
TEST_F(MergedLessons, AnEmptyClassOrTeacherNameIsNoBlankEntry) {
  ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0);
  for (const char* t : {"Aldren", "Besko", "Corvel", "Dumira"}) ASSERT_GE(DelTea(d, QString::fromUtf8(t)), 0);
  ASSERT_EQ(d.Ban.size(), 1u);
  ASSERT_EQ(d.Tea.size(), 1u);
  ASSERT_FALSE(d.Tea[0].Dk.empty());
  d.Hb[0].Bans = {QString()};
  d.Hb[0].Teas = {QString()};
  ReSetHb(d);
  for (const BanSlot& c : d.Ban[0].Kb) {
    EXPECT_EQ(c.Ts, 0);
    EXPECT_TRUE(c.Km.isEmpty());
  }
  for (int dk : d.Tea[0].Dk) EXPECT_EQ(dk, 0);
  ExpectConsistent();
}

TEST_F(MergedLessons, OverwrittenLessonFreesItsTeacherAndPartner) {
  // Class 0: a double 语文 lesson of Aldren in periods 1 and 2 of Monday, week 0.
  SetKe(d, 0, At(1, 1, 0), 0, false, true);
  SetKe(d, 0, At(2, 1, 0), 0, false, true);
  ASSERT_EQ(d.Ban[0].Kb[At(2, 1, 0)].Lt, 2);
  ReSetHb(d);
  const BanSlot& c = d.Ban[0].Kb[At(1, 1, 0)];
  EXPECT_EQ(c.Km, QStringLiteral("电脑"));
  EXPECT_EQ(c.Ts, 1);
  EXPECT_EQ(c.Lt, 0);
  EXPECT_EQ(d.Tea[0].Kb[At(1, 1, 0)], -1);  // Aldren no longer teaches there
  EXPECT_EQ(d.Ban[0].Kb[At(2, 1, 0)].Lt, 0);
  EXPECT_EQ(d.Tea[0].Kb[At(2, 1, 0)], 0);
  ExpectConsistent();
}

TEST_F(MergedLessons, TeacherTakenFromAnotherClassLeavesThatLesson) {
  // Corvel teaches 音乐 in class 1 at the merged cell while the merged lesson
  // names class 0 only.
  d.Hb[0].Bans = {QStringLiteral("一年级一班")};
  SetKe(d, 1, At(1, 1, 1), 2, false, true);
  ReSetHb(d);
  EXPECT_TRUE(d.Ban[1].Kb[At(1, 1, 1)].Km.isEmpty());
  EXPECT_EQ(d.Ban[1].Kb[At(1, 1, 1)].Ys, AutoYs());
  EXPECT_EQ(d.Tea[2].Kb[At(1, 1, 1)], 0);
  EXPECT_EQ(d.Tea[2].Dk[At(1, 1, 1)], 1);
  ExpectConsistent();
}

TEST_F(MergedLessons, WeekBeyondTheCycleHasNoSlot) {
  d.Hb[0].Week = 3;
  ReSetHb(d);
  for (const BanRec& b : d.Ban)
    for (const BanSlot& c : b.Kb) EXPECT_EQ(c.Ts, 0);
  ExpectConsistent();
}

TEST_F(MergedLessons, ShortCellFlagsAndSlotlessEntriesArePassedOver) {
  d.Hb[0].Kb.resize(5);  // sized for another day length
  d.Hb[0].Kb[3] = 1;
  d.Tea.push_back(TeaRec{QStringLiteral("Edda")});
  d.Hb[0].Teas << QStringLiteral("Edda");
  ReSetHb(d);
  EXPECT_EQ(d.Ban[0].Kb[At(0, 3, 0)].Ts, 1);
  EXPECT_TRUE(d.Tea[4].Kb.empty());
}

// A day cut below the merged lesson's period and lengthened again: the period
// comes back empty, and re-applying the merged lessons leaves what was placed
// there since.
TEST_F(MergedLessons, CutPeriodComesBackWithoutItsMergedLesson) {
  d.Hb[0].Kb[8] = 0;
  d.Hb[0].Kb[6 * 7 + 1] = 1;  // Monday, period 6
  ReSetHb(d);
  ASSERT_EQ(d.Ban[0].Kb[At(6, 1, 0)].Ts, 1);
  SetDayKs(d, 5);
  EXPECT_EQ(d.Hb[0].Kb, std::vector<int>(35, 0));
  SetDayKs(d, 7);
  EXPECT_EQ(d.Hb[0].Kb, std::vector<int>(49, 0));
  SetKe(d, 0, At(6, 1, 0), 0, false, true);
  SetKe(d, 1, At(6, 1, 1), 2, false, true);
  auto lessons = [this] {
    int n = 0;
    for (const BanRec& b : d.Ban)
      for (const BanSlot& c : b.Kb) n += c.Km.isEmpty() ? 0 : 1;
    return n;
  };
  const int placed = lessons();
  ReSetHb(d);
  EXPECT_EQ(lessons(), placed);
  EXPECT_EQ(d.Ban[0].Kb[At(6, 1, 0)].Km, QStringLiteral("语文"));
  EXPECT_EQ(d.Ban[1].Kb[At(6, 1, 1)].Km, QStringLiteral("音乐"));
  for (const BanRec& b : d.Ban)
    for (const BanSlot& c : b.Kb) EXPECT_EQ(c.Ts, 0);
  for (const TeaRec& t : d.Tea) EXPECT_EQ(t.Dk, std::vector<int>(98, 0));
  ExpectConsistent();
}

}  // namespace
