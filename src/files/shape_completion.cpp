#include "files/shape_completion.h"

#include "model/slots.h"

namespace kb {

namespace {
void CompleteNames(QStringList& list, const QStringList& standard) {
  while (list.size() < standard.size()) list << standard[list.size()];
}
}  // namespace

void CompleteToShape(Document& d) {
  const size_t slotCount = SlotCount(d);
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
    for (BanSlot& s : ban.Kb) s.Ban = static_cast<int>(b);
    if (ban.Kms.empty()) ban.Kms.resize(1);
    for (BanKm& km : ban.Kms) km.XZ.resize(kinds);
  }
  for (TeaRec& t : d.Tea) {
    t.Kb.resize(slotCount, -1);
    t.Dk.resize(slotCount, 0);
  }
  for (HbRec& h : d.Hb) h.Kb.resize(cells, 0);
}

}  // namespace kb
