// Undo and redo after the school changed under the history: a teacher or room
// renamed or deleted, a subject given to another teacher or removed and added
// back, a subject's count lowered. Nothing undo or redo writes names a teacher
// or room the school lacks, a teacher the lesson's subject no longer has, or a
// lesson past its subject's count; the rest of the step is put back.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>

#include "engine/exchange.h"
#include "engine/placement_check.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/reference_audit.h"
#include "fixtures/small_school.h"
#include "fixtures/template_school.h"
#include "model/cell_primitives.h"
#include "model/class_subjects.h"
#include "model/lesson_counts.h"
#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/move_history.h"
#include "model/room_teacher_ops.h"
#include "model/seams.h"
#include "model/slots.h"

using namespace kb;
using namespace kb::small;

namespace {

const int kMon = 1, kTue = 2, kWed = 3;
const QString kYuwen = QStringLiteral("语文"), kZhang = QStringLiteral("张老师"), kLab = QStringLiteral("语音室");

int Km(const Document& d, int ban, const QString& name) { return FindBanKm(d, ban, name); }

// Every class's subjects, slot by slot.
QStringList Layout(const Document& d) {
  QStringList out;
  for (const BanRec& b : d.Ban)
    for (const BanSlot& c : b.Kb) out << c.Km;
  return out;
}

// What the audits find, plus every lesson naming a teacher or room other than
// its subject's (no lesson of this school holds its own), plus every count
// passed.
QStringList Faults(const Document& d) {
  QStringList bad = AuditConsistency(d) + fixtures::AuditReferences(d);
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    const BanRec& r = d.Ban[b];
    const int ban = static_cast<int>(b);
    for (size_t s = 0; s < r.Kb.size(); ++s) {
      const BanSlot& c = r.Kb[s];
      if (c.Ts == 1 || c.Km.isEmpty()) continue;
      const int k = Km(d, ban, c.Km);
      if (k < 0) continue;  // the reference audit names it
      const BanKm& sub = r.Kms[static_cast<size_t>(k)];
      if (c.Tea != sub.Tea || c.Js != sub.Js)
        bad << QStringLiteral("class %1 slot %2: %3 %4 in %5, its subject's %6 in %7")
                   .arg(ban).arg(s).arg(c.Km, c.Tea, c.Js, sub.Tea, sub.Js);
    }
    for (size_t k = 0; k < r.Kms.size(); ++k)
      for (size_t x = 0; x < r.Kms[k].XZ.size(); ++x)
        if (GetKmCount(d, ban, static_cast<int>(k), static_cast<int>(x)) > r.Kms[k].XZ[x].Ks)
          bad << QStringLiteral("class %1: %2 past its count").arg(ban).arg(r.Kms[k].Name);
  }
  return bad;
}

// 语文 (张老师, both classes) is held in 语音室. Class A: 语文 on Monday's first
// and Tuesday's fourth period, 数学 on Monday's third; class B: 语文 on
// Wednesday's first, where class A is free.
void Fill(Document& d) {
  AddJs(d, kLab, QString());
  for (int b : {kA, kB}) d.Ban[static_cast<size_t>(b)].Kms[static_cast<size_t>(Km(d, b, kYuwen))].Js = kLab;
  Put(d, kA, Slot(0, kMon), kYuwen);
  Put(d, kA, Slot(3, kTue), kYuwen);
  Put(d, kA, Slot(2, kMon), QStringLiteral("数学"));
  Put(d, kB, Slot(0, kWed), kYuwen);
}

struct MoveCase {
  std::string name;
  std::function<void(Document&)> move;
};

const MoveCase kMoves[] = {
    {"exchange", [](Document& d) { DoSwapKe(d, 1, kA, Slot(0, kMon), Slot(2, kMon)); }},
    {"removal",
     [](Document& d) {
       d.history().SetDqPoint(0);
       SetKe(d, kA, Slot(3, kTue), kKmAuto, false, false);
     }},
    {"forced_move",
     [](Document& d) {
       ASSERT_EQ(CheckKe(d, kA, Slot(0, kWed), Km(d, kA, kYuwen), -99, -1, -1), 30);
       d.history().SetDqPoint(0);
       SetKe(d, kA, Slot(0, kWed), Km(d, kA, kYuwen), false, false);
       ASSERT_TRUE(d.Ban[kB].Kb[Slot(0, kWed)].Km.isEmpty());
     }},
};

