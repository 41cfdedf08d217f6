#include "model/cycle_shape.h"

#include "model/document_follower.h"
#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "platform/numbers.h"

namespace kb {

int AddKs(Document& d, QString name, bool lt, int type, int xz) {
  KsRec* k = nullptr;
  for (KsRec& r : d.Ks)
    if (r.Name.isEmpty()) {
      k = &r;
      break;
    }
  if (!k) k = &d.Ks.emplace_back();
  k->Name = name;
  k->Lt = lt;
  k->Type = type;
  k->XZ = xz;
  return 0;
}

void SetKeXZStr(Document& d, QString text) {
  const QString t = text.trimmed();
  if (!t.startsWith(QStringLiteral("正课"))) return;
  d.KeXZ = t.split(u',');
  const int kinds = static_cast<int>(d.KeXZ.size());
  for (BanRec& b : d.Ban)
    for (BanKm& km : b.Kms) km.XZ.resize(static_cast<size_t>(kinds));
  for (int& x : d.KbXZ)
    if (x >= kinds) x = 0;
  // A period keeping a dropped kind would bring it back into KbXZ the next time
  // the presets are built from the periods.
  for (KsRec& k : d.Ks)
    if (k.XZ >= kinds) k.XZ = 0;
}

void SetWeekNum(Document& d, int n) {
  if (n == d.WeekNum || n < 1 || n > 4) return;
  if (d.prompt().Ask(QStringLiteral("注意，修改了循环排课的周数，会清空你目前所有班的课表！是否继续修改？"),
                     Buttons::YesNo) != Answer::Yes)
    return;

  const int old = WeekDiv(d);
  d.WeekNum = n;
  // Single precision, as the counts were always rescaled; halves go to the even number.
  const float ratio = static_cast<float>(n) / static_cast<float>(old);
  const size_t nSlots = SlotCount(d);
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    BanRec& ban = d.Ban[b];
    for (BanKm& km : ban.Kms)
      for (KmXZ& x : km.XZ) x.Ks = CIntSingle(static_cast<float>(x.Ks) * ratio);
    BanSlot empty;
    empty.Ban = static_cast<int>(b);
    ban.Kb.assign(nSlots, empty);
  }
  for (TeaRec& t : d.Tea) {
    t.Kb.assign(nSlots, -1);
    t.Dk.assign(nSlots, 0);
  }

  std::vector<QString> ys(nSlots);
  std::vector<int> xz(nSlots, 0);
  for (int k = 0; k < d.DayKs * 7; ++k) {
    const size_t from = static_cast<size_t>(k) * static_cast<size_t>(old);
    const QString oldYs = from < d.YsKb.size() ? d.YsKb[from] : QString();
    const int oldXz = from < d.KbXZ.size() ? d.KbXZ[from] : 0;
    for (int w = 0; w < n; ++w) {
      const size_t to = static_cast<size_t>(k * n + w);
      ys[to] = oldYs;
      xz[to] = oldXz;
    }
  }
  d.YsKb = std::move(ys);
  d.KbXZ = std::move(xz);

  for (HbRec& h : d.Hb)
    if (h.Week >= n) h.Week = -1;
  ReSetHb(d);
  // Recorded moves name nSlots of the old layout.
  d.history().Clear();
  // An open merged-lesson editor may hold a week the cycle no longer has.
  TellWeeksChanged(d, old, n);
}

void SetDayKs(Document& d, int n) {
  if (n < 2) return;
  const int old = d.DayKs;
  const bool changed = n != old;
  d.DayKs = n;
  d.Ks.resize(static_cast<size_t>(n));
  const size_t nSlots = SlotCount(d);
  const int step = 7 * WeekDiv(d);
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    BanRec& ban = d.Ban[b];
    ban.Kb.resize(nSlots);
    for (BanSlot& s : ban.Kb) s.Ban = static_cast<int>(b);
    // A first half in the new last period lost its second half with the cut.
    for (size_t s = nSlots > static_cast<size_t>(step) ? nSlots - step : 0; s < nSlots; ++s)
      if (ban.Kb[s].Lt == 1) ban.Kb[s].Lt = 0;
  }
  for (TeaRec& t : d.Tea) {
    t.Kb.resize(nSlots, -1);
    t.Dk.resize(nSlots, 0);
  }
  // The merged lessons' weekly flags follow the same cells: a flag left in a cut
  // period would bring its lesson back over whatever is placed there once the
  // period returns.
  for (HbRec& h : d.Hb) h.Kb.resize(static_cast<size_t>(n) * 7, 0);
  if (changed) d.history().Clear();
  // An open merged-lesson editor holds cell flags of the old day.
  TellPeriodsChanged(d, old, n);
}

}  // namespace kb
