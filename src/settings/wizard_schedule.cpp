/*
 * Holds the second page's state. KsKind names each period's kind, and KbCells is a flat grid of
 * KsNum rows by seven weekday columns, with day d of period i at d + 7 * i. InitZxStep sizes both
 * from KsNum; the other functions ignore indices outside them. SetKindFlags then derives HasZzx
 * and HasWzx from KsKind.
 */
#include "settings/wizard_schedule.h"

#include <algorithm>

namespace kb {

namespace {
bool ValidPeriod(const WizardState& s, int i) { return i >= 0 && i < s.KsNum && i < s.KsKind.size(); }
bool ValidCell(const WizardState& s, int k) { return k >= 0 && k < static_cast<int>(s.KbCells.size()); }
}  // namespace

void InitZxStep(WizardState& s) {
  s.KsKind.clear();
  // A negative KsNum gives an empty grid and no periods.
  s.KbCells.assign(static_cast<size_t>(std::max(s.KsNum, 0)) * 7, false);
  for (int i = 0; i < s.KsNum; ++i) {
    // Period 0 is tested first, so with KsNum 1 the single period is 早自习.
    const int kind = i == 0 ? kKindZzx : (i == s.KsNum - 1 ? kKindWzx : kKindZk);
    s.KsKind << WizardKindName(kind);
    for (int d = 1; d <= 5; ++d) s.KbCells[static_cast<size_t>(d + 7 * i)] = true;
  }
}

QString KindCaption(const WizardState& s, int period) {
  const QString kind = ValidPeriod(s, period) ? s.KsKind[period] : WizardKindName(kKindZk);
  return QString::number(period + 1) + QLatin1Char(' ') + kind;
}

QString NextKind(const QString& kind) {
  if (kind == WizardKindName(kKindZk)) return WizardKindName(kKindZzx);
  if (kind == WizardKindName(kKindZzx)) return WizardKindName(kKindWzx);
  return WizardKindName(kKindZk);
}

void CycleKind(WizardState& s, int period) {
  if (ValidPeriod(s, period)) s.KsKind[period] = NextKind(s.KsKind[period]);
}

bool HasLesson(const WizardState& s, int cell) { return ValidCell(s, cell) && s.KbCells[static_cast<size_t>(cell)]; }

void ToggleCell(WizardState& s, int cell) {
  if (ValidCell(s, cell)) s.KbCells[static_cast<size_t>(cell)] = !s.KbCells[static_cast<size_t>(cell)];
}

void ToggleDay(WizardState& s, int day) {
  if (day < 0 || day > 6) return;
  // Decided by the day's first-period cell alone: a column with lessons only in later periods gets
  // filled, not emptied.
  const bool fill = !HasLesson(s, day);
  for (int i = 0; i < s.KsNum; ++i)
    if (ValidCell(s, day + 7 * i)) s.KbCells[static_cast<size_t>(day + 7 * i)] = fill;
}

void SetKindFlags(WizardState& s) {
  s.HasZzx = false;
  s.HasWzx = false;
  for (int i = 0; i < s.KsNum && i < s.KsKind.size(); ++i) {
    const int k = WizardKindIndex(s.KsKind[i]);
    s.HasZzx = s.HasZzx || k == kKindZzx;
    s.HasWzx = s.HasWzx || k == kKindWzx;
  }
}

}  // namespace kb
