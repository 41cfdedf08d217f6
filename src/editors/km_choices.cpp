/*
 * Builds picker rows for a lesson slot, either for one class (FillKmChoices) or for one teacher's
 * class subjects (FillPairChoices). Each list starts with the fixed 清空 and 自动 rows. Subject rows
 * are marked allowed only when the check returns 0. The hover functions run the check again for
 * the row under the pointer, show d.ReasonStr and fill the teacher and remaining-count panels.
 */
#include "editors/km_choices.h"

#include "engine/placement_check.h"
#include "model/lesson_counts.h"
#include "model/lookups.h"

namespace kb {

namespace {

// The pickers ask about a new placement with no test skipped.
int Check(Document& d, int ban, int js, int km) { return CheckKe(d, ban, js, km, -99, -1, -1); }

bool ValidBan(const Document& d, int ban) { return ban >= 0 && ban < static_cast<int>(d.Ban.size()); }

std::vector<PickRow> FixedRows(int ban) {
  return {PickRow{QStringLiteral("清空"), kPickClear, ban, kKmClear}, PickRow{QStringLiteral("自动"), kPickAuto, ban, kKmAuto}};
}

// Panels 2 and 3: the subject's teacher and the lessons of the slot's kind
// still to place (negative when too many stand).
void ShowKmInfo(const Document& d, const PickRow& row, int js, PickHover& h) {
  if (row.Km == kKmClear) return;
  if (row.Km == kKmAuto) {
    h.Panel2 = QStringLiteral("自动");
    return;
  }
  if (!ValidBan(d, row.Ban) || row.Km < 0 || row.Km >= static_cast<int>(d.Ban[static_cast<size_t>(row.Ban)].Kms.size()))
    return;
  const BanKm& e = d.Ban[static_cast<size_t>(row.Ban)].Kms[static_cast<size_t>(row.Km)];
  h.Panel2 = e.Name + QLatin1Char(' ') + e.Tea;
  const int k = SlotKind(d, js);
  const int need = KindCount(e, k);
  // The remaining count is the kind's total less those already placed. For example, 4 needed with
  // 5 placed shows "还剩 -1 节".
  h.Panel3 = QStringLiteral("还剩 ") + QString::number(need - GetKmCount(d, row.Ban, row.Km, k)) + QStringLiteral(" 节");
}

}  // namespace

QString SlotKindName(const Document& d, int js) {
  const int k = SlotKind(d, js);
  // A slot kind outside KeXZ gives an empty name.
  return k >= 0 && k < d.KeXZ.size() ? d.KeXZ[k] : QString();
}

KmChoices FillKmChoices(Document& d, int ban, int js, int km) {
  KmChoices c;
  c.Rows = FixedRows(ban);
  // Set before the class is checked, so an invalid class still selects its fixed row.
  if (km == kKmClear) c.Selected = 0;
  if (km == kKmAuto) c.Selected = 1;
  if (!ValidBan(d, ban)) return c;
  const BanRec& b = d.Ban[static_cast<size_t>(ban)];
  for (int i = 0; i < static_cast<int>(b.Kms.size()); ++i) {
    const QString name = b.Kms[static_cast<size_t>(i)].Name;
    // Unnamed entries get no row, but i still indexes b.Kms, so a row's Km is always the class's
    // own entry index.
    if (name.isEmpty()) continue;
    const int code = Check(d, ban, js, i);
    c.Rows.push_back(PickRow{name, code == 0 ? kPickAllowed : kPickRefused, ban, i});
    if (i == km) c.Selected = static_cast<int>(c.Rows.size()) - 1;
  }
  if (km == kKmAuto) c.Label1 = QStringLiteral("自动");
  // Only while the code still names a subject of the class.
  if (km >= 0 && km < static_cast<int>(b.Kms.size())) c.Label1 = b.Kms[static_cast<size_t>(km)].Name;
  c.Panel1 = BanKey(b) + QLatin1Char(' ') + SlotKindName(d, js);
  return c;
}

PickHover HoverKmChoice(Document& d, const KmChoices& c, int js, int row) {
  PickHover h;
  if (row < 0 || row >= static_cast<int>(c.Rows.size())) return h;
  const PickRow& r = c.Rows[static_cast<size_t>(row)];
  // 清空 and 自动 are asked with their own codes, which no subject test sees.
  const int code = Check(d, r.Ban, js, r.Km);
  // The check code is shown in parentheses, and any positive code marks the row red.
  h.Label1 = r.Caption + QStringLiteral(" ->(") + QString::number(code) + QLatin1Char(')') + d.ReasonStr;
  h.Red = code > 0;
  ShowKmInfo(d, r, js, h);
  return h;
}

PairChoices FillPairChoices(Document& d, int tea, int js, int ban, int km) {
  PairChoices c;
  c.Rows = FixedRows(-1);
  c.Panel1 = SlotKindName(d, js);
  if (tea < 0 || tea >= static_cast<int>(d.Tea.size())) return c;
  const QString name = d.Tea[static_cast<size_t>(tea)].Name;
  if (name.isEmpty()) return c;
  for (int b = 0; b < static_cast<int>(d.Ban.size()); ++b) {
    const BanRec& rec = d.Ban[static_cast<size_t>(b)];
    for (int e = 0; e < static_cast<int>(rec.Kms.size()); ++e) {
      const BanKm& k = rec.Kms[static_cast<size_t>(e)];
      if (k.Tea != name || k.Name.isEmpty()) continue;
      const int code = Check(d, b, js, e);
      c.Rows.push_back(PickRow{BanKey(rec) + QLatin1Char(' ') + k.Name, code == 0 ? kPickAllowed : kPickRefused, b, e});
      // A row is selected only when both class and subject match.
      if (b == ban && e == km) c.Selected = static_cast<int>(c.Rows.size()) - 1;
    }
  }
  return c;
}

PickHover HoverPairChoice(Document& d, const PairChoices& c, int js, int row) {
  PickHover h;
  if (row < 0 || row >= static_cast<int>(c.Rows.size())) return h;
  const PickRow& r = c.Rows[static_cast<size_t>(row)];
  // The two fixed rows are never checked, so they never turn red.
  if (row >= 2) h.Red = Check(d, r.Ban, js, r.Km) > 0;
  h.Label1 = r.Caption + QStringLiteral(" -> ") + d.ReasonStr;
  ShowKmInfo(d, r, js, h);
  return h;
}

}  // namespace kb
