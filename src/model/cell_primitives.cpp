#include "model/cell_primitives.h"

#include <algorithm>

#include "model/lesson_counts.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"

namespace kb {

namespace {

bool HasSlot(const TeaRec& t, int njs) { return njs >= 0 && njs < static_cast<int>(t.Kb.size()); }

// The cell a double-lesson half at njs pairs with, step slots below (mark 1) or
// above (mark 2); -1 for a single lesson (mark 0).
int LtPartner(int njs, int lt, int step) { return lt == 1 ? njs + step : (lt == 2 ? njs - step : -1); }

// What a lesson in cell njs of class ban owes its class subject: whether its
// teacher and room were the cell's own, and the lessons of the slot's kind the
// subject asked for and had in the class (-1 for an empty cell or a subject the
// class lacks).
struct Side {
  bool ownTea = false;
  bool ownJs = false;
  int ks = -1;
  int placed = -1;
};

Side SideOf(const Document& d, int ban, int njs) {
  const BanSlot& c = d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)];
  Side s;
  if (c.Km.isEmpty()) return s;
  const int k = FindBanKm(d, ban, c.Km);
  if (k < 0) {
    s.ownTea = s.ownJs = true;
    return s;
  }
  const BanKm& sub = d.Ban[static_cast<size_t>(ban)].Kms[static_cast<size_t>(k)];
  s.ownTea = c.Tea != sub.Tea;
  s.ownJs = c.Js != sub.Js;
  const int kind = SlotKind(d, njs);
  s.ks = KindCount(sub, kind);
  s.placed = GetKmCount(d, ban, k, kind);
  return s;
}

// A history item holding a cell's present state as its before-side.
RecItem Before(const Document& d, int ban, int njs) {
  const BanSlot& c = d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)];
  RecItem it;
  it.ban = ban;
  it.njs = njs;
  it.HasCell = true;
  it.OldKmC = c.Km;
  it.OldYs = c.Ys;
  it.OldLt = c.Lt;
  it.OldTea = c.Tea;
  it.OldJs = c.Js;
  const Side s = SideOf(d, ban, njs);
  it.OldOwnTea = s.ownTea;
  it.OldOwnJs = s.ownJs;
  it.OldKs = s.ks;
  it.OldPlaced = s.placed;
  return it;
}

void After(const Document& d, RecItem& it) {
  const BanSlot& c = d.Ban[static_cast<size_t>(it.ban)].Kb[static_cast<size_t>(it.njs)];
  it.YsC = c.Ys;
  it.LtC = c.Lt;
  it.TeaC = c.Tea;
  it.JsC = c.Js;
  const Side s = SideOf(d, it.ban, it.njs);
  it.OwnTeaC = s.ownTea;
  it.OwnJsC = s.ownJs;
  it.KsC = s.ks;
  it.PlacedC = s.placed;
}

// Records a placement: the lesson it displaced first (ban -1 when none), so that
// undo, newest first, takes the placement back before that lesson returns to
// its teacher's slot.
void Record(Document& d, RecItem& displaced, RecItem& placed) {
  if (displaced.ban >= 0) {
    After(d, displaced);
    d.history().Add(displaced);
  }
  After(d, placed);
  d.history().Add(placed);
}

