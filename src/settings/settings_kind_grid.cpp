/*
 * Edits the lesson kind of each weekly cell as text. LoadKindGrid reads week 0 of every cell from
 * KbXZ, the click functions step captions through KeXZ with NextKind, and SaveKindGrid turns each
 * caption back into a KeXZ index and writes it into every week of its cell. KbXZ is indexed cell *
 * WeekDiv(d) + week, so with two weeks cell 9 is read from slot 18 and written to slots 18 and 19.
 */
#include "settings/settings_kind_grid.h"

#include <algorithm>

#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {

// The first kind, or the literal "正课" when KeXZ is empty, so a caption can always be shown.
QString Regular(const Document& d) { return d.KeXZ.isEmpty() ? QStringLiteral("正课") : d.KeXZ.front(); }

}  // namespace

KindGrid LoadKindGrid(const Document& d) {
  KindGrid g;
  g.Periods = std::max(d.DayKs, 0);
  g.Captions.resize(static_cast<size_t>(g.Periods * 7));
  for (int c = 0; c < g.Periods * 7; ++c) {
    // Week 0 of cell c sits at c * WeekDiv(d); with three weeks, cell 4 reads slot 12.
    const size_t slot = static_cast<size_t>(c) * static_cast<size_t>(WeekDiv(d));
    const int k = slot < d.KbXZ.size() ? d.KbXZ[slot] : 0;
    g.Captions[static_cast<size_t>(c)] = k >= 0 && k < d.KeXZ.size() ? d.KeXZ[k] : Regular(d);
  }
  return g;
}

QString NextKind(const Document& d, const QString& caption) {
  const int k = GetKeXZIndex(d, caption);
  // An unknown caption (k < 0) and the last kind both wrap to the first kind.
  if (k < 0 || k + 1 >= d.KeXZ.size()) return Regular(d);
  return d.KeXZ[k + 1];
}

void ClickKindCell(const Document& d, KindGrid& g, int cell) {
  if (cell < 0 || cell >= static_cast<int>(g.Captions.size())) return;
  QString& c = g.Captions[static_cast<size_t>(cell)];
  c = NextKind(d, c);
}

void ClickKindRow(const Document& d, KindGrid& g, int row) {
  if (row < 0 || row >= g.Periods) return;
  // The whole row takes one value stepped from its first cell; its cells are not each stepped on
  // their own.
  const QString now = NextKind(d, g.Captions[static_cast<size_t>(row * 7)]);
  for (int c = row * 7; c < row * 7 + 7; ++c) g.Captions[static_cast<size_t>(c)] = now;
}

void ClickKindColumn(const Document& d, KindGrid& g, int day) {
  if (day < 0 || day > 6 || g.Periods < 1) return;
  const QString now = NextKind(d, g.Captions[static_cast<size_t>(day)]);
  for (int c = day; c < g.Periods * 7; c += 7) g.Captions[static_cast<size_t>(c)] = now;
}

void SaveKindGrid(Document& d, const KindGrid& g) {
  const int weeks = WeekDiv(d);
  // Cut to the periods in force now, so rows dropped since loading are not written.
  const int cells = std::min(static_cast<int>(g.Captions.size()), std::max(d.DayKs, 0) * 7);
  for (int c = 0; c < cells; ++c) {
    const int k = GetKeXZIndex(d, g.Captions[static_cast<size_t>(c)]);
    if (k < 0) continue;
    for (int w = 0; w < weeks; ++w) {
      const size_t slot = static_cast<size_t>(c * weeks + w);
      if (slot < d.KbXZ.size()) d.KbXZ[slot] = k;
    }
  }
}

}  // namespace kb
