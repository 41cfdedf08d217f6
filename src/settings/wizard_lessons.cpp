/*
 * Backs the third page. Every row function works on the grade CurLj points at, chosen by
 * ShowGrade, and does nothing or returns a default when CurLj or the row is out of range.
 * InitKsStep runs after the second page has set KsKind and KbCells; it totals each kind's capacity
 * into XzKsSum. KindParts then uses XzKsSum to decide which kinds CapacityLine and SumLjKs show.
 */
#include "settings/wizard_lessons.h"

namespace kb {

namespace {

// Shown for a subject with no room; StoreRoom may store this word itself, so Js can hold it.
QString OwnRoom() { return QStringLiteral("本班"); }

LjKmRec* Row(WizardState& s, int row) {
  if (s.CurLj < 0 || s.CurLj >= static_cast<int>(s.LjList.size())) return nullptr;
  auto& kms = s.LjList[static_cast<size_t>(s.CurLj)].Kms;
  return row >= 0 && row < static_cast<int>(kms.size()) ? &kms[static_cast<size_t>(row)] : nullptr;
}

// Reuses the bounds checks of the mutable overload; the const_cast is only used for reading.
const LjKmRec* Row(const WizardState& s, int row) { return Row(const_cast<WizardState&>(s), row); }

// Any kind other than the two self-study ones, including out-of-range values, selects ZkKs.
int& Count(LjKmRec& r, int kind) {
  if (kind == kKindZzx) return r.ZzxKs;
  if (kind == kKindWzx) return r.WzxKs;
  return r.ZkKs;
}

// "正课30节 早自习5节 " for the kinds one class can hold.
QString KindParts(const WizardState& s, const std::array<int, 3>& values) {
  QString out;
  // A kind appears only when some cell of that kind holds lessons. One 早自习 period on five days
  // with weeks 2 gives 10, so its part is shown.
  for (int k = 0; k < 3; ++k)
    if (s.XzKsSum[static_cast<size_t>(k)] > 0)
      out += WizardKindName(k) + QString::number(values[static_cast<size_t>(k)]) + QStringLiteral("节 ");
  return out;
}

}  // namespace

void InitKsStep(WizardState& s) {
  s.XzKsSum = {0, 0, 0};
  const int weeks = WeeksNumber(s);
  // Also bounded by KsKind, so a shorter kind list leaves later periods uncounted.
  for (int i = 0; i < s.KsNum && i < s.KsKind.size(); ++i) {
    const int kind = WizardKindIndex(s.KsKind[i]);
    for (int d = 0; d < 7; ++d) {
      const size_t cell = static_cast<size_t>(d + 7 * i);
      // Each lesson cell adds the weeks number, so the sum is one class's lessons over the whole
      // cycle.
      if (cell < s.KbCells.size() && s.KbCells[cell]) s.XzKsSum[static_cast<size_t>(kind)] += weeks;
    }
  }
  // With no grades, CurLj is left as it was.
  if (!s.LjList.empty()) ShowGrade(s, s.LjList.front().Name);
}

QString CapacityLine(const WizardState& s) {
  return QStringLiteral(" ") + QString::number(WeeksNumber(s)) + QStringLiteral("周总课时：") +
         KindParts(s, s.XzKsSum);
}

QString SumLjKs(const WizardState& s) {
  std::array<int, 3> sums{};
  if (s.CurLj >= 0 && s.CurLj < static_cast<int>(s.LjList.size())) {
    for (const LjKmRec& r : s.LjList[static_cast<size_t>(s.CurLj)].Kms) {
      sums[0] += r.ZkKs;
      sums[1] += r.ZzxKs;
      sums[2] += r.WzxKs;
    }
  }
  return QStringLiteral("已安排课时：") + KindParts(s, sums);
}

int ShowGrade(WizardState& s, const QString& name) {
  for (size_t g = 0; g < s.LjList.size(); ++g) {
    if (s.LjList[g].Name == name) {
      s.CurLj = static_cast<int>(g);
      return s.CurLj;
    }
  }
  return -1;
}

QStringList RoomChoices(const WizardState& s) { return QStringList{OwnRoom()} + s.JsList; }

QString RoomShown(const WizardState& s, int row) {
  const LjKmRec* r = Row(s, row);
  return r && !r->Js.isEmpty() ? r->Js : OwnRoom();
}

void StoreRoom(WizardState& s, int row, const QString& room) {
  if (LjKmRec* r = Row(s, row)) r->Js = room;
}

bool StoreCount(WizardState& s, int row, int kind, const QString& text) {
  LjKmRec* r = Row(s, row);
  if (!r || text.isEmpty()) return false;
  int v = 0;
  for (QChar c : text) {
    // Only ASCII digits are accepted; a sign, a space or a full-width digit refuses the text and
    // keeps the stored count.
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c.unicode() - u'0');
    // Checked after each digit so the value never passes 32767: "40000" fails at its fifth digit.
    // Leading zeros are accepted.
    if (v > 32767) return false;
  }
  Count(*r, kind) = v;
  return true;
}

int StoredCount(const WizardState& s, int row, int kind) {
  const LjKmRec* r = Row(s, row);
  // A missing row reads as 0, the same as a stored zero.
  return r ? Count(const_cast<LjKmRec&>(*r), kind) : 0;
}

}  // namespace kb
