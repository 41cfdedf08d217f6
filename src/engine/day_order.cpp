#include "engine/day_order.h"

#include "engine/exchange.h"
#include "engine/weekly_cells.h"

namespace kb {

namespace {
// Position of a cell's subject in the class's list; empty or unknown go last.
int OrderOf(const Document& d, int ban, int njs) {
  const int i = CellKm(d, ban, njs);
  return i < 0 ? 1000 : i;
}
}  // namespace

void SortBanKb(Document& d, int ban) {
  if (d.Opt(kOptIgnoreOrder) || !HasTimetable(d, ban)) return;
  for (int day = 0; day < 7; ++day) {
    for (int p = 0; p < d.DayKs; ++p) {
      const int x = WeeklyCell(d, p, day);
      for (int q = p + 1; q < d.DayKs; ++q) {
        const int y = WeeklyCell(d, q, day);
        if (GetBanYs(d, ban, x) != AutoYs() || GetBanYs(d, ban, y) != AutoYs()) continue;
        if (OrderOf(d, ban, y) < OrderOf(d, ban, x) && CheckSwapAllZou(d, ban, x, y, -1, -1) == 0)
          SwapKeAllZou(d, ban, x, y);
      }
    }
  }
}

}  // namespace kb
