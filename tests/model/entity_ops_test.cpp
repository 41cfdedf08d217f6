/*
 * Checks the rename, delete and short-name operations on classes, grades, teachers, rooms and
 * subject groups of a five-class school, plus the mutual requirement links that SetTeaTs keeps
 * between teachers. After each operation a test reads the shifted indices and the name references
 * in subjects, cells, merged lessons, group lists and leaders. It also reads the events the
 * observer logged, then runs two audits that must report no problems. The own-field suite runs
 * each operation once with a name held in the entry it changes and once with a copy, and requires
 * the two results to match. Refused calls return -1 and change nothing.
 */
#include <gtest/gtest.h>

#include "fixtures/case_names.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/reference_audit.h"
#include "fixtures/template_school.h"
#include "model/cell_primitives.h"
#include "model/class_subjects.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/move_history.h"
#include "model/room_teacher_ops.h"
#include "model/slots.h"
#include "model/subject_group_ops.h"
#include "model_fakes.h"
#include "fixtures/doc_dump.h"

using namespace kb;

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

// The template grown to five classes: 一年级 一班, 二班 and 二年级 一班, 二班, 三班,
// each taking the four subjects with the template's teachers. Lessons stand in
// classes 1 to 4; one merged 电脑 lesson of Dumira joins 二年级一班 and 二年级二班
// in every week of Monday's third period (merged lesson 2, so its teacher slots
// hold the index of the class to delete); groups, a leader and a requirement
// link between Aldren and Besko complete the references.
class EntityOps : public ::testing::Test {
 protected:
  Document d;
  fakes::TreeLog tree;
  // Cell of period 3, Monday among one week's 49 cells. Its two slots in the 98-slot class and
  // teacher tables are kMergedCell * 2 and kMergedCell * 2 + 1 (44 and 45).
  static constexpr int kMergedCell = 3 * 7 + 1;  // period 3, Monday

  // Events are cleared after attaching so that each test sees only its own, and the starting
  // document is audited before every test.
  void SetUp() override {
    Build(d);
    tree.Attach(d);
    tree.events.clear();
    ExpectConsistent();
  }

  // Classes end as 0 一年级一班, 1 一年级二班 and 2 to 4 二年级一班 to 三班. Teachers 0 to 3 are Aldren, Besko,
  // Corvel and Dumira, and subjects 0 to 3 are 语文, 数学, 音乐 and 电脑. The groups 理科组, 艺术组 and 教研组 are
  // appended at 4 to 6.
  static void Build(Document& d) {
    fixtures::MakeTemplateSchool(d);
    AddLj(d, S(u"二年级"));
    for (const char16_t* c : {u"一班", u"二班", u"三班"}) {
      const int b = AddBan(d, S(u"二年级"), S(c));
      const char16_t* subjects[] = {u"语文", u"数学", u"音乐", u"电脑"};
      const char16_t* teachers[] = {u"Aldren", u"Besko", u"Corvel", u"Dumira"};
      for (int k = 0; k < 4; ++k) {
        // Only the fourth subject, 电脑, gets a room.
        AddBanKm(d, b, S(subjects[k]), k == 3 ? S(u"微机室") : QString());
        SetBanKmTea(d, b, S(teachers[k]), S(subjects[k]));
      }
    }
    // The fourth argument is the index in the class's subject list, matching the teacher named
    // beside each call.
    SetKe(d, 2, MakeNjs(d, 1, 2, 0), 0, false, true);  // Aldren
    SetKe(d, 3, MakeNjs(d, 1, 3, 0), 1, false, true);  // Besko
    SetKe(d, 4, MakeNjs(d, 1, 4, 1), 2, false, true);  // Corvel
    SetKe(d, 1, MakeNjs(d, 2, 2, 0), 3, false, true);  // Dumira, 微机室

    // Entries 0 and 1 stay blank copies so the merged lessons sit at 2 and 3. Index 2 equals the
    // class that DelBan deletes.
    HbRec empty = d.Hb[0];
    HbRec h;
    h.Teas = {S(u"Dumira")};
    h.Bans = {S(u"二年级一班"), S(u"二年级二班")};
    h.Km = S(u"电脑");
    h.Week = -1;
    // One flag per cell of a week's 49; the first merged lesson sits in cell 22 and the later one
    // in cell 23.
    h.Kb.assign(49, 0);
    h.Kb[kMergedCell] = 1;
    HbRec later = h;
    later.Teas = {S(u"Corvel"), S(u"Besko")};
    later.Bans = {S(u"二年级三班"), S(u"一年级一班")};
    later.Km = S(u"音乐");
    later.Kb.assign(49, 0);
    later.Kb[kMergedCell + 1] = 1;
    d.Hb = {empty, empty, h, later};
    // The tests read the merged lessons back from the slots filled here: Ts 1 in the class cells,
    // and the merged lesson's index with Dk 1 in the teacher's.
    ReSetHb(d);

    AddGp(d, S(u"理科组"), QString(), 0, false);
    AddGp(d, S(u"艺术组"), QString(), 0, false);
    AddGp(d, S(u"教研组"), QString(), 0, false);
    // Group lists are names joined by |; Corvel is in all three groups.
    d.Tea[2].Gp = S(u"理科组|艺术组|教研组");
    d.Tea[3].Gp = S(u"艺术组");
    d.Ban[3].Kms[0].Gp = S(u"艺术组|理科组");
    d.Gp[5].Leader = S(u"Corvel");
    // Setting Aldren's side writes the matching link into Besko's text at the same cell.
    ASSERT_EQ(SetTeaTs(d, S(u"Aldren"), Ts(5, S(u"Besko"))), 0);
    ASSERT_EQ(d.Tea[1].TsStr, Ts(5, S(u"Aldren")));

    // With the point at 0 the next move is recorded, so history holds exactly one move that DelBan
    // is expected to clear.
    d.history().SetDqPoint(0);
    SetKe(d, 0, MakeNjs(d, 0, 1, 0), 0, false, false);  // one recorded move
    ASSERT_EQ(d.history().Count(), 1);
  }

