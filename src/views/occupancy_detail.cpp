/*
 * A key such as "Sjs" or "Sgp" plus a name becomes a kind and an index. OccupancyDetail then
 * lists, week by week, the classes whose cell at that weekly position matches the name. Both use
 * OccupancyName and OccupancyMatch, so they agree with the grid's counts.
 */
#include "views/occupancy_detail.h"

#include "model/lookups.h"
#include "model/slots.h"
#include "views/occupancy_counts.h"

namespace kb {

std::optional<OccupancyTarget> OccupancyTargetOf(const Document& d, const QString& czStr) {
  // The first three characters choose the kind; the rest is the name looked up.
  const QString prefix = czStr.left(3);
  const QString rest = czStr.mid(3);
  OccupancyTarget t;
  if (prefix == QLatin1String("Sjs")) {
    t.Gpxz = 1;
    t.GpNo = FindJs(d, rest);
  } else if (prefix == QLatin1String("Sgp")) {
    t.Gpxz = 0;
    t.GpNo = FindGp(d, rest);
  } else {
    return std::nullopt;
  }
  // An unknown name still gives a target, with GpNo -1 and an empty Name.
  t.Name = OccupancyName(d, t.Gpxz, t.GpNo);
  return t;
}

QString OccupancyDetail(const Document& d, int Gpxz, const QString& name, int js) {
  const QString crlf = QStringLiteral("\r\n");
  const int weeks = WeekDiv(d);
  // The slot is rounded down to its week-0 slot. With 3 weeks, slot 8 becomes 6.
  const int b = (js / weeks) * weeks;
  QString text;
  if (b >= 0) {
    const int day = GetNjsDay(d, b), period = GetNjsKs(d, b);
    // Weekday and period names are added only when they are in range.
    if (day < d.XqName.size()) text += d.XqName[day];
    if (period < static_cast<int>(d.Ks.size())) text += d.Ks[static_cast<size_t>(period)].Name;
  }
  text += crlf;
  for (int w = 1; w <= d.WeekNum; ++w) {
    text += crlf;
    text += QStringLiteral("  第%1周").arg(w) + crlf;
    // Week w, counted from 1, is slot b + w - 1.
    const int s = b + w - 1;
    for (size_t i = 0; i < d.Ban.size(); ++i) {
      const BanRec& r = d.Ban[i];
      // Classes whose table does not reach this slot are skipped.
      if (s < 0 || s >= static_cast<int>(r.Kb.size())) continue;
      const BanSlot& c = r.Kb[static_cast<size_t>(s)];
      if (!OccupancyMatch(c, Gpxz, name)) continue;
      text += QStringLiteral("    ") + BanKey(r) + u' ' + c.Km + QStringLiteral("    ") + c.Tea +
              QStringLiteral("    ") + GetBanYs(d, static_cast<int>(i), s) + crlf;
    }
  }
  return text;
}

}  // namespace kb