struct ChangeCase {
  std::string name;
  std::function<void(Document&)> change;
  bool keepsLessons;  // the change removes no lesson, so undo and redo put every one back
};

// What the class sheet does to 语文 of both classes.
void ForBothClasses(Document& d, const std::function<void(int ban, BanKm& yuwen)>& f) {
  for (int b : {kA, kB}) f(b, d.Ban[static_cast<size_t>(b)].Kms[static_cast<size_t>(Km(d, b, kYuwen))]);
}

const ChangeCase kChanges[] = {
    {"teacher_renamed", [](Document& d) { ASSERT_GE(RenameTea(d, kZhang, QStringLiteral("张明")), 0); }, true},
    {"teacher_deleted", [](Document& d) { ASSERT_GE(DelTea(d, kZhang), 0); }, false},
    {"room_renamed", [](Document& d) { ASSERT_GE(RenameJs(d, kLab, QStringLiteral("语音教室")), 0); }, true},
    {"room_deleted", [](Document& d) { ASSERT_GE(DelJs(d, kLab), 0); }, true},
    {"subject_teacher_changed",
     [](Document& d) {
       AddTea(d, QStringLiteral("周老师"), QString());
       ForBothClasses(d, [&](int b, BanKm&) { ChangeBanKmTea(d, b, kZhang, kYuwen, QStringLiteral("周老师")); });
     },
     true},
    {"subject_deleted_and_added_back",
     [](Document& d) {
       ForBothClasses(d, [&](int b, BanKm& k) {
         const auto counts = k.XZ;
         DelBanKm(d, b, kYuwen);
         d.Ban[static_cast<size_t>(b)].Kms[static_cast<size_t>(AddBanKm(d, b, kYuwen, QString()))].XZ = counts;
       });
     },
     false},
    {"count_lowered_to_placed",
     [](Document& d) {
       ForBothClasses(d, [&](int b, BanKm& k) { k.XZ[0].Ks = GetKmCount(d, b, Km(d, b, kYuwen), 0); });
     },
     false},
};

// A failing case names its move and change.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

using Case = std::tuple<MoveCase, ChangeCase, bool>;  // bool: redo after the undo

struct UndoAfterChange : ::testing::TestWithParam<Case> {};

