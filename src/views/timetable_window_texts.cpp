#include "views/timetable_window_texts.h"

#include <algorithm>

#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {

// The class's display name: short names when ShortBanName is set.
QString ClassName(const Document& d, int ban) {
  if (ban < 0 || ban >= static_cast<int>(d.Ban.size())) return QString();
  const BanRec& b = d.Ban[static_cast<size_t>(ban)];
  return d.ShortBanName ? b.LjShort + b.ShortName : b.LjName + b.Name;
}

}  // namespace

int ShownWeekdays(const Document& d) {
  int n = d.WeekDays;
  if (d.StartWeekDay + d.WeekDays - 1 > 6) n = 7 - d.StartWeekDay;
  return std::max(0, n);
}

TimetableWindowTexts::TimetableWindowTexts(const Document& d, int tea, int ban) : d_(d), tea_(tea), ban_(ban) {
  kbBan_.assign(SlotCount(d), -1);
  if (tea >= 0) {
    if (tea >= static_cast<int>(d.Tea.size())) return;
    const TeaRec& t = d.Tea[static_cast<size_t>(tea)];
    for (size_t s = 0; s < kbBan_.size() && s < t.Kb.size(); ++s) {
      const int v = t.Kb[s];
      if (MergedSlot(t, static_cast<int>(s))) {
        const bool known = v >= 0 && v < static_cast<int>(d.Hb.size()) && !d.Hb[static_cast<size_t>(v)].Bans.isEmpty();
        kbBan_[s] = known ? FindBan(d, d.Hb[static_cast<size_t>(v)].Bans.front()) : -1;
      } else {
        kbBan_[s] = v;
      }
    }
  } else if (ban >= 0 && ban < static_cast<int>(d.Ban.size())) {
    kbBan_.assign(kbBan_.size(), ban);
  }
}

QString TimetableWindowTexts::Caption() const {
  if (tea_ >= 0) {
    if (tea_ >= static_cast<int>(d_.Tea.size())) return QString();
    return d_.Tea[static_cast<size_t>(tea_)].Name + QStringLiteral("的课表");
  }
  if (ban_ < 0 || ban_ >= static_cast<int>(d_.Ban.size())) return QString();
  return BanKey(d_.Ban[static_cast<size_t>(ban_)]) + QStringLiteral("的课表");
}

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
      return Teacher() ? ClassName(d_, c) + cell->Km.left(1) : cell->Tea;
    case 2:
      return cell->Js;
    case 3:
      if (Teacher()) return ClassName(d_, c);
      return cell->Km.isEmpty() ? QString() : cell->Km.left(1) + u' ' + cell->Tea.left(1);
    case 4:
      return GetBanYs(d_, c, s);
    default:
      return QString();
  }
}

QString TimetableWindowTexts::GetAllZouText(int s0, int DispLR) const {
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
  if (DispZou < 0 || DispZou >= d_.WeekNum) return GetAllZouText(s0, DispLR);
  return SlotText(s0 + DispZou, DispLR);
}

QString TimetableWindowTexts::GetKbTip(int i, int DispLR, const QString& caption) const {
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
        case 3: tip += ClassName(d_, c); break;
        case 4: tip += GetBanYs(d_, c, s0 + w); break;
        default: break;
      }
    }
    tip += u'/';
  }
  tip.chop(1);
  return tip;
}

TimetableWindowTexts::Ink TimetableWindowTexts::CellInk(int i, const QString& caption) const {
  if (caption == QStringLiteral("自动")) return Ink::Grey;
  const int s = i * WeekDiv(d_);
  if (s >= 0 && s < static_cast<int>(d_.KbXZ.size()) && d_.KbXZ[static_cast<size_t>(s)] != 0) return Ink::Blue;
  return Ink::Black;
}

}  // namespace kb