  // Slot number of a period, weekday and week in this document.
  int At(int period, int day, int week) const { return MakeNjs(d, period, day, week); }
  // A requirement text of the template's 49 cells with one entry set.
  static QString Ts(int cell, const QString& entry) {
    QStringList e;
    for (int i = 0; i < 49; ++i) e << QString();
    e[cell] = entry;
    return e.join(u'|');
  }
  void ExpectConsistent() const {
    // Both audits return the problems they find, so an empty list means the document passes.
    EXPECT_EQ(AuditConsistency(d), QStringList());
    EXPECT_EQ(fixtures::AuditReferences(d, tree.Keys()), QStringList());
  }
};

TEST_F(EntityOps, DelBanRenumbersEveryClassIndex) {
  d.CopyBan = 4;
  EXPECT_EQ(DelBan(d, 2), 0);
  EXPECT_EQ(d.CopyBan, 3);  // the class sheet's copy source follows its class
  ASSERT_EQ(d.Ban.size(), 4u);
  EXPECT_EQ(BanKey(d.Ban[2]), S(u"二年级二班"));
  EXPECT_EQ(BanKey(d.Ban[3]), S(u"二年级三班"));
  for (int b = 0; b < 4; ++b)
    for (const BanSlot& c : d.Ban[b].Kb) EXPECT_EQ(c.Ban, b);
  // Class indices above 2 drop by one: Besko's class 3 becomes 2 and Corvel's 4 becomes 3. The
  // slot that taught class 2 becomes -1.
  EXPECT_EQ(d.Tea[0].Kb[At(1, 2, 0)], -1);  // taught the deleted class
  EXPECT_EQ(d.Tea[1].Kb[At(1, 3, 0)], 2);
  EXPECT_EQ(d.Tea[2].Kb[At(1, 4, 1)], 3);
  EXPECT_EQ(d.Tea[3].Kb[At(2, 2, 0)], 1);  // an earlier class keeps its index
  EXPECT_EQ(d.Tea[0].Kb[At(0, 1, 0)], 0);
  for (int w = 0; w < 2; ++w) {  // merged-lesson slots hold merged lessons, not classes
    // Dumira's merged slots hold merged lesson 2, the same number as the deleted class. Besko's
    // later ones hold 3, above it. Both must stay unchanged.
    EXPECT_EQ(d.Tea[3].Kb[kMergedCell * 2 + w], 2);
    EXPECT_EQ(d.Tea[3].Dk[kMergedCell * 2 + w], 1);
    EXPECT_EQ(d.Tea[1].Kb[(kMergedCell + 1) * 2 + w], 3);
    // Old class 3, now 2, still shows the merged lesson in both weeks.
    EXPECT_EQ(d.Ban[2].Kb[kMergedCell * 2 + w].Ts, 1);
  }
  // The deleted class's key is dropped from the merged lesson's class list.
  EXPECT_EQ(d.Hb[2].Bans, QStringList{S(u"二年级二班")});
  EXPECT_EQ(d.Hb[3].Bans, (QStringList{S(u"二年级三班"), S(u"一年级一班")}));
  // Deleting a class clears the move history.
  EXPECT_EQ(d.history().Count(), 0);
  EXPECT_EQ(tree.events, QStringList{S(u"remove Sba二年级一班")});
  ExpectConsistent();
}

