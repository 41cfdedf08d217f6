#pragma once
// A small hand-built school for the exchange and run tests: one grade of two
// classes, four periods a day (the two morning periods form one double-lesson
// block, the two afternoon periods another), Monday to Friday left to
// scheduling, and four teachers. Every cell starts empty.
#include <QString>
#include <deque>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/placement_check.h"
#include "fixtures/consistency_audit.h"
#include "model/cell_primitives.h"
#include "model/document.h"
#include "model/init_data.h"
#include "model/lesson_counts.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb::testing {

inline QString S(const char* s) { return QString::fromUtf8(s); }

struct SmallSchool {
  explicit SmallSchool(Document& d, int weeks = 1) {
    InitData(d);
    d.DayKs = 4;
    d.WeekNum = weeks;
    d.WeekDays = 5;
    d.StartWeekDay = 1;
    d.KeXZ = {S("正课"), S("早自习")};
    d.Ks = {KsRec{S("第一节"), true, 0, 0}, KsRec{S("第二节"), true, 0, 0}, KsRec{S("第三节"), false, 0, 1},
            KsRec{S("第四节"), false, 0, 1}};
    const int nSlots = MaxNjs(d) + 1;
    d.YsKb.assign(static_cast<size_t>(nSlots), QString());
    d.KbXZ.assign(static_cast<size_t>(nSlots), 0);
    for (int s = 0; s < nSlots; ++s)
      if (GetNjsDay(d, s) >= 1 && GetNjsDay(d, s) <= 5) d.YsKb[s] = AutoYs();
    d.Js = {JsRec{S("微机室"), S("wjs"), QString(), 1}};
    d.Tea.clear();
    for (const char* n : {"Aldren", "Besko", "Corvel", "Dumira"}) {
      TeaRec t;
      t.Name = S(n);
      t.Kb.assign(static_cast<size_t>(nSlots), -1);
      t.Dk.assign(static_cast<size_t>(nSlots), 0);
      d.Tea.push_back(t);
    }
    d.Lj = {LjRec{S("一年级"), S("一.")}};
    d.Gp = {GpRec{S("语文")}, GpRec{S("数学")}, GpRec{S("音乐")}, GpRec{S("电脑")}};
    for (auto& g : d.Gp) g.IsKm = true;
    d.Ban.clear();
    for (const char* n : {"一班", "二班"}) {
      BanRec b;
      b.Name = S(n);
      b.LjName = S("一年级");
      b.Kb.assign(static_cast<size_t>(nSlots), BanSlot{});
      for (int s = 0; s < nSlots; ++s) b.Kb[s].Ys = d.YsKb[s];
      d.Ban.push_back(b);
    }
    for (auto& b : d.Ban) {
      b.Kms = {Km(d, "语文", "Aldren", 4), Km(d, "数学", "Besko", 4), Km(d, "音乐", "Corvel", 2),
               Km(d, "电脑", "Dumira", 2)};
    }
    for (int i = 0; i < static_cast<int>(d.Ban.size()); ++i)
      for (auto& s : d.Ban[i].Kb) s.Ban = i;
  }

  static BanKm Km(const Document& d, const char* name, const char* tea, int regular) {
    BanKm k;
    k.Name = S(name);
    k.Tea = S(tea);
    k.XZ.assign(static_cast<size_t>(d.KeXZ.size()), KmXZ{});
    k.XZ[0].Ks = regular;
    return k;
  }
};

// Places a lesson without recording it.
inline void Put(Document& d, int ban, int njs, int km) { SetKe(d, ban, njs, km, false, true); }
inline void PutAllWeeks(Document& d, int ban, int c, int km) { SetKeAllZou(d, ban, c, km, false, true); }

// The subjects of a class's cells, in slot order.
inline std::vector<QString> Cells(const Document& d, int ban) {
  std::vector<QString> v;
  for (const auto& s : d.Ban[ban].Kb) v.push_back(s.Km);
  return v;
}

// The document holds together: cells, teacher maps and double-lesson marks agree.
inline ::testing::AssertionResult AuditClean(const Document& d) {
  const QStringList v = AuditConsistency(d);
  if (v.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << v.join(QLatin1Char('\n')).toStdString();
}

// No subject of any class stands more often than its count, in any lesson kind.
inline void ExpectNoSubjectOverItsCount(const Document& d) {
  for (int ban = 0; ban < static_cast<int>(d.Ban.size()); ++ban)
    for (int km = 0; km < static_cast<int>(d.Ban[ban].Kms.size()); ++km)
      for (int x = 0; x < d.KeXZ.size(); ++x) EXPECT_GE(GetKmLeft(d, ban, km, x, -1), 0) << ban << " " << km;
}

// Every lesson of a run may stand where it stands: taken out on its own, the
// placement check allows it back as a new placement.
inline ::testing::AssertionResult RunObeysItsOwnCheck(Document& d) {
  for (int ban = 0; ban < static_cast<int>(d.Ban.size()); ++ban)
    for (int njs = 0; njs <= MaxNjs(d); ++njs) {
      const BanSlot& cell = d.Ban[ban].Kb[njs];
      if (cell.Km.isEmpty() || cell.Ts == 1 || GetBanYs(d, ban, njs) != AutoYs()) continue;
      const int km = FindBanKm(d, ban, cell.Km);
      const QString name = cell.Km;
      ClearKe(d, ban, njs, false);
      const int code = CheckKe(d, ban, njs, km, -99, -1, -1);
      const QString why = d.ReasonStr;
      SetKe(d, ban, njs, km, false, true);
      if (code != 0)
        return ::testing::AssertionFailure() << "class " << ban << " slot " << njs << " " << name.toStdString()
                                             << ": " << code << " " << why.toStdString();
    }
  return ::testing::AssertionSuccess();
}

// No teacher has more lessons on one day of the cycle than the limits allow:
// TeaMaxKs over all his lessons, TeaMaxZk over the regular ones, TeaMaxSwZk
// and TeaMaxXwZk over the regular ones of each half.
inline ::testing::AssertionResult TeacherDayLimitsKept(const Document& d) {
  const int step = 7 * WeekDiv(d);
  const auto over = [](int limit, int n) { return limit > 0 && n > limit; };
  for (const TeaRec& t : d.Tea)
    for (int first = 0; first < step; ++first) {
      int all = 0, reg = 0, am = 0, pm = 0;
      for (int p = 0; p < d.DayKs; ++p) {
        const int j = first + p * step;
        if (j > MaxNjs(d) || t.Kb[j] < 0) continue;
        ++all;
        if (d.KbXZ[j] != 0) continue;
        ++reg;
        am += d.Ks[p].Type == 0 ? 1 : 0;
        pm += d.Ks[p].Type == 1 ? 1 : 0;
      }
      if (over(d.TeaMaxKs, all) || over(d.TeaMaxZk, reg) || over(d.TeaMaxSwZk, am) || over(d.TeaMaxXwZk, pm))
        return ::testing::AssertionFailure() << t.Name.toStdString() << " on day slot " << first << ": " << all
                                             << " lessons, " << reg << " regular, " << am << " + " << pm;
    }
  return ::testing::AssertionSuccess();
}

// Answers questions from a script and keeps what was asked.
class ScriptedPrompt final : public Prompt {
 public:
  std::deque<Answer> answers;
  std::vector<QString> asked;
  std::vector<Buttons> buttons;
  Answer Ask(const QString& text, Buttons b) override {
    asked.push_back(text);
    buttons.push_back(b);
    if (answers.empty()) return b == Buttons::OK ? Answer::OK : Answer::No;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace kb::testing