// SetKe, the cell holding teacher *held (and room *room) when given, else the
// subject's own.
void Place(Document& d, int ban, int njs, int km, const QString* held, const QString* room, bool keepYs,
           bool noRec) {
  if (!ValidCell(d, ban, njs)) return;
  BanRec& b = d.Ban[static_cast<size_t>(ban)];
  if (km >= static_cast<int>(b.Kms.size())) return;
  // A merged lesson's cell belongs to the merged-lesson rebuild alone.
  if (b.Kb[static_cast<size_t>(njs)].Ts == 1) return;

  int t = -1;
  if (km >= 0) {
    t = FindTea(d, held ? *held : b.Kms[static_cast<size_t>(km)].Tea);
    // A teacher held by a merged lesson cannot be freed by displacing a class
    // lesson: the placement is not made.
    if (t >= 0 && MergedSlot(d.Tea[static_cast<size_t>(t)], njs)) return;
  }

  const QString name = km >= 0 ? b.Kms[static_cast<size_t>(km)].Name : QString();
  // The items hold the cells as they were; their after-sides are filled in
  // once the change is made. Counting the subjects' lessons for them is left
  // out when nothing is recorded, as in the runs.
  const bool rec = !noRec && d.history().Recording();
  RecItem placed = rec ? Before(d, ban, njs) : RecItem{};
  placed.KmC = name;
  RecItem displaced;
  displaced.ban = -1;

  if (km < 0) {
    if (!b.Kb[static_cast<size_t>(njs)].Km.isEmpty()) ClearKe(d, ban, njs, true);
    if (keepYs) {
      if (km == kKmAuto) b.Kb[static_cast<size_t>(njs)].Ys = AutoYs();
      if (km == kKmClear) b.Kb[static_cast<size_t>(njs)].Ys.clear();
    }
    if (rec) Record(d, displaced, placed);
    return;
  }

  if (!b.Kb[static_cast<size_t>(njs)].Km.isEmpty()) ClearKe(d, ban, njs, true);
  if (t >= 0) {
    TeaRec& tea = d.Tea[static_cast<size_t>(t)];
    const int other = HasSlot(tea, njs) ? tea.Kb[static_cast<size_t>(njs)] : -1;
    // The teacher's lesson in another class at this slot gives way.
    if (other >= 0 && other < static_cast<int>(d.Ban.size()) && ValidCell(d, other, njs)) {
      if (other != ban && rec) displaced = Before(d, other, njs);
      ClearKe(d, other, njs, true);
    }
  }

  const BanKm& sub = b.Kms[static_cast<size_t>(km)];
  BanSlot& cell = b.Kb[static_cast<size_t>(njs)];
  cell.Km = sub.Name;
  cell.Tea = held ? *held : sub.Tea;
  cell.Js = room ? *room : sub.Js;

  const int step = 7 * WeekDiv(d);
  const int period = GetNjsKs(d, njs);
  const int above = njs - step, below = njs + step;
  const int last = std::min(MaxNjs(d), static_cast<int>(b.Kb.size()) - 1);
  if (njs >= step && b.Kb[static_cast<size_t>(above)].Km == sub.Name && cell.Lt == 0 &&
      b.Kb[static_cast<size_t>(above)].Lt == 0 && SameBlock(d, period - 1, period)) {
    cell.Lt = 2;
    b.Kb[static_cast<size_t>(above)].Lt = 1;
  }
  if (below <= last && b.Kb[static_cast<size_t>(below)].Km == sub.Name && cell.Lt == 0 &&
      b.Kb[static_cast<size_t>(below)].Lt == 0 && SameBlock(d, period, period + 1)) {
    cell.Lt = 1;
    b.Kb[static_cast<size_t>(below)].Lt = 2;
  }

  if (t >= 0 && HasSlot(d.Tea[static_cast<size_t>(t)], njs)) d.Tea[static_cast<size_t>(t)].Kb[static_cast<size_t>(njs)] = ban;
  if (keepYs && b.UseOwnYs) cell.Ys = sub.Name;
  if (rec) Record(d, displaced, placed);
}

}  // namespace

bool HeldByMerged(const Document& d, const QString& tea, int njs) {
  const int t = FindTea(d, tea);
  return t >= 0 && MergedSlot(d.Tea[static_cast<size_t>(t)], njs);
}

int SetKe(Document& d, int ban, int njs, int km, bool keepYs, bool noRec) {
  Place(d, ban, njs, km, nullptr, nullptr, keepYs, noRec);
  return 0;
}

int PutKe(Document& d, int ban, int njs, int km, QString tea, QString js) {
  // Copies: the cell they might come from is emptied first.
  Place(d, ban, njs, km, &tea, &js, false, true);
  return 0;
}

int SetKeAllZou(Document& d, int ban, int njs, int km, bool keepYs, bool noRec) {
  for (int w = 0; w < d.WeekNum; ++w) SetKe(d, ban, njs + w, km, keepYs, noRec);
  return 0;
}

