/*
 * Tests the class-subject list calls on the template-school fixture. AddBanKm and DelBanKm add and
 * remove a class's subject entries, while SetBanKmTea, ChangeBanKmTea and DelBanKmTea attach, swap
 * or detach an entry's teacher. The tests check the returned index or code, the entry list, and
 * the timetable cells and teacher slot arrays those calls rewrite. They also check whether the
 * history grew, and most end with ExpectConsistent requiring an empty audit. Lessons in a merged
 * cell must come through every teacher call unchanged.
 */
#include <gtest/gtest.h>

#include "fixtures/consistency_audit.h"
#include "fixtures/template_school.h"
#include "model/cell_primitives.h"
#include "model/class_subjects.h"
#include "model/init_data.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"

using namespace kb;

namespace {

class ClassSubjects : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override { fixtures::MakeTemplateSchool(d); }
  // These helpers index without bounds checks, so each test keeps to classes, slots and entries
  // the fixture holds.
  const BanSlot& Cell(int ban, int njs) const { return d.Ban[ban].Kb[njs]; }
  const QString& Subject(int ban, int km) const { return d.Ban[ban].Kms[km].Name; }
  static QString S(const char16_t* s) { return QString::fromUtf16(s); }
  void ExpectConsistent() const { EXPECT_EQ(AuditConsistency(d), QStringList()); }
};

TEST_F(ClassSubjects, AddFindsOrFills) {
  // An existing name returns its index (数学 is 1) and ignores the room argument.
  EXPECT_EQ(AddBanKm(d, 0, S(u"数学"), S(u"微机室")), 1);
  EXPECT_TRUE(d.Ban[0].Kms[1].Js.isEmpty());  // an existing entry keeps its room
  // A new name is appended at 4 with its room and one XZ entry for each of the fixture's three
  // lesson kinds.
  EXPECT_EQ(AddBanKm(d, 0, S(u"体育"), S(u"操场")), 4);
  EXPECT_EQ(d.Ban[0].Kms[4].Js, S(u"操场"));
  EXPECT_EQ(d.Ban[0].Kms[4].XZ.size(), 3u);

  Document e;
  InitData(e);
  e.KeXZ = {S(u"正课"), S(u"早自习")};
  // A freshly initialised document holds one nameless entry, which is reused rather than appended
  // to, so the result is 0 and the list stays at one entry with one XZ per kind in KeXZ.
  EXPECT_EQ(AddBanKm(e, 0, S(u"语文"), QString()), 0);  // fills the class's empty entry
  ASSERT_EQ(e.Ban[0].Kms.size(), 1u);
  EXPECT_EQ(e.Ban[0].Kms[0].XZ.size(), 2u);
}

TEST_F(ClassSubjects, AddRefusesNamesNoSubjectCanHave) {
  // Empty and blank names, the AutoYs marker, and names holding '|' or ',' are all refused with
  // -1, and the list keeps its four entries.
  for (const QString& bad : {QString(), S(u"  "), AutoYs(), S(u"语|文"), S(u"语,文")})
    EXPECT_EQ(AddBanKm(d, 0, bad, QString()), -1) << bad.toStdString();
  EXPECT_EQ(d.Ban[0].Kms.size(), 4u);
}

TEST_F(ClassSubjects, DelClearsLessonsThenRemovesEntry) {
  SetKe(d, 0, 30, 1, false, true);
  SetKe(d, 0, 44, 1, false, true);  // the second half of a double lesson
  ASSERT_EQ(d.Tea[1].Kb[30], 0);
  // DelBanKm returns the removed index; later entries shift down, so 音乐 moves to 1, while class
  // 1's own list is untouched.
  EXPECT_EQ(DelBanKm(d, 0, S(u"数学")), 1);
  ASSERT_EQ(d.Ban[0].Kms.size(), 3u);
  EXPECT_EQ(Subject(0, 1), S(u"音乐"));
  for (int njs : {30, 44}) {
    EXPECT_TRUE(Cell(0, njs).Km.isEmpty());
    EXPECT_TRUE(Cell(0, njs).Tea.isEmpty());
    EXPECT_EQ(Cell(0, njs).Lt, 0);
    EXPECT_EQ(Cell(0, njs).Ys, AutoYs());
    EXPECT_EQ(d.Tea[1].Kb[njs], -1);
  }
  EXPECT_EQ(d.Ban[1].Kms.size(), 4u);
  // A name with no entry returns kKmUnknown, and the empty name and AutoYs return kKmClear and
  // kKmAuto without removing anything.
  EXPECT_EQ(DelBanKm(d, 0, S(u"物理")), kKmUnknown);
  EXPECT_EQ(DelBanKm(d, 0, QString()), kKmClear);
  EXPECT_EQ(DelBanKm(d, 0, AutoYs()), kKmAuto);
  EXPECT_EQ(d.Ban[0].Kms.size(), 3u);
  ExpectConsistent();
}

