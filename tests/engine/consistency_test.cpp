#include <gtest/gtest.h>

#include "engine/placement_check.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/small_school.h"
#include "fixtures/synthetic_school.h"
#include "fixtures/template_school.h"
#include "model/cell_primitives.h"
#include "model/document.h"
#include "model/lesson_counts.h"
#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/move_history.h"
#include "model/room_teacher_ops.h"
#include "model/slots.h"
#include "platform/random_source.h"

using namespace kb;
using namespace kb::small;

namespace {

// The audit sees what it is meant to see.
TEST(ConsistencyAudit, FlagsBrokenLinks) {
  Document d;
  MakeSmallSchool(d);
  ASSERT_TRUE(AuditConsistency(d).isEmpty());
  Put(d, kA, Slot(0, 1), QStringLiteral("语文"));
  Put(d, kA, Slot(1, 1), QStringLiteral("语文"));
  ASSERT_TRUE(AuditConsistency(d).isEmpty());

  d.Tea[0].Kb[static_cast<size_t>(Slot(2, 1))] = kB;            // busy for no cell
  d.Ban[kA].Kb[static_cast<size_t>(Slot(1, 1))].Lt = 0;         // half without its partner
  d.Ban[kB].Kb[static_cast<size_t>(Slot(3, 1))].Tea = QStringLiteral("李老师");  // cell without its subject
  // The stray teacher cell counts twice: the empty cell and 李老师's free slot.
  EXPECT_EQ(AuditConsistency(d).size(), 4);
}

// A merged lesson's teachers stand in its cells joined by blanks; a teacher
// whose name holds a blank is still one known teacher, held by the lesson.
TEST(ConsistencyAudit, MergedLessonTeacherWithABlankInTheName) {
  Document d;
  MakeSmallSchool(d);
  const QString bindu = QStringLiteral("Bindu cheriyan");
  AddTea(d, bindu, QStringLiteral("bc"));
  d.Hb[0].Teas << bindu;
  ReSetHb(d);
  const int merged = Slot(kMergedPeriod, kMergedDay);
  ASSERT_EQ(d.Ban[kB].Kb[static_cast<size_t>(merged)].Tea, QStringLiteral("孙老师 Bindu cheriyan"));
  EXPECT_EQ(AuditConsistency(d), QStringList());

  const int t = FindTea(d, bindu);
  d.Tea[static_cast<size_t>(t)].Kb[static_cast<size_t>(merged)] = -1;
  d.Tea[static_cast<size_t>(t)].Dk[static_cast<size_t>(merged)] = 0;
  const QStringList faults = AuditConsistency(d);
  ASSERT_EQ(faults.size(), 1);
  EXPECT_TRUE(faults[0].endsWith(QStringLiteral("merged lesson not held by Bindu cheriyan"))) << faults[0].toStdString();
}

// A merged-lesson cell is checked whether or not it names a teacher.
TEST(ConsistencyAudit, MergedCellThatNoMergedLessonFillsIsReportedWithoutTeacher) {
  Document d;
  MakeSmallSchool(d);
  BanSlot& c = d.Ban[kA].Kb[static_cast<size_t>(Slot(0, 1))];
  c.Km = QStringLiteral("语文");
  c.Ts = 1;
  const QStringList faults = AuditConsistency(d);
  ASSERT_EQ(faults.size(), 1);
  EXPECT_TRUE(faults[0].endsWith(QStringLiteral("merged-lesson cell that no merged lesson fills"))) << faults[0].toStdString();
}

// A few thousand random placements, clears, undos and redos; the document must
// hold together after every one, and undo and redo must land on the recorded
// subjects.
TEST(ConsistencyAudit, HoldsUnderRandomEditing) {
  Document d;
  MakeSmallSchool(d);
  // Fixed presets in class B, so clearing keeps some lessons (and half pairs).
  d.Ban[kB].UseOwnYs = true;
  for (int w = 0; w < kWeeks; ++w) {
    d.Ban[kB].Kb[static_cast<size_t>(Slot(0, 2, w))].Ys = QStringLiteral("数学");
    d.Ban[kB].Kb[static_cast<size_t>(Slot(3, 4, w))].Ys = QStringLiteral("语文");
  }
  TrRecClass& h = d.history();
  SeededRandom rnd(20240611);
  const int lastSlot = MaxNjs(d);

  for (int step = 0; step < 4000; ++step) {
    const int roll = rnd.Range(0, 99);
    const int ban = rnd.Range(0, 1);
    const int kms = static_cast<int>(d.Ban[static_cast<size_t>(ban)].Kms.size());
    QString what;
    if (roll < 45) {
      const int njs = rnd.Range(0, lastSlot), km = rnd.Range(-2, kms - 1);
      if (rnd.Range(0, 2) == 0) h.SetDqPoint(0);
      SetKe(d, ban, njs, km, rnd.Range(0, 1) == 1, false);
      what = QStringLiteral("SetKe %1 %2 %3").arg(ban).arg(njs).arg(km);
    } else if (roll < 55) {
      const int njs = rnd.Range(0, lastSlot / kWeeks) * kWeeks, km = rnd.Range(-2, kms - 1);
      h.SetDqPoint(0);
      SetKeAllZou(d, ban, njs, km, false, false);
      what = QStringLiteral("SetKeAllZou %1 %2 %3").arg(ban).arg(njs).arg(km);
    } else if (roll < 63) {
      const int njs = rnd.Range(0, lastSlot);
      // Merged cells are cleared only by the merged-lesson rebuild, which then
      // unmarks them and the teachers' slots itself.
      if (d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)].Ts == 1) continue;
      ClearKe(d, ban, njs, rnd.Range(0, 1) == 1);
      what = QStringLiteral("ClearKe %1 %2").arg(ban).arg(njs);
    } else if (roll < 80) {
      const int before = h.POINT();
      h.MovePre(0);
      what = QStringLiteral("MovePre");
      if (before > 0) {  // the oldest item taken back holds its old subject again
        const RecItem& it = h.RecItems()[static_cast<size_t>(h.POINT() + 1)];
        ASSERT_EQ(d.Ban[static_cast<size_t>(it.ban)].Kb[static_cast<size_t>(it.njs)].Km, it.OldKmC) << step;
      }
    } else if (roll < 96) {
      const int before = h.POINT();
      h.MoveNext(0);
      what = QStringLiteral("MoveNext");
      if (h.POINT() > before) {  // the newest item brought back holds its new subject
        const RecItem& it = h.RecItems()[static_cast<size_t>(h.POINT())];
        ASSERT_EQ(d.Ban[static_cast<size_t>(it.ban)].Kb[static_cast<size_t>(it.njs)].Km, it.KmC) << step;
      }
    } else if (roll < 99) {
      ClearBanKb(d, ban, rnd.Range(0, 1) == 0 ? 0 : -1);
      what = QStringLiteral("ClearBanKb %1").arg(ban);
    } else {
      h.Clear();
      what = QStringLiteral("Clear");
    }
    const QStringList bad = AuditConsistency(d);
    ASSERT_TRUE(bad.isEmpty()) << "step " << step << " " << what.toStdString() << ":\n"
                               << bad.join(u'\n').toStdString();
    ASSERT_LE(h.POINT(), h.Count());
  }
}

