/*
 * Estimates a document's table size from its declared counts. Each entity is charged its record
 * plus its per-slot, per-kind or per-cell array. Every count is clamped and every sum and product
 * saturates, so any file's numbers give a bounded result to compare with kDocumentBudget.
 */
#include "model/document_budget.h"

#include <algorithm>

#include "model/records.h"

namespace kb {

namespace {
constexpr qint64 kCeiling = qint64(1) << 60;

// Counts come from files: a negative one is none, and sums and products
// saturate far past the budget instead of overflowing.
qint64 Count(qint64 n) { return std::clamp<qint64>(n, 0, kCeiling); }
// Operands are at most 2^60 after Count, and an overflowing product is caught by division first: a
// = 2^40 and b = 2^30 exceeds 2^60 / 2^40 = 2^20, so the result is the ceiling.
qint64 Mul(qint64 a, qint64 b) { return (a != 0 && b > kCeiling / a) ? kCeiling : a * b; }
// Two values up to 2^60 sum below 2^62, so the addition itself cannot overflow.
qint64 Add(qint64 a, qint64 b) { return std::min(kCeiling, a + b); }
template <typename T>
constexpr qint64 Size() { return static_cast<qint64>(sizeof(T)); }
}  // namespace

qint64 DocumentBytes(const DocumentClaim& c) {
  const qint64 slotCount = Count(c.slotCount), kinds = Count(c.kinds), cells = Count(c.weeklyCells);
  // Periods, subjects, grades and rooms are all charged at the largest of their record sizes.
  const qint64 record = std::max({Size<GpRec>(), Size<KsRec>(), Size<LjRec>(), Size<JsRec>()});
  qint64 bytes = 0;
  bytes = Add(bytes, Mul(Count(c.classes), Add(Size<BanRec>(), Mul(slotCount, Size<BanSlot>()))));
  bytes = Add(bytes, Mul(Count(c.teachers), Add(Size<TeaRec>(), Mul(slotCount, 2 * Size<int>()))));
  bytes = Add(bytes, Mul(Count(c.subjects), Add(Size<BanKm>(), Mul(kinds, Size<KmXZ>()))));
  bytes = Add(bytes, Mul(Count(c.merged), Add(Size<HbRec>(), Mul(cells, Size<int>()))));
  bytes = Add(bytes, Mul(Count(c.records), record));
  bytes = Add(bytes, Mul(Count(c.schoolSlots), Size<QString>() + Size<int>()));
  bytes = Add(bytes, Mul(kinds, Size<QString>()));
  return bytes;
}

QString MsgTooLarge() { return QStringLiteral("文件太大，不能读入。"); }

}  // namespace kb
