/*
 * Edits the five limit tables as text, one row per weekly count. LoadKeShi copies entries 1..40 of
 * each table into Rows, EditKeShiCell writes into the selected row, and SaveKeShi parses every
 * cell before it writes any, so a bad cell leaves the document untouched.
 */
#include "settings/settings_limits_table.h"

#include "model/default_limits.h"
#include "platform/numbers.h"
#include "settings/settings_texts.h"

namespace kb {

namespace {

// Same column order as the Rows columns and LoadKeShi's list, but writable, for the save.
std::array<FixedTable*, kKeShiColumns> Tables(Document& d) {
  return {&d.MaxDay, &d.MaxAm, &d.MaxPm, &d.MaxLt, &d.MaxJg};
}

bool CellValue(const QString& text, int* out) {
  int v = 0;
  // A value out of range fails like an unparsable one, and *out keeps its value.
  if (!ToInt(text, &v) || v < -32768 || v > 32767) return false;
  *out = v;
  return true;
}

}  // namespace

LimitsTable LoadKeShi(const Document& d) {
  LimitsTable t;
  t.AllKinds = d.AllKindsInWeek;
  const FixedTable* tables[] = {&d.MaxDay, &d.MaxAm, &d.MaxPm, &d.MaxLt, &d.MaxJg};
  for (int n = 1; n <= kKeShiRows; ++n)
    for (int k = 0; k < kKeShiColumns; ++k)
      t.Rows[static_cast<size_t>(n - 1)][static_cast<size_t>(k)] = QString::number((*tables[k])[static_cast<size_t>(n)]);
  SelectKeShiRow(t, 1);
  return t;
}

void SelectKeShiRow(LimitsTable& t, int row) {
  if (row >= 1 && row <= kKeShiRows) t.SelRow = row;
}

void EditKeShiCell(LimitsTable& t, int k, const QString& text) {
  if (t.SelRow < 1 || t.SelRow > kKeShiRows || k < 0 || k >= kKeShiColumns) return;
  t.Rows[static_cast<size_t>(t.SelRow - 1)][static_cast<size_t>(k)] = text;
}

// SetDefMax changes the document before any 确定, and the reload discards the table's edits and
// selects row 1 again.
void ComputeKeShi(Document& d, LimitsTable& t) {
  SetDefMax(d);
  t = LoadKeShi(d);
}

int SaveKeShi(Document& d, LimitsTable& t) {
  // All 200 parsed values are held here, so the tables are written only after every cell has
  // passed.
  std::array<std::array<int, kKeShiColumns>, kKeShiRows> v{};
  for (int n = 1; n <= kKeShiRows; ++n)
    for (int k = 0; k < kKeShiColumns; ++k)
      if (!CellValue(t.Rows[static_cast<size_t>(n - 1)][static_cast<size_t>(k)],
                     &v[static_cast<size_t>(n - 1)][static_cast<size_t>(k)])) {
        d.prompt().Message(msg::BadKeShi());
        SelectKeShiRow(t, n);
        return n;
      }
  d.AllKindsInWeek = t.AllKinds;
  const auto tables = Tables(d);
  for (int n = 1; n <= kKeShiRows; ++n)
    for (int k = 0; k < kKeShiColumns; ++k)
      (*tables[static_cast<size_t>(k)])[static_cast<size_t>(n)] = v[static_cast<size_t>(n - 1)][static_cast<size_t>(k)];
  return 0;
}

}  // namespace kb
