/*
 * Spreads a subject's weekly regular lessons over the class's days: the week's count is dealt
 * round-robin across the days, the per-day counts are shuffled by random swaps, and days left with
 * none are dropped from the joined text.
 */
#include "model/day_distribution.h"

#include <QStringList>
#include <utility>

#include "model/lesson_counts.h"
#include "model/slots.h"

namespace kb {

QString MakeKmDayStr(Document& d, int ban, int km) {
  BanKm& e = d.Ban[ban].Kms[static_cast<size_t>(km)];
  const int n = e.XZ.empty() ? 0 : e.XZ[0].Ks;
  if (n <= 0) {  // a negative count is no lessons either
    e.DayStr = QStringLiteral("0");
    return QString();
  }
  int days = GetKeDays(d, ban, 0);
  if (days < 1) days = 1;
  const int weeks = WeekDiv(d);
  // Rounded up: with 7 regular lessons and WeekDiv 2 this gives 4 a week; over 5 days that deals
  // 1,1,1,1,0, and the text holds four 1s.
  const int perWeek = n / weeks + (n % weeks != 0 ? 1 : 0);

  std::vector<int> count(static_cast<size_t>(days), 0);
  for (int i = 0; i < perWeek; ++i) ++count[static_cast<size_t>(i % days)];
  RandomSource& rnd = d.random();
  for (int i = 0; i < days; ++i) {
    const int a = rnd.Range(0, days - 1);
    const int b = rnd.Range(0, days - 1);
    std::swap(count[static_cast<size_t>(a)], count[static_cast<size_t>(b)]);
  }

  QStringList parts;
  for (int c : count)
    if (c > 0) parts << QString::number(c);
  e.DayStr = parts.join(u'|');
  return e.DayStr;
}

}  // namespace kb