TEST_F(EntityOps, DelBanOfTheOnlyClassEmptiesIt) {
  // Deleting 二年级 and then class 1 leaves 一年级一班 as the only class.
  DelLj(d, S(u"二年级"));
  DelBan(d, 1);
  // BZR is set to show which fields emptying the class leaves in place.
  d.Ban[0].BZR = S(u"Aldren");
  EXPECT_EQ(DelBan(d, 0), 0);
  ASSERT_EQ(d.Ban.size(), 1u);
  EXPECT_TRUE(d.Ban[0].Name.isEmpty());
  EXPECT_TRUE(d.Ban[0].LjName.isEmpty());
  // The name and grade are cleared, but BZR, the subject list and the slot table are kept.
  EXPECT_EQ(d.Ban[0].BZR, S(u"Aldren"));
  EXPECT_EQ(d.Ban[0].Kms.size(), 1u);
  EXPECT_EQ(d.Ban[0].Kb.size(), 98u);
  // Every class slot of every teacher, marked by Dk 0, must now be -1; merged slots are skipped.
  for (const TeaRec& t : d.Tea)
    for (size_t s = 0; s < t.Kb.size(); ++s) {
      if (t.Dk[s] == 0) {
        EXPECT_EQ(t.Kb[s], -1);
      }
    }
  EXPECT_EQ(AddBan(d, S(u"一年级"), S(u"五班")), 0);  // fills the emptied entry
  // With one class left, index 7 is out of range and refused.
  EXPECT_EQ(DelBan(d, 7), -1);
  ExpectConsistent();
}

TEST_F(EntityOps, DelLjDeletesItsClassesIndexZeroIncluded) {
  // The grade's classes go as in DelBan, so the 二年级 classes move to 0 to 2 and Besko's class 3
  // becomes 1.
  EXPECT_EQ(DelLj(d, S(u"一年级")), 0);
  ASSERT_EQ(d.Ban.size(), 3u);
  for (const BanRec& b : d.Ban) EXPECT_EQ(b.LjName, S(u"二年级"));
  ASSERT_EQ(d.Lj.size(), 1u);
  EXPECT_EQ(d.Tea[1].Kb[At(1, 3, 0)], 1);
  EXPECT_EQ(d.Hb[3].Bans, QStringList{S(u"二年级三班")});
  // Classes are removed from the highest index down, then the grade.
  EXPECT_EQ(tree.events, (QStringList{S(u"remove Sba一年级二班"), S(u"remove Sba一年级一班"), S(u"remove Mlj一年级")}));
  EXPECT_EQ(DelLj(d, S(u"一年级")), -1);
  ExpectConsistent();

  EXPECT_EQ(DelLj(d, S(u"二年级")), 0);  // the last grade: one empty entry each
  ASSERT_EQ(d.Lj.size(), 1u);
  EXPECT_TRUE(d.Lj[0].Name.isEmpty());
  EXPECT_TRUE(d.Lj[0].Short.isEmpty());
  ASSERT_EQ(d.Ban.size(), 1u);
  EXPECT_TRUE(d.Ban[0].Name.isEmpty());
  ExpectConsistent();
}

TEST_F(EntityOps, DelTeaClearsItsLessonsFirst) {
  // A 数学 lesson of class 4 still shows Besko after its teacher changed.
  SetKe(d, 4, At(2, 5, 0), 1, false, true);
  ChangeBanKmTea(d, 4, S(u"Besko"), S(u"数学"), S(u"Aldren"));
  d.Ban[4].Kb[At(2, 5, 0)].Tea = S(u"Besko");
  d.Tea[0].Kb[At(2, 5, 0)] = -1;
  d.Tea[1].Kb[At(2, 5, 0)] = 4;
  // Besko also leads 理科组, which the delete must clear.
  d.Gp[4].Leader = S(u"Besko");

  // Returns the teacher's former index 1; Corvel and Dumira move down.
  EXPECT_EQ(DelTea(d, S(u"Besko")), 1);
  ASSERT_EQ(d.Tea.size(), 3u);
  EXPECT_EQ(d.Tea[1].Name, S(u"Corvel"));
  // Classes 0 to 3 lose 数学's teacher. Class 4 keeps Aldren because the subject's teacher is
  // matched by name.
  for (int b = 0; b < 4; ++b) EXPECT_TRUE(d.Ban[b].Kms[1].Tea.isEmpty());
  EXPECT_EQ(d.Ban[4].Kms[1].Tea, S(u"Aldren"));
  // Besko's placed lesson in class 3 is removed, and its preset becomes AutoYs.
  const BanSlot& c = d.Ban[3].Kb[At(1, 3, 0)];
  EXPECT_TRUE(c.Km.isEmpty());
  EXPECT_EQ(c.Ys, AutoYs());
  // Class 4's cell is cleared too, because the cell's own teacher name decides, not the subject's.
  EXPECT_TRUE(d.Ban[4].Kb[At(2, 5, 0)].Km.isEmpty());
  EXPECT_EQ(d.Hb[3].Teas, QStringList{S(u"Corvel")});
  // The merged lesson's cell text now names Corvel alone.
  for (int w = 0; w < 2; ++w) EXPECT_EQ(d.Ban[4].Kb[(kMergedCell + 1) * 2 + w].Tea, S(u"Corvel"));
  EXPECT_TRUE(d.Tea[0].TsStr.isEmpty());  // its link is gone from Aldren's text
  EXPECT_TRUE(d.Gp[4].Leader.isEmpty());
  EXPECT_EQ(tree.events, QStringList{S(u"remove SteBesko")});
  EXPECT_EQ(DelTea(d, S(u"Besko")), -1);
  ExpectConsistent();
}

