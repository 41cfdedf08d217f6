#include "engine/placement_check.h"

#include <algorithm>
#include <vector>

#include "model/lesson_counts.h"
#include "model/lookups.h"
#include "model/same_name.h"
#include "model/slots.h"
#include "platform/numbers.h"

namespace kb {

namespace {

int Reason(Document& d, int code, const QString& text) {
  d.ReasonStr = text;
  return code;
}

// Entry idx of a "|"-joined requirement text, found without splitting; empty
// past the text's end.
QStringView TsEntry(QStringView ts, int idx) {
  qsizetype start = 0;
  for (int i = 0; i < idx; ++i) {
    const qsizetype bar = ts.indexOf(u'|', start);
    if (bar < 0) return {};
    start = bar + 1;
  }
  const qsizetype end = ts.indexOf(u'|', start);
  return end < 0 ? ts.mid(start) : ts.mid(start, end - start);
}

// An entry forbids when it reads as the number 1. The common entries ("", "1",
// a teacher's name) are decided without the general number parse.
bool EntryForbids(QStringView e) {
  if (e.isEmpty()) return false;
  if (e.size() == 1) return e[0] == u'1';
  const char16_t c = e[0].unicode();
  const bool numeric = (c >= u'0' && c <= u'9') || c == u' ' || c == u'\t' || c == u'+' || c == u'-' || c == u'.';
  return numeric && Val(e.toString()) == 1.0;
}

bool TsForbids(const QString& ts, int ksDay) { return !ts.isEmpty() && EntryForbids(TsEntry(ts, ksDay)); }

// FindGp on a piece of a name list, without building the name.
int FindGpView(const Document& d, QStringView name) {
  for (int i = static_cast<int>(d.Gp.size()) - 1; i >= 0; --i)
    if (QStringView(d.Gp[static_cast<size_t>(i)].Name) == name) return i;
  return -1;
}

int TeaSlot(const TeaRec& t, int njs) {
  return njs >= 0 && njs < static_cast<int>(t.Kb.size()) ? t.Kb[static_cast<size_t>(njs)] : -1;
}

// The teacher is busy at njs with a lesson other than class ban's own lesson in
// cell njs. That one is the lesson the placement replaces (a class has one cell
// per slot), so it leaves with the placement and keeps nobody busy. A merged
// lesson's slot holds an Hb index, which may equal ban: it stays busy.
bool BusyElsewhere(const TeaRec& t, int ban, int njs) {
  const int v = TeaSlot(t, njs);
  return v >= 0 && (v != ban || MergedSlot(t, njs));
}

// What keeps a teacher busy in slot njs, for the reason texts: the grade and
// class taught and the subject in that cell. A merged-lesson slot holds an index
// into Hb, never a class: it names the merged lesson's first class and subject.
struct Holder {
  QString where;  // grade name + class name
  QString km;
};

Holder BusyWith(const Document& d, const TeaRec& t, int njs) {
  const int v = TeaSlot(t, njs);
  if (MergedSlot(t, njs)) {
    if (v >= 0 && v < static_cast<int>(d.Hb.size())) {
      const HbRec& h = d.Hb[static_cast<size_t>(v)];
      return {h.Bans.value(0), h.Km};
    }
    return {};
  }
  if (v >= 0 && v < static_cast<int>(d.Ban.size())) {
    const BanRec& b = d.Ban[static_cast<size_t>(v)];
    return {b.LjName + b.Name, njs < static_cast<int>(b.Kb.size()) ? b.Kb[static_cast<size_t>(njs)].Km : QString()};
  }
  return {};
}

int PeriodHalf(const Document& d, int period) {
  return period >= 0 && period < static_cast<int>(d.Ks.size()) ? d.Ks[static_cast<size_t>(period)].Type : -1;
}

// Codes of the tests that run before test 46: a week refused by one of them
// never reached the count.
bool BeforeCountTest(int code) {
  return code == 60 || code == 51 || code == 52 || code == 53 || code == 54 || code == 47;
}

// Test 46 over the weeks of one weekly cell together: the weeks that gain a
// lesson (those of a new placement) may not take the subject past its count
// of their kind. Leaves the reason when it refuses. Every week has passed the
// tests before 46, so the class, the subject and the slots exist.
bool AllWeeksOverCount(Document& d, int ban, int njs, int km, int oldNjs) {
  struct KindNeed {
    int kind, need;
  };
  std::vector<KindNeed> needs;
  for (int w = 0; w < d.WeekNum; ++w) {
    if (oldNjs + w >= 0) continue;  // a move within the class: the count stays
    const int kind = d.KbXZ[static_cast<size_t>(njs + w)];
    auto it = std::find_if(needs.begin(), needs.end(), [kind](const KindNeed& k) { return k.kind == kind; });
    if (it == needs.end()) needs.push_back({kind, 1});
    else ++it->need;
  }
  const BanKm& sub = d.Ban[static_cast<size_t>(ban)].Kms[static_cast<size_t>(km)];
  for (const KindNeed& k : needs) {
    const int want = KindCount(sub, k.kind);
    const int placed = GetKmCount(d, ban, km, k.kind);
    if (placed + k.need > want) {
      Reason(d, kCheckCountFull,
             QStringLiteral("预设") + QString::number(want) + QStringLiteral("节，已经排了") + QString::number(placed) +
                 QStringLiteral("节，每周都排还要") + QString::number(k.need) + QStringLiteral("节，不能再排这种课了。"));
      return true;
    }
  }
  return false;
}

}  // namespace

int CheckKe(Document& d, int ban, int njs, int km, int oldNjs, int skipCode, int level) {
  ++d.CheckKeCalls;
  if (ban < 0 || ban >= static_cast<int>(d.Ban.size()) || njs < 0 || njs > MaxNjs(d) ||
      njs >= static_cast<int>(d.Ban[static_cast<size_t>(ban)].Kb.size()) || njs >= static_cast<int>(d.KbXZ.size()))
    return Reason(d, 52, QStringLiteral("预设课程为空，你只能在有预设课的课表上排课。"));

  const BanRec& b = d.Ban[static_cast<size_t>(ban)];
  const BanSlot& cell = b.Kb[static_cast<size_t>(njs)];
  const int kind = d.KbXZ[static_cast<size_t>(njs)];

  // 60
  if (cell.Ts == 1) return Reason(d, 60, QStringLiteral("这一节课是合班课，不能排课或者换课."));

  // 51: a lesson may leave a slot whose preset fixes a subject only for a cell
  // holding that same subject, so a fixed lesson never moves away from its slot.
  if (oldNjs >= 0) {
    const QString& src = GetBanYs(d, ban, oldNjs);
    if (src != AutoYs() && src != cell.Km) return Reason(d, 51, QStringLiteral("原来的课是强制性固定课。"));
  }

  // 52
  if (GetBanYs(d, ban, njs).isEmpty())
    return Reason(d, 52, QStringLiteral("预设课程为空，你只能在有预设课的课表上排课。"));

  // 53
  if (oldNjs >= 0 && SlotKind(d, oldNjs) != kind)
    return Reason(d, 53, QStringLiteral("课的性质不相符合，比如正课不能和晚自习交换课。"));

  if (km < 0) return Reason(d, 0, QStringLiteral("可以排课。"));

  // 54
  if (km >= static_cast<int>(b.Kms.size()) || b.Kms[static_cast<size_t>(km)].Name.isEmpty())
    return Reason(d, 54, QStringLiteral("没有找到这门课程。"));
  const BanKm& sub = b.Kms[static_cast<size_t>(km)];
  const QString& name = sub.Name;

  const int maxDay = GetKmDayMax(d, ban, km, kind);

  // 47
  if (cell.Km == name) return Reason(d, 47, QStringLiteral("目前已经是这门课了。"));

  // 46
  {
    const int placed = GetKmCount(d, ban, km, kind);
    const int want = KindCount(sub, kind);
    if (want < placed + (oldNjs < 0 ? 1 : 0))
      return Reason(d, kCheckCountFull,
                    QStringLiteral("预设") + QString::number(want) + QStringLiteral("节，已经排了") +
                        QString::number(placed) + QStringLiteral("节，不能再排这种课了。"));
  }

  // 45 and 31 count the classes in the room once; 55 reads its requirement. A
  // room that names no classroom has neither a limit nor a requirement.
  const int ksDay = GetKsDay(d, njs);
  if (!sub.Js.isEmpty()) {
    const int js = FindJs(d, sub.Js);
    if (js >= 0) {
      const JsRec& room = d.Js[static_cast<size_t>(js)];
      if (room.BanNum > 0) {
        int inRoom = 0;
        for (const BanRec& other : d.Ban)
          if (njs < static_cast<int>(other.Kb.size()) && SameName(other.Kb[static_cast<size_t>(njs)].Js, sub.Js)) ++inRoom;
        if (level < 45 && inRoom > room.BanNum)
          return Reason(d, 45,
                        sub.Js + QStringLiteral("已经有") + QString::number(inRoom) +
                            QStringLiteral("个班在上课了，不能再增加班了。"));
        if (inRoom >= room.BanNum)
          return Reason(d, 31, QStringLiteral("教室") + sub.Js + QStringLiteral("的班数已满。"));
      }
      if (TsForbids(room.TsStr, ksDay))
        return Reason(d, 55, sub.Js + QStringLiteral(" 的特殊要求中不允许排这节课。"));
    }
  }

  // 56
  if (TsForbids(sub.Ts, ksDay)) return Reason(d, 56, QStringLiteral("在特殊要求中，你不允许在这节课排这门课程"));

  // 59: the subject itself, then the groups of the class subject.
  {
    bool forbidden = false;
    const int own = FindGpView(d, name);
    if (own >= 0 && TsForbids(d.Gp[static_cast<size_t>(own)].TsKm, ksDay)) forbidden = true;
    if (!forbidden && !sub.Gp.isEmpty()) {
      for (QStringView g : QStringView(sub.Gp).tokenize(u'|')) {
        const int gi = FindGpView(d, g);
        if (gi >= 0 && TsForbids(d.Gp[static_cast<size_t>(gi)].TsKm, ksDay)) {
          forbidden = true;
          break;
        }
      }
    }
    if (forbidden) return Reason(d, 59, QStringLiteral("在组的科目特殊要求中，你不允许在此排这门课"));
  }

  const int dayStep = 7 * WeekDiv(d);
  const int dayFirst = njs % dayStep;
  const int period = GetNjsKs(d, njs);
  const int half = PeriodHalf(d, period);
  const bool regular = kind == 0;
  const int lastSlot = std::min(static_cast<int>(b.Kb.size()), static_cast<int>(d.KbXZ.size())) - 1;

  // 19, 16, 17, 18: the subject's lessons on the same day.
  if (!d.Opt(kOptSkipDayCheck)) {
    const bool allKinds = d.Opt(kOptAllKindsRegular);
    int dayCount = 0, halfCount = 0, regularCount = 0;
    for (int p = 0; p < d.DayKs; ++p) {
      const int j = dayFirst + p * dayStep;
      if (j > lastSlot) break;
      if (j == oldNjs || !SameName(b.Kb[static_cast<size_t>(j)].Km, name)) continue;
      const int kj = d.KbXZ[static_cast<size_t>(j)];
      if (allKinds || kj == kind) ++dayCount;
      if (kj == kind && PeriodHalf(d, p) == half) ++halfCount;
      if (kj == 0) ++regularCount;
    }
    // A negative daily maximum lifts the limit ("-1表示不作限制").
    const bool dayTest = !(d.Opt(kOptNonRegularLt) && !regular && dayCount <= 1);
    if (dayTest && level < 19 && maxDay >= 0 && dayCount >= maxDay)
      return Reason(d, 19,
                    QStringLiteral("这门课程一天最多能排") + QString::number(maxDay) + QStringLiteral("节，今天已经排了") +
                        QString::number(dayCount) + QStringLiteral("节"));
    if (regular && maxDay >= 2 && maxDay <= 4) {
      if (halfCount == 2 && level < 16)
        return Reason(d, 16, QStringLiteral("这儿有好象有连堂课了，不能再在这里排课了"));
      if (halfCount == 1) {
        const int above = njs - dayStep, below = njs + dayStep;
        const bool adjoined =
            (njs >= dayStep && above != oldNjs && SameBlock(d, period, period - 1) &&
             SameName(b.Kb[static_cast<size_t>(above)].Km, name)) ||
            (below <= lastSlot && below <= MaxNjs(d) && below != oldNjs && SameBlock(d, period, period + 1) &&
             SameName(b.Kb[static_cast<size_t>(below)].Km, name));
        if (level < 17 && !adjoined)
          return Reason(d, 17, QStringLiteral("这节课不能和上面或者下的课连堂，不能排"));
      }
      if (level < 18 && skipCode != 18 && d.Opt(kOptAvoidSplit) && halfCount == 0 && regularCount > 0)
        return Reason(d, 18, QStringLiteral("不允许出现上午一节课下午一节课"));
    }
  }

  // The teacher's tests.
  if (!sub.Tea.isEmpty()) {
    const int t = FindTea(d, sub.Tea);
    if (t >= 0) {
      const TeaRec& tea = d.Tea[static_cast<size_t>(t)];

      // 58: the teacher's groups, then the subject.
      {
        int refusing = -1;
        if (!tea.Gp.isEmpty()) {
          QStringView groups(tea.Gp);
          if (groups.startsWith(u'|')) groups = groups.mid(1);
          for (QStringView g : groups.tokenize(u'|')) {
            const int gi = FindGpView(d, g);
            if (gi >= 0 && TsForbids(d.Gp[static_cast<size_t>(gi)].TsStr, ksDay)) {
              refusing = gi;
              break;
            }
          }
        }
        if (refusing < 0) {
          const int gi = FindGpView(d, name);
          if (gi >= 0 && TsForbids(d.Gp[static_cast<size_t>(gi)].TsStr, ksDay)) refusing = gi;
        }
        if (refusing >= 0)
          return Reason(d, 58, d.Gp[static_cast<size_t>(refusing)].Name + QStringLiteral("组 教师不能排这节课。"));
      }

      // 30
      if (BusyElsewhere(tea, ban, njs)) {
        const Holder h = BusyWith(d, tea, njs);
        return Reason(d, 30, tea.Name + QStringLiteral("正在") + h.where + QStringLiteral("上") + h.km + QStringLiteral("课."));
      }

      // 57, then 14: an entry naming another teacher makes the two exclusive.
      if (!tea.TsStr.isEmpty()) {
        const QStringView entry = TsEntry(tea.TsStr, ksDay);
        if (EntryForbids(entry))
          return Reason(d, 57, QStringLiteral("你特殊要求中不允许") + tea.Name + QStringLiteral("上这节课"));
        if (level < 15 && !entry.isEmpty()) {
          const int x = FindTea(d, entry.toString());
          if (x >= 0 && BusyElsewhere(d.Tea[static_cast<size_t>(x)], ban, njs)) {
            const TeaRec& other = d.Tea[static_cast<size_t>(x)];
            const Holder h = BusyWith(d, other, njs);
            return Reason(d, 14, QStringLiteral("互斥教师") + other.Name + QStringLiteral("正在") + h.where + QStringLiteral("上课。"));
          }
        }
      }

      // 13 to 10: the teacher's lessons that day once the placement is made,
      // whatever class they serve. Past test 30 a lesson of his at njs is this
      // class's own, which leaves njs: a new placement removes it, an exchange
      // takes it to oldNjs, where it counts in place of the lesson coming here
      // when oldNjs lies in this day.
      if (d.TeaMaxKs > 0 || d.TeaMaxZk > 0 || d.TeaMaxSwZk > 0 || d.TeaMaxXwZk > 0) {
        int all = 0, reg = 0, am = 0, pm = 0;
        const int teaLast = std::min(static_cast<int>(tea.Kb.size()), static_cast<int>(d.KbXZ.size())) - 1;
        const bool replacedIsHis = TeaSlot(tea, njs) >= 0;
        for (int p = 0; p < d.DayKs; ++p) {
          const int j = dayFirst + p * dayStep;
          if (j > teaLast) break;
          if (j == njs) continue;
          if (j == oldNjs ? !replacedIsHis : tea.Kb[static_cast<size_t>(j)] < 0) continue;
          ++all;
          if (d.KbXZ[static_cast<size_t>(j)] != 0) continue;
          ++reg;
          const int hj = PeriodHalf(d, p);
          if (hj == 0) ++am;
          if (hj == 1) ++pm;
        }
        if (level < 13 && d.TeaMaxKs > 0 && all >= d.TeaMaxKs)
          return Reason(d, 13, tea.Name + QStringLiteral("今天的课时总数已满。"));
        if (regular) {
          if (level < 12 && d.TeaMaxZk > 0 && reg >= d.TeaMaxZk)
            return Reason(d, 12, tea.Name + QStringLiteral("今天的正课课时总数已满。"));
          if (half == 0 && level < 11 && d.TeaMaxSwZk > 0 && am >= d.TeaMaxSwZk)
            return Reason(d, 11, tea.Name + QStringLiteral("今天上午的正课课时总数已满。"));
          if (half == 1 && level < 10 && d.TeaMaxXwZk > 0 && pm >= d.TeaMaxXwZk)
            return Reason(d, 10, tea.Name + QStringLiteral("今天的下午的正课课时总数已满。"));
        }
      }
    }
  }

  return Reason(d, 0, QStringLiteral("可以排课(换课)。"));
}

int CheckKeAllZou(Document& d, int ban, int njs, int km, int oldNjs, int skipCode, int level) {
  if (d.WeekNum < 1) return 0;
  const int first = CheckKe(d, ban, njs, km, oldNjs, skipCode, level);
  int result = first;
  bool reachedCount = !BeforeCountTest(first);
  for (int w = 1; w < d.WeekNum; ++w) {
    const int code = CheckKe(d, ban, njs + w, km, oldNjs + w, skipCode, level);
    if (code != first) result = kCheckWeeksDiffer;
    reachedCount = reachedCount && !BeforeCountTest(code);
  }
  // Each week alone sees the count before the other weeks' lessons are added:
  // with one lesson left, every week would pass and the cell would take one
  // per week. Weeks that all refuse with 46 already say so themselves.
  if (d.WeekNum > 1 && km >= 0 && reachedCount && result != kCheckCountFull &&
      AllWeeksOverCount(d, ban, njs, km, oldNjs))
    return kCheckCountFull;
  return result;
}

}  // namespace kb
