/*
 * Sizes a document's lists to its counts and checks that they agree. CompleteToShape resizes after
 * a read, and CheckShapeValues bounds the counts. FitsShape then requires each list that
 * CompleteToShape sizes to be at exactly that size, with each class cell naming its class and each
 * class holding a subject.
 */
#include "model/document_shape.h"

#include "model/slots.h"

namespace kb {

namespace {
// Only appends the missing standard names; names already present are kept, even when they differ
// from the standard ones.
void CompleteNames(QStringList& list, const QStringList& standard) {
  while (list.size() < standard.size()) list << standard[list.size()];
}
}  // namespace

void CompleteToShape(Document& d) {
  const size_t slotCount = SlotCount(d);
  // A negative DayKs gives zero weekly cells and periods rather than a huge size_t.
  const size_t cells = static_cast<size_t>(std::max(0, d.DayKs * 7));
  const size_t kinds = static_cast<size_t>(d.KeXZ.size());

  // One period record per period of the day: the double-lesson blocks and the
  // halves of the day are read from it by period.
  d.Ks.resize(static_cast<size_t>(std::max(0, d.DayKs)));
  d.YsKb.resize(slotCount);
  d.KbXZ.resize(slotCount, 0);
  CompleteNames(d.SxwName, {QStringLiteral("上午课"), QStringLiteral("下午课")});
  CompleteNames(d.KmXZNames, {QStringLiteral("待定"), QStringLiteral("主科"), QStringLiteral("副科")});

  for (size_t b = 0; b < d.Ban.size(); ++b) {
    BanRec& ban = d.Ban[b];
    ban.Kb.resize(slotCount);
    // Each cell records the index of its class, which FitsShape requires.
    for (BanSlot& s : ban.Kb) s.Ban = static_cast<int>(b);
    if (ban.Kms.empty()) ban.Kms.resize(1);
    for (BanKm& km : ban.Kms) km.XZ.resize(kinds);
  }
  for (TeaRec& t : d.Tea) {
    // New teacher slots hold -1 (no class) and Dk 0.
    t.Kb.resize(slotCount, -1);
    t.Dk.resize(slotCount, 0);
  }
  for (HbRec& h : d.Hb) h.Kb.resize(cells, 0);
}

bool CheckShapeValues(int dayKs, int weekNum, int weekDays, int startWeekDay, bool haveKinds, QString* detail) {
  struct Range {
    const char* name;
    int value, lo, hi;
  };
  // Ranges are checked in this order and the first one out of range is reported; e.g. weekNum 5
  // yields "周数为 5，超出 1 到 4 的范围。".
  const Range ranges[] = {{"日课时", dayKs, 1, 30},
                          {"周数", weekNum, 1, 4},
                          {"上课天数", weekDays, 0, 7},
                          {"开始星期", startWeekDay, 0, 6}};
  for (const Range& r : ranges) {
    // detail is written without a null check on failure, so callers must pass a non-null pointer.
    if (r.value < r.lo || r.value > r.hi) {
      *detail = QStringLiteral("%1为 %2，超出 %3 到 %4 的范围。").arg(QString::fromUtf8(r.name)).arg(r.value).arg(r.lo).arg(r.hi);
      return false;
    }
  }
  if (!haveKinds) {
    *detail = QStringLiteral("没有设置课程性质。");
    return false;
  }
  return true;
}

bool FitsShape(const Document& d, QString* detail) {
  if (!CheckShapeValues(d.DayKs, d.WeekNum, d.WeekDays, d.StartWeekDay, !d.KeXZ.isEmpty(), detail)) return false;
  const size_t slotCount = SlotCount(d);
  const size_t kinds = static_cast<size_t>(d.KeXZ.size());
  auto fail = [detail](const QString& what) {
    *detail = what;
    return false;
  };
  // CheckShapeValues has bounded DayKs to 1..30 by here, so the size_t casts below never see a
  // negative value.
  if (d.Ks.size() != static_cast<size_t>(d.DayKs)) return fail(QStringLiteral("节次的数目与日课时不符。"));
  if (d.YsKb.size() != slotCount || d.KbXZ.size() != slotCount) return fail(QStringLiteral("全校预设课表的格数不对。"));
  // The name lists need only reach their minimum lengths; longer lists pass.
  if (d.SxwName.size() < 2 || d.KmXZNames.size() < 3) return fail(QStringLiteral("上下午或课程类别的名称不全。"));
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    const BanRec& ban = d.Ban[b];
    if (ban.Kb.size() != slotCount) return fail(QStringLiteral("第 %1 个班的课表格数不对。").arg(b + 1));
    for (const BanSlot& s : ban.Kb) {
      if (s.Ban != static_cast<int>(b)) return fail(QStringLiteral("第 %1 个班的课表中有格子属于别的班。").arg(b + 1));
    }
    if (ban.Kms.empty()) return fail(QStringLiteral("第 %1 个班没有课程。").arg(b + 1));
    for (const BanKm& km : ban.Kms) {
      if (km.XZ.size() != kinds) return fail(QStringLiteral("第 %1 个班有课程的课程性质数目不对。").arg(b + 1));
    }
  }
  for (size_t t = 0; t < d.Tea.size(); ++t) {
    if (d.Tea[t].Kb.size() != slotCount || d.Tea[t].Dk.size() != slotCount)
      return fail(QStringLiteral("第 %1 位教师的课表格数不对。").arg(t + 1));
  }
  for (const HbRec& h : d.Hb) {
    if (h.Kb.size() != static_cast<size_t>(d.DayKs) * 7) return fail(QStringLiteral("合班课的课表格数不对。"));
  }
  return true;
}

}  // namespace kb