TEST_F(EntityOps, DelTeaOfTheOnlyMergedTeacherLeavesNoTeachers) {
  // Dumira is merged lesson 2's only teacher.
  DelTea(d, S(u"Dumira"));
  EXPECT_TRUE(d.Hb[2].Teas.isEmpty());
  for (int w = 0; w < 2; ++w) {
    EXPECT_EQ(d.Ban[2].Kb[kMergedCell * 2 + w].Ts, 1);  // the merged lesson itself stays
    EXPECT_TRUE(d.Ban[2].Kb[kMergedCell * 2 + w].Tea.isEmpty());
  }
  ExpectConsistent();
}

TEST_F(EntityOps, DelTeaKeepsNamesThatMerelyContainIt) {
  AddTea(d, S(u"Corvella"), QString());
  // Names that contain or extend Corvel stay, so list entries are compared whole.
  d.Hb[3].Teas = {S(u"Corvella"), S(u"Corvel"), S(u"ACorvel")};
  AddTea(d, S(u"ACorvel"), QString());
  DelTea(d, S(u"Corvel"));
  EXPECT_EQ(d.Hb[3].Teas, (QStringList{S(u"Corvella"), S(u"ACorvel")}));
  ExpectConsistent();
}

TEST_F(EntityOps, DelGpTurnsPresetsToAutoAndCleansGroupLists) {
  // 音乐 is set as a preset in the shared table and in class 1's own table. It is also put in
  // Aldren's group list beside an empty item.
  d.YsKb[At(1, 5, 1)] = S(u"音乐");
  d.Ban[1].UseOwnYs = true;
  d.Ban[1].Kb[At(2, 1, 0)].Ys = S(u"音乐");
  d.Tea[0].Gp = S(u"音乐||理科组");

  // Returns 音乐's index 2; 电脑 moves to 2 and every group after it shifts down.
  EXPECT_EQ(DelGp(d, S(u"音乐")), 2);
  ASSERT_EQ(d.Gp.size(), 6u);
  EXPECT_EQ(d.Gp[2].Name, S(u"电脑"));
  for (const BanRec& b : d.Ban) {
    EXPECT_EQ(b.Kms.size(), 3u);
    EXPECT_LT(FindBanKm(d, static_cast<int>(&b - d.Ban.data()), S(u"音乐")), 0);
  }
  // Corvel's placed 音乐 lesson in class 4 is removed from the cell and from Corvel's table.
  EXPECT_TRUE(d.Ban[4].Kb[At(1, 4, 1)].Km.isEmpty());
  EXPECT_EQ(d.Tea[2].Kb[At(1, 4, 1)], -1);
  EXPECT_EQ(d.YsKb[At(1, 5, 1)], AutoYs());
  EXPECT_EQ(d.Ban[1].Kb[At(2, 1, 0)].Ys, AutoYs());
  // Both the deleted name and the empty item leave the | list.
  EXPECT_EQ(d.Tea[0].Gp, S(u"理科组"));
  EXPECT_TRUE(d.Hb[3].Km.isEmpty());  // the merged 音乐 lesson is no longer held
  // The merged lesson's class and teacher slots are released, with Ts and Dk back to 0.
  for (int w = 0; w < 2; ++w) {
    EXPECT_EQ(d.Ban[4].Kb[(kMergedCell + 1) * 2 + w].Ts, 0);
    EXPECT_EQ(d.Tea[1].Dk[(kMergedCell + 1) * 2 + w], 0);
  }
  EXPECT_EQ(tree.events, QStringList{S(u"remove Sgp音乐")});
  ExpectConsistent();

  // 艺术组 is now at 4 after the shift.
  EXPECT_EQ(DelGp(d, S(u"艺术组")), 4);
  EXPECT_EQ(d.Tea[2].Gp, S(u"理科组|教研组"));
  EXPECT_TRUE(d.Tea[3].Gp.isEmpty());
  EXPECT_EQ(d.Ban[3].Kms[0].Gp, S(u"理科组"));
  EXPECT_EQ(DelGp(d, S(u"艺术组")), -1);
  ExpectConsistent();
}

TEST_F(EntityOps, DelGpOfTheLaterOfTwoEntries) {
  // The copy gets TsKm 1 only so it differs from the first 语文 entry.
  d.Gp.push_back(d.Gp[0]);  // a second 语文
  d.Gp.back().TsKm = S(u"1");
  // The later duplicate, at index 7, is the one removed, and Gp[0] remains.
  EXPECT_EQ(DelGp(d, S(u"语文")), 7);
  EXPECT_EQ(d.Gp.size(), 7u);
  EXPECT_EQ(d.Gp[0].Name, S(u"语文"));
  EXPECT_LT(FindBanKm(d, 0, S(u"语文")), 0);  // the fix-ups go by name
}

