// Undo and redo give back the whole document: every forced move (a lesson
// displaced in another class, an own preset set or cleared, a double lesson
// broken) is taken back by one undo and made again by one redo, down to the
// bytes the document writer produces.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/exchange.h"
#include "engine/placement_check.h"
#include "files/document_writer.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/doc_dump.h"
#include "fixtures/small_school.h"
#include "fixtures/synthetic_school.h"
#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"

using namespace kb;
using namespace kb::small;

namespace {

const int kMon = 1, kTue = 2;
QString S(const char* s) { return QString::fromUtf8(s); }

// The document as the writer stores it, plus the teachers' slots it leaves out.
struct Snap {
  QStringList dump;
  QByteArray xml;
};

Snap Take(const Document& d) {
  Snap s{test::Dump(d), {}};
  DocumentWriter w;
  EXPECT_TRUE(w.write(d, &s.xml)) << w.errorString().toStdString();
  return s;
}

// The first differing dump line names the cell; the bytes are what a save writes.
::testing::AssertionResult Same(const Snap& want, const Document& d) {
  const Snap got = Take(d);
  for (qsizetype i = 0; i < std::min(want.dump.size(), got.dump.size()); ++i)
    if (want.dump[i] != got.dump[i])
      return ::testing::AssertionFailure() << "want " << want.dump[i].toStdString() << "\n got "
                                           << got.dump[i].toStdString();
  if (want.dump.size() != got.dump.size()) return ::testing::AssertionFailure() << "dumps differ in length";
  if (want.xml != got.xml) return ::testing::AssertionFailure() << "written documents differ";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Consistent(const Document& d) {
  const QStringList v = AuditConsistency(d);
  if (v.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << v.join(u'\n').toStdString();
}

// What the cell pickers do with a choice: one undo step, the preset view
// keeping the choice as the cell's own preset.
void Pick(Document& d, int ban, int njs, int km, bool presetView, bool allWeeks = false) {
  d.history().SetDqPoint(0);
  if (allWeeks) {
    SetKeAllZou(d, ban, njs, km, presetView, false);
  } else {
    SetKe(d, ban, njs, km, presetView, false);
  }
}

int Km(const Document& d, int ban, const char* name) { return FindBanKm(d, ban, S(name)); }

// What the class sheet does to a subject's room: the lessons placed keep theirs.
void SetRoom(Document& d, int ban, const char* km, const char* room) {
  d.Ban[static_cast<size_t>(ban)].Kms[static_cast<size_t>(Km(d, ban, km))].Js = S(room);
}

// Class B holds 语文 (张老师, who also teaches class A) as a double lesson on
// Monday's first two periods, under own presets: the lesson that a move in
// class A displaces.
void DoubleYuwenInB(Document& d) {
  d.Ban[kB].UseOwnYs = true;
  Put(d, kB, Slot(0, kMon), S("语文"));
  Put(d, kB, Slot(1, kMon), S("语文"));
  d.Ban[kB].Kb[Slot(0, kMon)].Ys = S("语文");
  d.Ban[kB].Kb[Slot(1, kMon)].Ys = QString();
}

TEST(UndoRoundTrip, ForcedMovesAreUndoneAndRedoneWhole) {
  struct Case {
    const char* name;
    std::function<void(Document&)> setup, move;
  } cases[] = {
      {"exchange confirmed after 30",
       [](Document& d) {
         DoubleYuwenInB(d);
         Put(d, kA, Slot(2, kMon), S("语文"));
         Put(d, kA, Slot(0, kMon), S("数学"));
       },
       [](Document& d) {
         EXPECT_EQ(CheckSwapKe(d, kA, Slot(0, kMon), Slot(2, kMon), -1, -1), 30);
         DoSwapKe(d, 1, kA, Slot(0, kMon), Slot(2, kMon));
         EXPECT_TRUE(d.Ban[kB].Kb[Slot(0, kMon)].Km.isEmpty());
       }},
      {"picker choice in the preset view that displaces",
       [](Document& d) {
         DoubleYuwenInB(d);
         d.Ban[kA].UseOwnYs = true;
         Put(d, kA, Slot(1, kMon), S("英语"));
         d.Ban[kA].Kb[Slot(1, kMon)].Ys = QString();
       },
       [](Document& d) {
         Pick(d, kA, Slot(1, kMon), Km(d, kA, "语文"), true);
         EXPECT_EQ(d.Ban[kA].Kb[Slot(1, kMon)].Ys, S("语文"));
       }},
      {"picker choice in every week that displaces",
       [](Document& d) {
         for (int w = 0; w < kWeeks; ++w) Put(d, kB, Slot(2, kTue, w), S("数学"));
         d.Ban[kB].UseOwnYs = true;
         d.Ban[kB].Kb[Slot(2, kTue, 1)].Ys = S("数学");
       },
       [](Document& d) { Pick(d, kA, Slot(2, kTue), Km(d, kA, "数学"), false, true); }},
      {"removal in the preset view",
       [](Document& d) {
         d.Ban[kA].UseOwnYs = true;
         Put(d, kA, Slot(3, kMon), S("物理"));
         Put(d, kA, Slot(4, kMon), S("物理"));
         d.Ban[kA].Kb[Slot(4, kMon)].Ys = S("物理");
       },
       [](Document& d) { Pick(d, kA, Slot(4, kMon), kKmClear, true); }},
      {"removal to the card panel",
       [](Document& d) {
         d.Ban[kA].UseOwnYs = true;
         Put(d, kA, Slot(3, kMon), S("物理"));
         Put(d, kA, Slot(4, kMon), S("物理"));
         d.Ban[kA].Kb[Slot(3, kMon)].Ys = QString();
       },
       [](Document& d) { Pick(d, kA, Slot(3, kMon), kKmAuto, false); }},
      {"placement over a double lesson whose cell above holds the same subject",
       [](Document& d) {
         d.Ks[2].Lt = true;  // periods 0 to 2 form one block
         Put(d, kA, Slot(1, kMon), S("数学"));
         Put(d, kA, Slot(2, kMon), S("数学"));
         Put(d, kA, Slot(0, kMon), S("数学"));  // single: the cell below is paired already
         ASSERT_EQ(d.Ban[kA].Kb[Slot(0, kMon)].Lt, 0);
       },
       [](Document& d) { Pick(d, kA, Slot(1, kMon), Km(d, kA, "英语"), false); }},
      // A subject's room changed in the class sheet, or a cell whose teacher is
      // not its subject's (as a document may hold): the lessons placed keep
      // theirs, and undo and redo put back what the cell held.
      {"exchange displacing a lesson whose subject changed its room since",
       [](Document& d) {
         SetRoom(d, kB, "语文", "实验室");
         Put(d, kB, Slot(0, kMon), S("语文"));
         SetRoom(d, kB, "语文", "");
         Put(d, kA, Slot(2, kMon), S("语文"));
         Put(d, kA, Slot(0, kMon), S("数学"));
       },
       [](Document& d) {
         DoSwapKe(d, 1, kA, Slot(0, kMon), Slot(2, kMon));
         EXPECT_TRUE(d.Ban[kB].Kb[Slot(0, kMon)].Km.isEmpty());
       }},
      {"exchange of a lesson whose subject changed its room since",
       [](Document& d) {
         Put(d, kA, Slot(0, kMon), S("物理"));
         SetRoom(d, kA, "物理", "");
         Put(d, kA, Slot(2, kMon), S("数学"));
       },
       [](Document& d) {
         EXPECT_EQ(CheckSwapKe(d, kA, Slot(0, kMon), Slot(2, kMon), -1, -1), 0);
         DoSwapKe(d, 1, kA, Slot(0, kMon), Slot(2, kMon));
       }},
      {"replacement of a lesson whose subject changed its teacher and room since",
       [](Document& d) {
         Put(d, kA, Slot(3, kTue), S("物理"));  // 王老师 in 实验室
         BanKm& k = d.Ban[kA].Kms[static_cast<size_t>(Km(d, kA, "物理"))];
         k.Tea = S("刘老师");
         k.Js.clear();
       },
       [](Document& d) { Pick(d, kA, Slot(3, kTue), Km(d, kA, "英语"), false); }},
  };
  SilentPrompt yes;  // confirms every refused exchange
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    MakeSmallSchool(d);
    d.Asker = &yes;
    c.setup(d);
    d.history().Clear();
    const Snap before = Take(d);
    c.move(d);
    ASSERT_TRUE(Consistent(d));
    const Snap after = Take(d);
    ASSERT_NE(before.dump, after.dump);

    d.history().MovePre(0);
    EXPECT_EQ(d.history().POINT(), 0);
    EXPECT_TRUE(Same(before, d));
    EXPECT_TRUE(Consistent(d));
    d.history().MoveNext(0);
    EXPECT_TRUE(Same(after, d));
    EXPECT_TRUE(Consistent(d));
    d.history().MovePre(0);
    EXPECT_TRUE(Same(before, d));
  }
}

// A merged lesson's teacher is never displaced, so no item names its classes.
TEST(UndoRoundTrip, MergedLessonIsNeitherDisplacedNorRecorded) {
  Document d;
  MakeSmallSchool(d);
  const int s = Slot(kMergedPeriod, kMergedDay);
  d.history().Clear();
  const Snap before = Take(d);
  Pick(d, kA, s, Km(d, kA, "音乐"), true);  // 孙老师 is in the merged lesson
  EXPECT_EQ(d.history().Count(), 0);
  d.history().MovePre(0);
  EXPECT_TRUE(Same(before, d));
}

// Forced and clean edits, exchanges, undos and redos at random on a synthetic
// school full of conflicts, some of whose subjects changed their rooms after
// filling; every 50 steps the whole history is undone back to the start and
// redone to where it was.
TEST(UndoRandom, WholeHistoryGivesBackTheDocumentBothWays) {
  Document d;
  MakeSchool(d, SchoolSize::M);
  SilentPrompt yes;
  d.Asker = &yes;
  std::mt19937 rnd(37);
  auto pick = [&rnd](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
  const int nBan = static_cast<int>(d.Ban.size());
  const int weekCells = d.DayKs * 7;
  // A school day's weekly cell, as its week-0 slot.
  auto weekCell = [&] {
    int c;
    do c = pick(weekCells);
    while (c % 7 < 1 || c % 7 > 5);
    return c * d.WeekNum;
  };
  for (int b = 0; b < nBan; b += 3) {
    BanRec& r = d.Ban[static_cast<size_t>(b)];
    r.UseOwnYs = true;
    for (int k = 0; k < 20; ++k) r.Kb[static_cast<size_t>(weekCell() + pick(d.WeekNum))].Ys = QString();
  }
  for (int b = 0; b < nBan; ++b) {
    const int nKm = static_cast<int>(d.Ban[static_cast<size_t>(b)].Kms.size());
    for (int k = 0; k < 40; ++k) SetKe(d, b, weekCell() + pick(d.WeekNum), pick(nKm), false, true);
  }
  // Rooms changed in the class sheet afterwards: many placed lessons now hold a
  // room their subject no longer names.
  const QString room = d.Js.front().Name;
  for (BanRec& r : d.Ban)
    for (BanKm& k : r.Kms)
      if (pick(3) == 0) k.Js = k.Js.isEmpty() ? room : QString();
  ASSERT_TRUE(Consistent(d));
  d.history().Clear();
  const Snap start = Take(d);

  int displacing = 0, undos = 0;
  for (int step = 1; step <= 400; ++step) {
    const int b = pick(nBan);
    const int nKm = static_cast<int>(d.Ban[static_cast<size_t>(b)].Kms.size());
    const int km = pick(nKm + 2) - 2;  // kKmClear, kKmAuto or a subject
    const bool allWeeks = pick(2) == 0;
    const int c = weekCell(), njs = allWeeks ? c : c + pick(d.WeekNum);
    const bool presetView = d.Ban[static_cast<size_t>(b)].UseOwnYs && pick(3) == 0;
    switch (pick(10)) {
      case 0: case 1: case 2: case 3:  // a picker choice, whatever the check says
        displacing += km >= 0 && CheckKe(d, b, njs, km, -99, -1, -1) == 30;
        Pick(d, b, njs, km, presetView, allWeeks);
        break;
      case 4: case 5:  // a card dropped where the check allows it
        if (km >= 0 && (allWeeks ? CheckKeAllZou(d, b, c, km, -99, -1, -1) : CheckKe(d, b, njs, km, -99, -1, -1)) == 0)
          Pick(d, b, njs, km, false, allWeeks);
        break;
      case 6: case 7: {  // an exchange, confirmed when refused
        const int other = weekCell();
        DoSwapKe(d, allWeeks ? 0 : 1, b, njs, allWeeks ? other : other + (njs - c));
        break;
      }
      case 8:
        d.history().MovePre(0);
        ++undos;
        break;
      default:
        d.history().MoveNext(0);
    }
    ASSERT_TRUE(Consistent(d)) << "step " << step;
    if (step % 50 != 0) continue;
    const Snap now = Take(d);
    const int point = d.history().POINT();  // a step that undid leaves steps to redo
    while (d.history().POINT() > 0) d.history().MovePre(0);
    ASSERT_TRUE(Same(start, d)) << "undone at step " << step;
    ASSERT_TRUE(Consistent(d));
    while (d.history().POINT() < point) d.history().MoveNext(0);
    ASSERT_EQ(d.history().POINT(), point);
    ASSERT_TRUE(Same(now, d)) << "redone at step " << step;
  }
  EXPECT_GT(displacing, 10);  // the run did displace lessons
  EXPECT_GT(undos, 20);
}

}  // namespace