TEST_P(UndoAfterChange, WritesOnlyWhatTheSchoolHasAndTheCountAllows) {
  const auto& [move, change, redo] = GetParam();
  Document d;
  MakeSmallSchool(d);
  SilentPrompt yes;
  d.Asker = &yes;
  Fill(d);
  d.history().Clear();
  const QStringList before = Layout(d);
  std::vector<int> had;
  for (int b : {kA, kB}) had.push_back(GetKmCount(d, b, Km(d, b, kYuwen), 0));
  move.move(d);
  ASSERT_EQ(d.history().POINT(), d.history().Count());
  ASSERT_GT(d.history().Count(), 0);
  const QStringList after = Layout(d);
  // Lessons the count lowered to what stands now keeps out when they come back.
  std::vector<int> over;
  for (int b : {kA, kB}) over.push_back(GetKmCount(d, b, Km(d, b, kYuwen), 0));
  change.change(d);
  ASSERT_EQ(Faults(d), QStringList());

  d.history().MovePre(0);
  EXPECT_EQ(d.history().POINT(), 0);
  EXPECT_EQ(Faults(d), QStringList());
  // Each cell holds what it held before the move, or nothing.
  const QStringList undone = Layout(d);
  int lost = 0;
  for (qsizetype i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(undone[i] == before[i] || undone[i].isEmpty()) << "slot " << i << ": " << undone[i].toStdString();
    lost += !before[i].isEmpty() && undone[i].isEmpty() ? 1 : 0;
  }
  if (change.keepsLessons) {
    EXPECT_EQ(undone, before);
  }
  if (change.name == "count_lowered_to_placed") {
    // Only the lessons past the count stay out: one when the move took a lesson
    // of 语文 away from a class, none for an exchange within it.
    int past = 0;
    for (size_t i = 0; i < had.size(); ++i) past += std::max(0, had[i] - over[i]);
    EXPECT_EQ(lost, past);
    EXPECT_EQ(past, move.name == "exchange" ? 0 : 1);
  }

  if (!redo) return;
  d.history().MoveNext(0);
  EXPECT_EQ(d.history().POINT(), d.history().Count());
  EXPECT_EQ(Faults(d), QStringList());
  const QStringList redone = Layout(d);
  for (qsizetype i = 0; i < after.size(); ++i)
    EXPECT_TRUE(redone[i] == after[i] || redone[i].isEmpty()) << "slot " << i << ": " << redone[i].toStdString();
  if (change.keepsLessons || change.name == "count_lowered_to_placed") {
    EXPECT_EQ(redone, after);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoAfterChange,
                         ::testing::Combine(::testing::ValuesIn(kMoves), ::testing::ValuesIn(kChanges),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return std::get<0>(i.param).name + "_" + std::get<1>(i.param).name +
                                  (std::get<2>(i.param) ? "_undo_redo" : "_undo");
                         });

// A teacher and a room that a lesson held for its cell alone come back with it
// while the school has them (under their new names); once deleted, the lesson
// comes back with its subject's.
TEST(UndoAfterChange, TeacherAndRoomOfTheCellAloneComeBackWhileTheyExist) {
  struct Alone {
    const char* name;
    std::function<void(Document&)> change;
    const char* tea;
    const char* js;
  } cases[] = {
      {"unchanged", [](Document&) {}, "刘老师", "语音室"},
      {"teacher renamed", [](Document& d) { RenameTea(d, QStringLiteral("刘老师"), QStringLiteral("刘明")); }, "刘明",
       "语音室"},
      {"teacher deleted", [](Document& d) { DelTea(d, QStringLiteral("刘老师")); }, "王老师", "语音室"},
      {"room renamed", [](Document& d) { RenameJs(d, kLab, QStringLiteral("语音教室")); }, "刘老师", "语音教室"},
      {"room deleted", [](Document& d) { DelJs(d, kLab); }, "刘老师", "实验室"},
      // A teacher or room that takes the deleted one's name is not the one
      // the lesson had.
      {"teacher deleted, another renamed to the name",
       [](Document& d) {
         DelTea(d, QStringLiteral("刘老师"));
         RenameTea(d, QStringLiteral("陈老师"), QStringLiteral("刘老师"));
       },
       "王老师", "语音室"},
      {"teacher deleted, a new one added under the name",
       [](Document& d) {
         DelTea(d, QStringLiteral("刘老师"));
         AddTea(d, QStringLiteral("刘老师"), QString());
       },
       "王老师", "语音室"},
      {"room deleted, another renamed to the name",
       [](Document& d) {
         DelJs(d, kLab);
         AddJs(d, QStringLiteral("微机室"), QString());
         RenameJs(d, QStringLiteral("微机室"), kLab);
       },
       "刘老师", "实验室"},
      {"room deleted, a new one added under the name",
       [](Document& d) {
         DelJs(d, kLab);
         AddJs(d, kLab, QString());
       },
       "刘老师", "实验室"},
  };
  const int s = Slot(2, kTue);
  for (const Alone& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    MakeSmallSchool(d);
    AddJs(d, kLab, QString());
    // 物理 (王老师, 实验室) given to 刘老师 in 语音室 for this one lesson.
    PutKe(d, kA, s, Km(d, kA, QStringLiteral("物理")), QStringLiteral("刘老师"), kLab);
    d.history().Clear();
    d.history().SetDqPoint(0);
    SetKe(d, kA, s, kKmAuto, false, false);
    c.change(d);
    for (int round = 0; round < 2; ++round) {
      d.history().MovePre(0);
      const BanSlot& cell = d.Ban[kA].Kb[s];
      EXPECT_EQ(cell.Km, QStringLiteral("物理"));
      EXPECT_EQ(cell.Tea, QString::fromUtf8(c.tea));
      EXPECT_EQ(cell.Js, QString::fromUtf8(c.js));
      EXPECT_EQ(AuditConsistency(d) + fixtures::AuditReferences(d), QStringList());
      d.history().MoveNext(0);
      EXPECT_TRUE(d.Ban[kA].Kb[s].Km.isEmpty());
    }
  }
}

// A merged lesson of 英语 in class B at the given slots' weekly cells, taught by
// tea.
void AddMerged(Document& d, const QString& tea, std::initializer_list<int> at) {
  HbRec h;
  h.Teas = {tea};
  h.Bans = {QStringLiteral("一年级二班")};
  h.Km = QStringLiteral("英语");
  h.Week = -1;
  h.Kb.assign(static_cast<size_t>(d.DayKs * 7), 0);
  for (int s : at) h.Kb[static_cast<size_t>(s / kWeeks)] = 1;
  d.Hb.push_back(h);
  ReSetHb(d);
}

// A lesson whose teacher a merged lesson has taken at its slot since cannot
// come back there; its cell is left empty rather than keeping what the step
// put there, which would pass that lesson's count.
TEST(UndoAfterChange, LessonWhoseTeacherAMergedLessonTookStaysOut) {
  struct MergedCase {
    const char* name;
    bool redo;
    bool changeTeacher;  // else a merged lesson of 张老师 himself
  } cases[] = {
      {"merged_since_undo", false, false},
      {"merged_since_redo", true, false},
      {"given_to_merged_teacher_undo", false, true},
      {"given_to_merged_teacher_redo", true, true},
  };
  const int p = Slot(0, kMon), q = Slot(2, kMon);
  const QString math = QStringLiteral("数学"), zhao = QStringLiteral("赵老师");
  for (const MergedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    MakeSmallSchool(d);
    SilentPrompt yes;
    d.Asker = &yes;
    Fill(d);
    d.Ban[kA].Kms[static_cast<size_t>(Km(d, kA, math))].XZ[0].Ks = 1;  // the one at q
    d.history().Clear();
    DoSwapKe(d, 1, kA, p, q);
    ASSERT_EQ(d.Ban[kA].Kb[p].Km, math);
    ASSERT_EQ(d.Ban[kA].Kb[q].Km, kYuwen);
    if (c.redo) d.history().MovePre(0);
    // Where 语文 goes back to, and where 数学 does.
    const int yuwenBack = c.redo ? q : p, mathBack = c.redo ? p : q;
    if (c.changeTeacher) {
      AddTea(d, zhao, QString());
      AddMerged(d, zhao, {p, q});
      ASSERT_GE(ChangeBanKmTea(d, kA, kZhang, kYuwen, zhao), 0);
    } else {
      AddMerged(d, kZhang, {yuwenBack});
    }
    ASSERT_EQ(Faults(d), QStringList());

    if (c.redo)
      d.history().MoveNext(0);
    else
      d.history().MovePre(0);
    EXPECT_EQ(Faults(d), QStringList());
    EXPECT_TRUE(d.Ban[kA].Kb[yuwenBack].Km.isEmpty()) << d.Ban[kA].Kb[yuwenBack].Km.toStdString();
    EXPECT_EQ(d.Ban[kA].Kb[mathBack].Km, math);
  }
}

// A lesson the user placed past its count comes back with redo as long as the
// count was not lowered since, and as long as the subject would not hold more
// lessons than the choice left it.
TEST(UndoAfterChange, LessonPastAnUnchangedCountIsRedone) {
  Document d;
  MakeSmallSchool(d);
  const int music = Km(d, kA, QStringLiteral("音乐"));  // 2 lessons a cycle
  Put(d, kA, Slot(0, kMon), QStringLiteral("音乐"));
  Put(d, kA, Slot(0, kTue), QStringLiteral("音乐"));
  d.history().Clear();
  d.history().SetDqPoint(0);
  SetKe(d, kA, Slot(0, kWed), music, false, false);  // the picker checks nothing
  d.history().MovePre(0);
  d.history().MoveNext(0);
  EXPECT_EQ(d.Ban[kA].Kb[Slot(0, kWed)].Km, QStringLiteral("音乐"));
  d.history().MovePre(0);
  d.Ban[kA].Kms[static_cast<size_t>(music)].XZ[0].Ks = 1;
  d.history().MoveNext(0);
  EXPECT_TRUE(d.Ban[kA].Kb[Slot(0, kWed)].Km.isEmpty());
  // The count raised to what the choice left, and that many stand again.
  d.history().MovePre(0);
  d.Ban[kA].Kms[static_cast<size_t>(music)].XZ[0].Ks = 3;
  Put(d, kA, Slot(0, kTue, 1), QStringLiteral("音乐"));
  d.history().MoveNext(0);
  EXPECT_TRUE(d.Ban[kA].Kb[Slot(0, kWed)].Km.isEmpty());
  EXPECT_EQ(GetKmCount(d, kA, music, 0), 3);
}

// Lessons that left a class by a change the history does not record, with
// others placed in their stead by clean drops up to the count: undo to the
// start and redo to the end never pass the count, and redo to the end leaves
// the subject at its count again. Picker choices past the count are made
// again, no further.
TEST(UndoAfterChange, CountNeverPassedAfterLessonsLeftUnrecorded) {
  const QString music = QStringLiteral("音乐"), math = QStringLiteral("数学");
  // The exchange of the lesson at a with the one at b in class ban.
  struct Exchange {
    int ban, a, b;
  };
  struct LossCase {
    const char* name;
    int ban;  // the class whose subject loses lessons
    QString km;
    std::function<Exchange(Document&)> exchange;  // recorded before the change
    std::function<void(Document&)> change;              // takes lessons of km away
    int picks = 0;  // picker choices past the count after the drops
  };
  // 音乐 at slot 44 with 数学 at slot 16 in 一年级一班.
  const auto musicWithMath = [&](Document& d) {
    EXPECT_EQ(d.Ban[0].Kb[44].Km, music);
    EXPECT_EQ(d.Ban[0].Kb[16].Km, math);
    return Exchange{0, 44, 16};
  };
  // The first lesson of the subject in class ban with the first lesson of
  // another subject it exchanges with cleanly, at a slot where 一年级一班 has
  // `at` when given.
  const auto firstOf = [](int ban, const QString& km, const QString& at = QString()) {
    return [=](Document& d) {
      const auto& kb = d.Ban[static_cast<size_t>(ban)].Kb;
      for (int a = 0; a <= MaxNjs(d); ++a) {
        if (kb[static_cast<size_t>(a)].Km != km) continue;
        for (int b = 0; b <= MaxNjs(d); ++b)
          if (!kb[static_cast<size_t>(b)].Km.isEmpty() && kb[static_cast<size_t>(b)].Km != km &&
              (at.isEmpty() || d.Ban[0].Kb[static_cast<size_t>(b)].Km == at) &&
              CheckSwapKe(d, ban, a, b, -1, -1) == 0)
            return Exchange{ban, a, b};
      }
      ADD_FAILURE() << "no exchange";
      return Exchange{ban, 0, 0};
    };
  };
  // The row deleted in the class sheet and added back with its count and
  // teacher: its placed lessons go.
  const auto deletedAndAddedBack = [](int ban, QString km) {
    return [ban, km](Document& d) {
      const BanKm old = d.Ban[static_cast<size_t>(ban)].Kms[static_cast<size_t>(Km(d, ban, km))];
      ASSERT_GE(DelBanKm(d, ban, km), 0);
      const int k = AddBanKm(d, ban, km, old.Js);
      ASSERT_GE(k, 0);
      ASSERT_GE(SetBanKmTea(d, ban, old.Tea, km), 0);
      d.Ban[static_cast<size_t>(ban)].Kms[static_cast<size_t>(k)].XZ = old.XZ;
    };
  };
  const LossCase cases[] = {
      {"music_row_deleted_and_added_back", 0, music, musicWithMath, deletedAndAddedBack(0, music)},
      {"music_row_deleted_and_added_back_one_picked_past", 0, music, musicWithMath, deletedAndAddedBack(0, music), 1},
      {"math_row_deleted_and_added_back", 0, math, musicWithMath, deletedAndAddedBack(0, math)},
      {"yuwen_row_deleted_and_added_back", 0, kYuwen, firstOf(0, kYuwen), deletedAndAddedBack(0, kYuwen)},
      // 一年级一班's 音乐 given to Besko, who teaches 一年级二班's 数学: the
      // lesson of 数学 the exchange moved under it gives way.
      {"math_displaced_by_music_given_to_its_teacher", 1, math, firstOf(1, math, music),
       [&](Document& d) {
         ASSERT_GE(ChangeBanKmTea(d, 0, QStringLiteral("Corvel"), music, QStringLiteral("Besko")), 0);
       }},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    fixtures::RunTemplateSchool(d, 7);
    SilentPrompt yes;
    d.Asker = &yes;
    d.history().Clear();
    ASSERT_EQ(Faults(d), QStringList());

    const Exchange x = c.exchange(d);
    DoSwapKe(d, 1, x.ban, x.a, x.b);
    ASSERT_GE(d.history().Count(), 2);
    c.change(d);
    ASSERT_EQ(Faults(d), QStringList());

    const int km = Km(d, c.ban, c.km);
    const int count = KindCount(d.Ban[static_cast<size_t>(c.ban)].Kms[static_cast<size_t>(km)], 0);
    // The first empty regular cell other than the exchanged ones where the
    // check gives `code`.
    auto cellWith = [&](int code) {
      for (int s = 0; s <= MaxNjs(d); ++s)
        if (s != x.a && s != x.b && SlotKind(d, s) == 0 && d.Ban[static_cast<size_t>(c.ban)].Kb[static_cast<size_t>(s)].Km.isEmpty() &&
            !GetBanYs(d, c.ban, s).isEmpty() && CheckKe(d, c.ban, s, km, -99, -1, -1) == code)
          return s;
      return -1;
    };
    auto place = [&](int s) {
      d.history().SetDqPoint(0);
      SetKe(d, c.ban, s, km, false, false);
    };
    // Clean drops until the check refuses every cell, then picker choices
    // refused for the count alone.
    for (int s = cellWith(0); s >= 0; s = cellWith(0)) place(s);
    ASSERT_EQ(GetKmCount(d, c.ban, km, 0), count);
    for (int p = 0; p < c.picks; ++p) place(cellWith(46));
    // The subject stands past its count by the picks alone.
    const int most = count + c.picks;
    ASSERT_EQ(GetKmCount(d, c.ban, km, 0), most);
    auto expectSound = [&](const std::string& when) {
      QStringList bad = Faults(d);
      if (c.picks > 0) bad.removeAll(QStringLiteral("class %1: %2 past its count").arg(c.ban).arg(c.km));
      EXPECT_EQ(bad, QStringList()) << when;
      EXPECT_LE(GetKmCount(d, c.ban, km, 0), most) << when;
    };

    for (int step = 1; d.history().POINT() > 0; ++step) {
      d.history().MovePre(0);
      expectSound("undo " + std::to_string(step));
    }
    for (int step = 1; d.history().POINT() < d.history().Count(); ++step) {
      d.history().MoveNext(0);
      expectSound("redo " + std::to_string(step));
    }
    // What the last drop and the picks left is left again.
    EXPECT_EQ(GetKmCount(d, c.ban, km, 0), most);
  }
}

}  // namespace