TEST_F(EntityOps, DelJsFallsBackToTheClassRoom) {
  // BanNum is set to show that emptying the last room keeps it.
  d.Js[0].BanNum = 2;
  EXPECT_EQ(DelJs(d, S(u"微机室")), 0);
  ASSERT_EQ(d.Js.size(), 1u);
  EXPECT_TRUE(d.Js[0].Name.isEmpty());
  EXPECT_TRUE(d.Js[0].PY.isEmpty());
  EXPECT_EQ(d.Js[0].BanNum, 2);
  for (const BanRec& b : d.Ban) {
    for (const BanKm& k : b.Kms) EXPECT_TRUE(k.Js.isEmpty());
    for (const BanSlot& c : b.Kb) EXPECT_TRUE(c.Js.isEmpty());
  }
  // The 电脑 lesson stays placed, without a room.
  EXPECT_EQ(d.Ban[1].Kb[At(2, 2, 0)].Km, S(u"电脑"));
  EXPECT_EQ(tree.events, QStringList{S(u"remove Sjs微机室")});
  EXPECT_EQ(DelJs(d, S(u"微机室")), -1);
  // The emptied entry is taken by the next add.
  EXPECT_EQ(AddJs(d, S(u"机房"), QString()), 0);
  ExpectConsistent();
}

TEST_F(EntityOps, RenameJsFollowsIntoSubjectsAndCells) {
  // Both names are trimmed. The returned 0 is the room's index, and PY is rebuilt from the new
  // name.
  EXPECT_EQ(RenameJs(d, S(u" 微机室 "), S(u" 机房 ")), 0);
  EXPECT_EQ(d.Js[0].Name, S(u"机房"));
  EXPECT_EQ(d.Js[0].PY, S(u"jf"));
  EXPECT_EQ(d.Ban[1].Kms[3].Js, S(u"机房"));
  EXPECT_EQ(d.Ban[1].Kb[At(2, 2, 0)].Js, S(u"机房"));
  EXPECT_EQ(tree.events, QStringList{S(u"rename Sjs微机室 to 机房")});
  ExpectConsistent();

  AddJs(d, S(u"实验室"), QString());
  struct Case {
    const char16_t *from, *to;
  } refused[] = {{u"机房", u""}, {u"", u"画室"}, {u"琴房", u"画室"}, {u"机房", u"实验室"},
                 {u"机房", u" 机房"}, {u"机房", u"画|室"}, {u"机房", u"画,室"}};
  // Refused: an empty new or old name, an unknown room, a taken name, a name that trims to the
  // room's own, and names containing a separator.
  for (const Case& c : refused) EXPECT_EQ(RenameJs(d, S(c.from), S(c.to)), -1) << QString::fromUtf16(c.to).toStdString();
  EXPECT_EQ(d.Js[0].Name, S(u"机房"));
}

TEST_F(EntityOps, RenameTeaFollowsIntoEveryReference) {
  // Returns Corvel's index 2 and renames every place that stores the name.
  EXPECT_EQ(RenameTea(d, S(u"Corvel"), S(u"Cora")), 2);
  EXPECT_EQ(d.Tea[2].Name, S(u"Cora"));
  EXPECT_EQ(d.Tea[2].PY, S(u"Cora"));
  for (const BanRec& b : d.Ban) EXPECT_EQ(b.Kms[2].Tea, S(u"Cora"));
  EXPECT_EQ(d.Ban[4].Kb[At(1, 4, 1)].Tea, S(u"Cora"));
  EXPECT_EQ(d.Hb[3].Teas, (QStringList{S(u"Cora"), S(u"Besko")}));
  for (int w = 0; w < 2; ++w) {
    // A merged cell shows its teachers' names joined by a space, so its text changes with the
    // rename.
    EXPECT_EQ(d.Ban[4].Kb[(kMergedCell + 1) * 2 + w].Tea, S(u"Cora Besko"));
    // Teacher slots hold indices, which a rename keeps.
    EXPECT_EQ(d.Tea[2].Kb[(kMergedCell + 1) * 2 + w], 3);
  }
  EXPECT_EQ(d.Gp[5].Leader, S(u"Cora"));
  EXPECT_EQ(tree.events, QStringList{S(u"rename SteCorvel to Cora")});
  ExpectConsistent();

  // Renaming the other side of a link rewrites the entry in Aldren's text.
  RenameTea(d, S(u"Besko"), S(u"Bex"));
  EXPECT_EQ(d.Tea[0].TsStr, Ts(5, S(u"Bex")));  // the link follows
  ExpectConsistent();
}

TEST_F(EntityOps, RenameTeaLeavesSubjectsNamedLikeTheTeacher) {
  // A subject named Aldren is added to class 0 as its fifth entry.
  AddGp(d, S(u"Aldren"), QString(), 0, true);
  AddBanKm(d, 0, S(u"Aldren"), QString());
  RenameTea(d, S(u"Aldren"), S(u"Al"));
  // Only teacher fields change; a subject whose name equals the teacher's is left alone.
  EXPECT_EQ(d.Ban[0].Kms[4].Name, S(u"Aldren"));
  EXPECT_EQ(d.Ban[0].Kms[0].Tea, S(u"Al"));
}

