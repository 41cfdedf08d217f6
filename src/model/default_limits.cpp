#include "model/default_limits.h"

#include <algorithm>

namespace kb {

void SetDefMax(Document& d) {
  const int days = d.WeekDays;
  if (days < 1) return;  // the defaults divide by the school days
  for (int i = 1; i < kFixedTable; ++i) {
    const int perDay = i / days + (i % days != 0 ? 1 : 0);
    d.MaxDay[i] = perDay;
    d.MaxAm[i] = perDay / 2 + 1;
    d.MaxPm[i] = perDay / 2 + 1;
    d.MaxLt[i] = perDay >= 2 ? i / 2 : 0;
    d.MaxJg[i] = std::clamp(days / i - 1, 0, 2);
  }
}

}  // namespace kb