TEST_F(ClassSubjects, DelOfOnlySubjectLeavesEmptyEntry) {
  for (const char16_t* km : {u"数学", u"音乐", u"电脑"}) DelBanKm(d, 1, S(km));
  SetKe(d, 1, 50, 0, false, true);
  d.Ban[1].Kms[0].XZ[0].Ks = 9;
  // Removing a class's last subject keeps one nameless entry with no teacher and three kind
  // entries whose counts go back to 0 (the 9 set above becomes 0); the lesson at 50 is cleared as
  // well.
  EXPECT_EQ(DelBanKm(d, 1, S(u"语文")), 0);
  ASSERT_EQ(d.Ban[1].Kms.size(), 1u);
  EXPECT_TRUE(Subject(1, 0).isEmpty());
  EXPECT_TRUE(d.Ban[1].Kms[0].Tea.isEmpty());
  ASSERT_EQ(d.Ban[1].Kms[0].XZ.size(), 3u);
  EXPECT_EQ(d.Ban[1].Kms[0].XZ[0].Ks, 0);
  EXPECT_TRUE(Cell(1, 50).Km.isEmpty());
  EXPECT_EQ(Cell(1, 50).Ys, AutoYs());
  EXPECT_EQ(d.Tea[0].Kb[50], -1);
  ExpectConsistent();
}

TEST_F(ClassSubjects, SetTeacherRefusals) {
  struct Case {
    const char* what;
    QString tea, km;
    int want;
  } cases[] = {
      {"same teacher", S(u"Besko"), S(u"数学"), 1},
      {"another teacher already", S(u"Aldren"), S(u"数学"), -1},
      {"subject missing", S(u"Aldren"), S(u"物理"), -1},
  };
  // Setting the teacher an entry already has returns its index 1; another teacher, or a subject
  // the class lacks, gets -1 and leaves Besko in place.
  for (const Case& c : cases) EXPECT_EQ(SetBanKmTea(d, 0, c.tea, c.km), c.want) << c.what;
  EXPECT_EQ(d.Ban[0].Kms[1].Tea, S(u"Besko"));

  DelBanKmTea(d, 0, S(u"Besko"), S(u"数学"));
  // Even with the entry free, a name that is not a teacher of the school is refused.
  EXPECT_EQ(SetBanKmTea(d, 0, S(u"Nobody"), S(u"数学")), -1);
  EXPECT_TRUE(d.Ban[0].Kms[1].Tea.isEmpty());
}

TEST_F(ClassSubjects, SetTeacherReplacesLessonsAndDisplaces) {
  // 数学 placed in class 0 without a teacher; Aldren teaches 语文 in class 1 at 44.
  DelBanKmTea(d, 0, S(u"Besko"), S(u"数学"));
  SetKe(d, 0, 30, 1, false, true);
  SetKe(d, 0, 44, 1, false, true);
  d.Ban[0].UseOwnYs = true;
  d.Ban[0].Kb[30].Ys = S(u"数学");
  SetKe(d, 1, 44, 0, false, true);
  ASSERT_TRUE(Cell(0, 30).Tea.isEmpty());
  // The history point is set before `before` is read, so the equality below shows the teacher call
  // itself records nothing.
  d.history().SetDqPoint(0);
  const int before = d.history().Count();

  // Both lessons are re-placed under Aldren, keeping their 1/2 double marks and the fixed preset,
  // and Aldren's own lesson in class 1 at 44 is displaced.
  EXPECT_EQ(SetBanKmTea(d, 0, S(u"Aldren"), S(u"数学")), 1);
  for (int njs : {30, 44}) {
    EXPECT_EQ(Cell(0, njs).Tea, S(u"Aldren"));
    EXPECT_EQ(d.Tea[0].Kb[njs], 0);
  }
  EXPECT_EQ(Cell(0, 30).Lt, 1);
  EXPECT_EQ(Cell(0, 44).Lt, 2);
  EXPECT_EQ(Cell(0, 30).Ys, S(u"数学"));  // re-placing keeps the fixed preset
  EXPECT_TRUE(Cell(1, 44).Km.isEmpty());  // Aldren's lesson in class 1 gave way
  EXPECT_EQ(d.history().Count(), before);
  ExpectConsistent();
}