TEST_F(EntityOps, RenameTeaRefusals) {
  struct Case {
    const char16_t *from, *to;
  } refused[] = {{u"Corvel", u"Besko"}, {u"Corvel", u"Corvel"}, {u"Nobody", u"Cora"},
                 {u"Corvel", u""},      {u"Corvel", u"Co|ra"},  {u"Corvel", u"Co,ra"}};
  // Refused: a taken name, the teacher's own name, an unknown teacher, an empty name and names
  // containing a separator.
  for (const Case& c : refused) EXPECT_EQ(RenameTea(d, S(c.from), S(c.to)), -1);
  EXPECT_EQ(d.Tea[2].Name, S(u"Corvel"));
  EXPECT_TRUE(tree.events.isEmpty());
}

TEST_F(EntityOps, RenameLjRewritesOnlyItsOwnClassKeys) {
  // A grade whose name begins with the old grade name.
  AddLj(d, S(u"一年级实验"));
  // AddLj appended 级, so the new grade is 一年级实验级, and its class key begins with the old grade's
  // name.
  const int b = AddBan(d, S(u"一年级实验级"), S(u"一班"));
  d.Hb[3].Bans << S(u"一年级实验级一班");
  tree.events.clear();

  // The new name gets 级 and the short name a trailing dot. Keys of 一年级 classes change, but the
  // 一年级实验级 key does not.
  EXPECT_EQ(RenameLj(d, S(u"一年级"), S(u"初一"), S(u"初一级")), 0);
  EXPECT_EQ(d.Lj[0].Name, S(u"初一级"));
  EXPECT_EQ(d.Lj[0].Short, S(u"初一."));
  EXPECT_EQ(d.Ban[0].LjName, S(u"初一级"));
  EXPECT_EQ(d.Ban[1].LjShort, S(u"初一."));
  EXPECT_EQ(d.Ban[b].LjName, S(u"一年级实验级"));
  EXPECT_EQ(d.Hb[3].Bans, (QStringList{S(u"二年级三班"), S(u"初一级一班"), S(u"一年级实验级一班")}));
  // A grade rename asks the observer for one rebuild instead of single events.
  EXPECT_EQ(tree.events, QStringList{S(u"rebuild")});
  ExpectConsistent();

  EXPECT_EQ(RenameLj(d, S(u"初一级"), S(u"初一级"), QString()), -1);  // its own name
  EXPECT_EQ(RenameLj(d, S(u"初一级"), S(u"二年"), QString()), -1);    // "二年级" is taken
  EXPECT_EQ(RenameLj(d, S(u"三年级"), S(u"四年级"), QString()), -1);
  EXPECT_EQ(RenameLj(d, S(u"初一级"), S(u"初|一"), QString()), -1);
  EXPECT_EQ(RenameLj(d, S(u"初一级"), S(u"七年级"), QString()), 0);  // no short name: kept
  EXPECT_EQ(d.Lj[0].Short, S(u"初一."));
  ExpectConsistent();
}

TEST_F(EntityOps, SetLjShortNormalisesAndStaysUnique) {
  // The text loses its trailing 年级 and gains a dot, and every class of the grade takes it. The
  // result is the grade's index.
  EXPECT_EQ(SetLjShort(d, S(u"二年级"), S(u"高二年级")), 1);
  EXPECT_EQ(d.Lj[1].Short, S(u"高二."));
  for (int b = 2; b < 5; ++b) EXPECT_EQ(d.Ban[b].LjShort, S(u"高二."));
  EXPECT_EQ(d.Ban[0].LjShort, S(u"一."));
  EXPECT_EQ(SetLjShort(d, S(u"二年级"), S(u"x")), 1);
  EXPECT_EQ(d.Lj[1].Short, S(u"x."));
  EXPECT_EQ(SetLjShort(d, S(u"二年级"), S(u"x.")), -1);  // its own short name
  EXPECT_EQ(SetLjShort(d, S(u"二年级"), S(u"一年级")), -1);  // "一." belongs to 一年级
  EXPECT_EQ(SetLjShort(d, S(u"三年级"), S(u"三")), -1);
  ExpectConsistent();
}