int ClearKe(Document& d, int ban, int njs, bool toAuto) {
  if (!ValidCell(d, ban, njs)) return 0;
  BanRec& b = d.Ban[static_cast<size_t>(ban)];
  BanSlot& cell = b.Kb[static_cast<size_t>(njs)];
  const int f = FindTea(d, cell.Tea);

  const int step = 7 * WeekDiv(d);
  const int partner = LtPartner(njs, cell.Lt, step);
  if (partner >= 0 && partner <= MaxNjs(d) && partner < static_cast<int>(b.Kb.size()))
    b.Kb[static_cast<size_t>(partner)].Lt = 0;

  cell.Km.clear();
  cell.Tea.clear();
  cell.Js.clear();
  cell.Lt = 0;
  if (toAuto) cell.Ys = AutoYs();

  // A merged-lesson slot of the teacher is the merged lesson's, not this cell's.
  if (f >= 0) {
    TeaRec& tea = d.Tea[static_cast<size_t>(f)];
    if (HasSlot(tea, njs) && !MergedSlot(tea, njs)) tea.Kb[static_cast<size_t>(njs)] = -1;
  }
  return 0;
}

void SetLtMark(Document& d, int ban, int njs, int lt) {
  if (!ValidCell(d, ban, njs)) return;
  auto& kb = d.Ban[static_cast<size_t>(ban)].Kb;
  const int n = std::min(MaxNjs(d) + 1, static_cast<int>(kb.size()));
  const int step = 7 * WeekDiv(d);
  BanSlot& cell = kb[static_cast<size_t>(njs)];
  if (cell.Lt == lt) return;
  const int was = LtPartner(njs, cell.Lt, step);
  if (was >= 0 && was < n) kb[static_cast<size_t>(was)].Lt = 0;
  cell.Lt = 0;
  const int to = LtPartner(njs, lt, step);
  if (to < 0 || to >= n || cell.Km.isEmpty()) return;
  // A mark recorded before the periods' flags changed may name a pair that
  // spans two blocks now.
  if (!SameBlock(d, GetNjsKs(d, njs), GetNjsKs(d, to))) return;
  BanSlot& partner = kb[static_cast<size_t>(to)];
  if (partner.Km != cell.Km || partner.Lt != 0) return;
  cell.Lt = lt;
  partner.Lt = 3 - lt;
}

int SplitLtAcrossBlocks(Document& d) {
  const int step = 7 * WeekDiv(d);
  int split = 0;
  for (BanRec& b : d.Ban) {
    const int n = std::min(MaxNjs(d) + 1, static_cast<int>(b.Kb.size()));
    for (int i = 0; i < n; ++i) {
      BanSlot& first = b.Kb[static_cast<size_t>(i)];
      if (first.Lt != 1) continue;
      const int below = i + step;
      if (below < n && SameBlock(d, GetNjsKs(d, i), GetNjsKs(d, below))) continue;
      first.Lt = 0;
      if (below < n && b.Kb[static_cast<size_t>(below)].Lt == 2) b.Kb[static_cast<size_t>(below)].Lt = 0;
      ++split;
    }
  }
  return split;
}

void ClearBanKb(Document& d, int ban, int mode) {
  if (ban < 0 || ban >= static_cast<int>(d.Ban.size())) return;
  BanRec& b = d.Ban[static_cast<size_t>(ban)];
  const int n = static_cast<int>(b.Kb.size());
  const int step = 7 * WeekDiv(d);
  for (int i = 0; i < n; ++i) {
    BanSlot& cell = b.Kb[static_cast<size_t>(i)];
    const QString& p = GetBanYs(d, ban, i);
    if (cell.Ts != 1 && (p == AutoYs() || p.isEmpty() || mode == -1)) {
      // A double-lesson half that stays loses its mark with its partner.
      const int partner = LtPartner(i, cell.Lt, step);
      if (partner >= 0 && partner < n) b.Kb[static_cast<size_t>(partner)].Lt = 0;
      cell.Km.clear();
      cell.Js.clear();
      cell.Tea.clear();
      cell.Lt = 0;
      for (TeaRec& tea : d.Tea)
        if (HasSlot(tea, i) && tea.Kb[static_cast<size_t>(i)] == ban && !MergedSlot(tea, i))
          tea.Kb[static_cast<size_t>(i)] = -1;
    }
    if (mode != 0 && !cell.Ys.isEmpty()) cell.Ys = AutoYs();
  }
}

}  // namespace kb