TEST_F(ClassSubjects, ChangeTeacherMovesOnlyTheOldTeachersLessons) {
  SetKe(d, 1, 30, 2, false, true);
  SetKe(d, 1, 32, 2, false, true);
  // The hand edit keeps the cell and both teachers' slot arrays in step, so the audit stays clean.
  d.Ban[1].Kb[32].Tea = S(u"Besko");  // taught by somebody else
  d.Tea[1].Kb[32] = 1;
  d.Tea[2].Kb[32] = -1;
  d.Ban[1].Kb[30].Ys = S(u"音乐");
  d.history().SetDqPoint(0);
  const int before = d.history().Count();

  // Only cells taught by the old teacher move: 30 goes from Corvel to Dumira with its preset kept,
  // while 32 stays with Besko.
  EXPECT_EQ(ChangeBanKmTea(d, 1, S(u"Corvel"), S(u"音乐"), S(u"Dumira")), 2);
  EXPECT_EQ(d.Ban[1].Kms[2].Tea, S(u"Dumira"));
  EXPECT_EQ(Cell(1, 30).Tea, S(u"Dumira"));
  EXPECT_EQ(Cell(1, 30).Ys, S(u"音乐"));
  EXPECT_EQ(d.Tea[3].Kb[30], 1);
  EXPECT_EQ(d.Tea[2].Kb[30], -1);
  EXPECT_EQ(Cell(1, 32).Tea, S(u"Besko"));
  EXPECT_EQ(d.Tea[1].Kb[32], 1);
  EXPECT_EQ(d.history().Count(), before);

  // Changing the entry to Aldren is refused with -1.
  EXPECT_EQ(ChangeBanKmTea(d, 1, S(u"Corvel"), S(u"音乐"), S(u"Aldren")), -1);
  ExpectConsistent();
  // A teacher the list does not hold is written all the same (the editors
  // refuse to pass one on); the audit names the cell that holds him.
  EXPECT_EQ(ChangeBanKmTea(d, 1, S(u"Dumira"), S(u"音乐"), S(u"新老师")), 2);
  EXPECT_EQ(Cell(1, 30).Tea, S(u"新老师"));
  EXPECT_EQ(d.Tea[3].Kb[30], -1);
  EXPECT_EQ(AuditConsistency(d), QStringList{S(u"class 1 (一年级二班) slot 30: 新老师 is no teacher of the school")});
}

TEST_F(ClassSubjects, DelTeacherNeedsTheMatchingPair) {
  SetKe(d, 0, 30, 0, false, true);
  // A teacher who does not match the entry gets -1 and the lesson stays; the matching pair returns
  // index 0, clears the lesson and the entry's teacher, and frees Aldren's slot.
  EXPECT_EQ(DelBanKmTea(d, 0, S(u"Besko"), S(u"语文")), -1);
  EXPECT_EQ(Cell(0, 30).Km, S(u"语文"));
  EXPECT_EQ(DelBanKmTea(d, 0, S(u"Aldren"), S(u"语文")), 0);
  EXPECT_TRUE(Cell(0, 30).Km.isEmpty());
  EXPECT_TRUE(d.Ban[0].Kms[0].Tea.isEmpty());
  EXPECT_EQ(d.Tea[0].Kb[30], -1);
  ExpectConsistent();
}

TEST_F(ClassSubjects, MergedCellsAreLeftToTheMergedLesson) {
  // Class 0 holds a merged 音乐 lesson of Corvel at 30.
  BanSlot& c = d.Ban[0].Kb[30];
  c.Km = S(u"音乐");
  c.Tea = S(u"Corvel");
  c.Ts = 1;
  d.Tea[2].Kb[30] = 0;
  d.Tea[2].Dk[30] = 1;
  // Each of the three teacher calls returns the entry index 2, yet the hand-built merged cell
  // keeps 音乐, Corvel and Ts 1, and Corvel's slot keeps Kb 0 and Dk 1.
  EXPECT_EQ(ChangeBanKmTea(d, 0, S(u"Corvel"), S(u"音乐"), S(u"Aldren")), 2);
  EXPECT_EQ(DelBanKmTea(d, 0, S(u"Aldren"), S(u"音乐")), 2);
  EXPECT_EQ(SetBanKmTea(d, 0, S(u"Besko"), S(u"音乐")), 2);
  EXPECT_EQ(Cell(0, 30).Km, S(u"音乐"));
  EXPECT_EQ(Cell(0, 30).Tea, S(u"Corvel"));
  EXPECT_EQ(Cell(0, 30).Ts, 1);
  EXPECT_EQ(d.Tea[2].Dk[30], 1);
  EXPECT_EQ(d.Tea[2].Kb[30], 0);
}

}  // namespace