TEST_F(EntityOps, RenameBanKeepsKeysAndShortName) {
  // The name is trimmed and gets 班, while the short name set at creation stays 一.
  EXPECT_EQ(RenameBan(d, 0, S(u" 甲 ")), 0);
  EXPECT_EQ(d.Ban[0].Name, S(u"甲班"));
  EXPECT_EQ(d.Ban[0].ShortName, S(u"一"));
  EXPECT_EQ(d.Hb[3].Bans, (QStringList{S(u"二年级三班"), S(u"一年级甲班")}));
  EXPECT_EQ(tree.events, QStringList{S(u"class Sba一年级一班 to Sba一年级甲班 text 甲班")});
  ExpectConsistent();

  tree.events.clear();
  EXPECT_EQ(RenameBan(d, 0, S(u"甲班")), 0);  // its own name: nothing to do
  EXPECT_EQ(RenameBan(d, 0, S(u"二")), -1);   // 一年级二班 exists
  EXPECT_EQ(RenameBan(d, 0, S(u"  ")), -1);
  EXPECT_EQ(RenameBan(d, 0, S(u"甲,乙")), -1);
  EXPECT_EQ(RenameBan(d, 2, S(u"甲")), 2);    // another grade may have 甲班
  // Of the calls after the clear, only the rename of class 2 logged an event.
  EXPECT_EQ(tree.events.size(), 1);

  // The short name is trimmed; a blank one is refused and the old one kept.
  EXPECT_EQ(SetBanShort(d, 0, S(u" 甲甲 ")), 0);
  EXPECT_EQ(d.Ban[0].ShortName, S(u"甲甲"));
  EXPECT_EQ(SetBanShort(d, 0, S(u" ")), -1);
  EXPECT_EQ(d.Ban[0].ShortName, S(u"甲甲"));
}

TEST_F(EntityOps, SetTeaTsKeepsLinksMutual) {
  // Clearing either side clears both.
  EXPECT_EQ(SetTeaTs(d, S(u"Besko"), QString()), 1);
  EXPECT_TRUE(d.Tea[0].TsStr.isEmpty());
  EXPECT_TRUE(d.Tea[1].TsStr.isEmpty());

  // A link the other side's cell cannot take is dropped there and here.
  d.Tea[2].TsStr = Ts(7, S(u"1"));
  SetTeaTs(d, S(u"Aldren"), Ts(7, S(u"Corvel")));
  EXPECT_TRUE(d.Tea[0].TsStr.isEmpty());
  EXPECT_EQ(d.Tea[2].TsStr, Ts(7, S(u"1")));

  // Moving a link from one teacher to another.
  SetTeaTs(d, S(u"Aldren"), Ts(9, S(u"Besko")));
  SetTeaTs(d, S(u"Aldren"), Ts(9, S(u"Dumira")));
  EXPECT_TRUE(d.Tea[1].TsStr.isEmpty());
  EXPECT_EQ(d.Tea[3].TsStr, Ts(9, S(u"Aldren")));
  EXPECT_EQ(d.Tea[0].TsStr, Ts(9, S(u"Dumira")));
  ExpectConsistent();

  // Unknown names and links to oneself are dropped; "1" stays.
  QStringList e;
  // 60 entries, more than the 49 cells, so entry 55 lies past them.
  for (int i = 0; i < 60; ++i) e << QString();
  e[1] = S(u"Nobody");
  e[2] = S(u"Aldren");
  e[3] = S(u"1");
  e[55] = S(u"1");  // past the day: cut off
  // Only the 1 in cell 3 stays. Nobody is unknown, cell 2 names Aldren himself, and Dumira's link
  // at cell 9 is absent from the new text.
  SetTeaTs(d, S(u"Aldren"), e.join(u'|'));
  EXPECT_EQ(d.Tea[0].TsStr, Ts(3, S(u"1")));
  EXPECT_TRUE(d.Tea[3].TsStr.isEmpty());  // the dropped link to Dumira went on her side too
  EXPECT_EQ(SetTeaTs(d, S(u"Nobody"), QString()), -1);
  ExpectConsistent();
}

TEST_F(EntityOps, SetTeaTsRepairsAHalfLink) {
  d.Tea[2].TsStr = Ts(4, S(u"Dumira"));  // Corvel's side only
  // Writing Dumira's side completes the pair, and Corvel's text is left as it was.
  SetTeaTs(d, S(u"Dumira"), Ts(4, S(u"Corvel")));
  EXPECT_EQ(d.Tea[3].TsStr, Ts(4, S(u"Corvel")));
  EXPECT_EQ(d.Tea[2].TsStr, Ts(4, S(u"Dumira")));
  ExpectConsistent();
}

// Renames and deletes called as a property sheet will call them, with the very
// field of the entry they change, act as with a copy of the name.
struct OwnFieldCase {
  // Case label, also printed as the parameter.
  const char* name;
  // Runs the operation on d; the name comes from the entry's own field when own.
  int (*run)(Document& d, bool own);
};

// Prints the case label so failures show which operation ran.
void PrintTo(const OwnFieldCase& c, std::ostream* os) { *os << c.name; }

template <typename F>
int WithName(Document& d, bool own, QString& field, F op) {
  // The reference to the entry's own field goes straight in, so the operation sees that field
  // change or vanish while it works.
  if (own) return op(field);
  const QString copy(field.data(), field.size());  // its own storage, not shared
  return op(copy);
}