// First fit of every lesson of the template school through the check and the
// primitives leaves a consistent document that the check accepts cell by cell.
TEST(ConsistencyAudit, TemplateSchoolFilledFirstFit) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  ASSERT_TRUE(AuditConsistency(d).isEmpty());
  int placed = 0;
  for (int b = 0; b < static_cast<int>(d.Ban.size()); ++b)
    for (int km = 0; km < static_cast<int>(d.Ban[static_cast<size_t>(b)].Kms.size()); ++km)
      for (int njs = 0; njs <= MaxNjs(d); ++njs)
        if (d.Ban[static_cast<size_t>(b)].Kb[static_cast<size_t>(njs)].Km.isEmpty() &&
            CheckKe(d, b, njs, km, -99, -1, -1) == 0) {
          SetKe(d, b, njs, km, false, false);
          ++placed;
        }
  EXPECT_GT(placed, 0);
  EXPECT_TRUE(AuditConsistency(d).isEmpty()) << AuditConsistency(d).join(u'\n').toStdString();
  for (int b = 0; b < static_cast<int>(d.Ban.size()); ++b)
    for (int km = 0; km < static_cast<int>(d.Ban[static_cast<size_t>(b)].Kms.size()); ++km)
      for (int xz = 0; xz < d.KeXZ.size(); ++xz) EXPECT_GE(GetKmLeft(d, b, km, xz, -1), 0);
}

TEST(SyntheticSchool, SizesAndInvariants) {
  struct Want {
    SchoolSize size;
    int classes, teachers;
  } wants[] = {{SchoolSize::M, 24, 29}, {SchoolSize::L, 72, 105}, {SchoolSize::XL, 252, 229}};
  for (const Want& w : wants) {
    Document d;
    MakeSchool(d, w.size);
    EXPECT_EQ(static_cast<int>(d.Ban.size()), w.classes);
    EXPECT_EQ(static_cast<int>(d.Tea.size()), w.teachers);
    EXPECT_EQ(MaxNjs(d), 111);
    EXPECT_TRUE(AuditConsistency(d).isEmpty()) << AuditConsistency(d).join(u'\n').toStdString();
    for (int b = 0; b < w.classes; ++b) {
      const BanRec& c = d.Ban[static_cast<size_t>(b)];
      EXPECT_EQ(FindBan(d, BanKey(c)), b);
      EXPECT_GE(c.Kms.size(), 6u);
      EXPECT_LE(c.Kms.size(), 8u);
      int total = 0;
      for (const BanKm& k : c.Kms) {
        EXPECT_GE(FindTea(d, k.Tea), 0) << k.Tea.toStdString();
        EXPECT_EQ(k.XZ.size(), static_cast<size_t>(d.KeXZ.size()));
        total += k.XZ[0].Ks;
      }
      EXPECT_LE(total, 80);  // the regular cells of a cycle
    }
    // Every teacher teaches a few classes and fits the week.
    for (const TeaRec& t : d.Tea) {
      int classes = 0, lessons = 0;
      for (const BanRec& c : d.Ban)
        for (const BanKm& k : c.Kms)
          if (k.Tea == t.Name) {
            ++classes;
            lessons += k.XZ[0].Ks;
          }
      EXPECT_GE(classes, 1) << t.Name.toStdString();
      EXPECT_LE(classes, 24) << t.Name.toStdString();
      EXPECT_LE(lessons, 5 * 6 * 2) << t.Name.toStdString();  // TeaMaxKs a day, ten days a cycle
    }
    // The merged lesson holds its cells.
    EXPECT_EQ(CheckKe(d, 0, 7 * 7 * 2 + 5 * 2, 0, -99, -1, -1), 60);
    // Determinism.
    Document again;
    MakeSchool(again, w.size);
    for (size_t b = 0; b < d.Ban.size(); ++b)
      for (size_t k = 0; k < d.Ban[b].Kms.size(); ++k) EXPECT_EQ(d.Ban[b].Kms[k].Tea, again.Ban[b].Kms[k].Tea);
  }
}

}  // namespace
