/*
 * A separate window's texts for one class or teacher rest on the class map that ReSetAllKbThis
 * builds. Cell resolves a slot to the shown class's cell, SlotText words it by content mode, and
 * GetAllZouText folds a weekly cell's weeks. CellText chooses between week and fold, while
 * GetKbTip and CellInk derive a tooltip and colour from the caption.
 */
#include "views/timetable_window_texts.h"

#include <algorithm>

#include "model/lookups.h"
#include "model/slots.h"
#include "views/grid_state.h"
#include "views/grid_texts.h"

namespace kb {

int ShownWeekdays(const Document& d) {
  int n = d.WeekDays;
  // The run is cut at Saturday: starting at 2 with 7 days gives 5 columns.
  if (d.StartWeekDay + d.WeekDays - 1 > 6) n = 7 - d.StartWeekDay;
  return std::max(0, n);
}

// A throwaway grid state produces the map and title; only those two are kept.
TimetableWindowTexts::TimetableWindowTexts(const Document& d, int tea, int ban) : d_(d), tea_(tea) {
  // The same class map and title as the class and teacher grid.
  KbGridState st;
  st.tea = tea;
  st.ban = ban;
  ReSetAllKbThis(d, st);
  kbBan_ = std::move(st.KbBan);
  caption_ = std::move(st.Title);
}

// cls, when given, receives the class index of the cell found.
const BanSlot* TimetableWindowTexts::Cell(int s, int* cls) const {
  if (s < 0 || s >= static_cast<int>(kbBan_.size())) return nullptr;
  const int c = kbBan_[static_cast<size_t>(s)];
  if (!ValidCell(d_, c, s)) return nullptr;
  if (cls) *cls = c;
  return &d_.Ban[static_cast<size_t>(c)].Kb[static_cast<size_t>(s)];
}

QString TimetableWindowTexts::SlotText(int s, int DispLR) const {
  int c = -1;
  const BanSlot* cell = Cell(s, &c);
  if (!cell) return QString();
  switch (DispLR) {
    case 0:
      return cell->Km;
    case 1:
      // A teacher window shows the class name with the subject's first character; a class window
      // shows the teacher.
      return Teacher() ? GetBanName(d_, c) + FirstChar(cell->Km) : cell->Tea;
    case 2:
      return cell->Js;
    case 3:
      if (Teacher()) return GetBanName(d_, c);
      // A class window shows the first characters of subject and teacher, or nothing when there is
      // no subject.
      return cell->Km.isEmpty() ? QString() : FirstChar(cell->Km) + u' ' + FirstChar(cell->Tea);
    case 4:
      return GetBanYs(d_, c, s);
    default:
      return QString();
  }
}

QString TimetableWindowTexts::GetAllZouText(int s0, int DispLR) const {
  // Neighbouring weeks showing different classes fold to "..." at once. Weeks that both show no
  // class agree.
  for (int w = 0; w + 1 < d_.WeekNum; ++w) {
    const int a = s0 + w, b = a + 1;
    if (b >= static_cast<int>(kbBan_.size()) || a < 0) break;
    if (kbBan_[static_cast<size_t>(a)] != kbBan_[static_cast<size_t>(b)]) return QStringLiteral("...");
    if (kbBan_[static_cast<size_t>(a)] < 0) continue;
    const BanSlot* x = Cell(a);
    const BanSlot* y = Cell(b);
    if (!x || !y) continue;
    bool same = true;
    switch (DispLR) {
      case 0: same = x->Km == y->Km; break;
      case 1: same = x->Tea == y->Tea; break;  // the teacher, in both kinds of window
      case 2: same = x->Js == y->Js; break;
      case 4: {
        const int c = kbBan_[static_cast<size_t>(a)];
        same = GetBanYs(d_, c, a) == GetBanYs(d_, c, b);
        break;
      }
      default: break;  // content 3 always agrees
    }
    if (!same) return QStringLiteral("...");
  }
  return SlotText(s0, DispLR);
}

QString TimetableWindowTexts::CellText(int i, int DispZou, int DispLR) const {
  const int s0 = i * WeekDiv(d_);
  // A week past the cycle is treated as all weeks.
  const bool allWeeks = DispZou < 0 || DispZou >= d_.WeekNum;
  // A slot the shown class or teacher does not hold is empty; in all weeks that
  // is decided by week 0, before any fold (a teacher free in week 0 only shows
  // nothing rather than "...").
  const int s = allWeeks ? s0 : s0 + DispZou;
  if (s < 0 || s >= static_cast<int>(kbBan_.size()) || kbBan_[static_cast<size_t>(s)] < 0) return QString();
  if (allWeeks) return GetAllZouText(s0, DispLR);
  return SlotText(s, DispLR);
}

QString TimetableWindowTexts::GetKbTip(int i, int DispLR, const QString& caption) const {
  // Only a folded caption expands into a per-week list.
  if (caption != QLatin1String("...")) return caption;
  const int s0 = i * WeekDiv(d_);
  QString tip;
  for (int w = 0; w < d_.WeekNum; ++w) {
    int c = -1;
    if (const BanSlot* cell = Cell(s0 + w, &c)) {
      switch (DispLR) {
        case 0: tip += cell->Km; break;
        case 1: tip += cell->Tea; break;
        case 2: tip += cell->Js; break;
        case 3: tip += GetBanName(d_, c); break;
        case 4: tip += GetBanYs(d_, c, s0 + w); break;
        default: break;
      }
    }
    // Every week adds a separator, even when empty, and the last one is chopped. A single class in
    // week 2 of 3 gives "//" followed by its text.
    tip += u'/';
  }
  tip.chop(1);
  return tip;
}

TimetableWindowTexts::Ink TimetableWindowTexts::CellInk(int i, const QString& caption) const {
  if (caption == QStringLiteral("自动")) return Ink::Grey;
  const int s = i * WeekDiv(d_);
  // Only the week-0 slot's lesson kind decides the colour: any nonzero kind is blue.
  if (s >= 0 && s < static_cast<int>(d_.KbXZ.size()) && d_.KbXZ[static_cast<size_t>(s)] != 0) return Ink::Blue;
  return Ink::Black;
}

}  // namespace kb