// Each case names a field of the entry the operation changes or deletes: Besko, 微机室, subject 音乐 at
// Gp[2], group 理科组 at Gp[4], grades 一年级 and 二年级, and class 2's first subject 语文 with its teacher
// Aldren.
const OwnFieldCase kOwnFieldCases[] = {
    {"RenameTea", [](Document& d, bool own) {
       return WithName(d, own, d.Tea[1].Name, [&](const QString& n) { return RenameTea(d, n, S(u"Bessa")); });
     }},
    {"DelTea", [](Document& d, bool own) {
       return WithName(d, own, d.Tea[1].Name, [&](const QString& n) { return DelTea(d, n); });
     }},
    {"RenameJs", [](Document& d, bool own) {
       return WithName(d, own, d.Js[0].Name, [&](const QString& n) { return RenameJs(d, n, S(u"机房")); });
     }},
    {"DelJs", [](Document& d, bool own) {
       return WithName(d, own, d.Js[0].Name, [&](const QString& n) { return DelJs(d, n); });
     }},
    {"DelGpSubject", [](Document& d, bool own) {
       return WithName(d, own, d.Gp[2].Name, [&](const QString& n) { return DelGp(d, n); });
     }},
    {"DelGpGroup", [](Document& d, bool own) {
       return WithName(d, own, d.Gp[4].Name, [&](const QString& n) { return DelGp(d, n); });
     }},
    {"RenameLj", [](Document& d, bool own) {
       return WithName(d, own, d.Lj[0].Name, [&](const QString& n) { return RenameLj(d, n, S(u"七年级"), S(u"7")); });
     }},
    {"DelLj", [](Document& d, bool own) {
       return WithName(d, own, d.Lj[0].Name, [&](const QString& n) { return DelLj(d, n); });
     }},
    {"SetLjShort", [](Document& d, bool own) {
       return WithName(d, own, d.Lj[1].Name, [&](const QString& n) { return SetLjShort(d, n, S(u"2")); });
     }},
    {"DelBanKm", [](Document& d, bool own) {
       return WithName(d, own, d.Ban[2].Kms[0].Name, [&](const QString& n) { return DelBanKm(d, 2, n); });
     }},
    {"DelBanKmTea", [](Document& d, bool own) {
       // The subject name is read from the class at call time, not through WithName.
       return WithName(d, own, d.Ban[2].Kms[0].Tea,
                       [&](const QString& n) { return DelBanKmTea(d, 2, n, d.Ban[2].Kms[0].Name); });
     }},
};

class EntityOpsOwnField : public EntityOps, public ::testing::WithParamInterface<OwnFieldCase> {};

TEST_P(EntityOpsOwnField, ActsAsWithACopyOfTheName) {
  Document copy;
  fakes::TreeLog copyTree;
  // A second document built the same way takes the copied name, so the two runs can be compared.
  Build(copy);
  copyTree.Attach(copy);
  const int withCopy = GetParam().run(copy, false);
  const int withOwn = GetParam().run(d, true);
  // Each case must succeed with a copy, or the comparison would prove nothing.
  EXPECT_GE(withCopy, 0);
  EXPECT_EQ(withOwn, withCopy);
  // The dumps and tree keys must match, and both documents must pass the audits.
  EXPECT_EQ(test::Dump(d), test::Dump(copy));
  EXPECT_EQ(tree.Keys(), copyTree.Keys());
  ExpectConsistent();
  EXPECT_EQ(fixtures::AuditReferences(copy, copyTree.Keys()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Operations, EntityOpsOwnField, ::testing::ValuesIn(kOwnFieldCases),
                         test::NameFrom<&OwnFieldCase::name>{});

TEST_F(EntityOps, RenamesAndDeletesRefuseAnEmptyName) {
  // Emptied lists keep one blank entry, which no operation may take for a name.
  while (!d.Tea.empty() && !d.Tea[0].Name.isEmpty()) ASSERT_GE(DelTea(d, QString(d.Tea[0].Name)), 0);
  while (!d.Js.empty() && !d.Js[0].Name.isEmpty()) ASSERT_GE(DelJs(d, QString(d.Js[0].Name)), 0);
  while (!d.Lj.empty() && !d.Lj[0].Name.isEmpty()) ASSERT_GE(DelLj(d, QString(d.Lj[0].Name)), 0);
  // Only blank teacher, room and grade entries remain, while subjects and groups still have names.
  ExpectConsistent();
  const QStringList before = test::Dump(d);
  const QStringList keys = tree.Keys();
  // The calls run in order as the array is initialised, and their results are checked afterwards.
  struct Case {
    const char* what;
    int result;
  } cases[] = {
      {"RenameTea", RenameTea(d, QString(), S(u"Eskel"))},
      {"DelTea", DelTea(d, QString())},
      {"RenameJs", RenameJs(d, QString(), S(u"机房"))},
      {"DelJs", DelJs(d, QString())},
      {"DelGp", DelGp(d, QString())},
      {"RenameLj", RenameLj(d, QString(), S(u"三年级"), QString())},
      {"DelLj", DelLj(d, QString())},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, -1) << c.what;
  // The dump and tree keys are as they were before the calls.
  EXPECT_EQ(test::Dump(d), before);
  EXPECT_EQ(tree.Keys(), keys);
}

}  // namespace
