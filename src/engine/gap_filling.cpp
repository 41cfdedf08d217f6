/*
 * Moves an empty weekly cell of one class through whole-cell exchanges until the subject fits. The
 * empty cell e steps to each partner h, and a stack of (emptied, filled) pairs lets a dead end
 * undo the last step; marks are indexed by week-0 slot and never cleared.
 */
#include "engine/gap_filling.h"

#include <utility>
#include <vector>

#include "engine/exchange.h"
#include "engine/placement_check.h"
#include "engine/weekly_cells.h"
#include "model/cell_primitives.h"

namespace kb {

namespace {
// Both the placement check and enough lessons left for every week are required.
bool CanPlace(Document& d, int ban, int c, int km) {
  return CheckKeAllZou(d, ban, c, km, -99, -1, -1) == 0 && LeftForAllWeeks(d, ban, c, km);
}
}  // namespace

int FillKeBySwap(Document& d, int ban, int njs, int km, int /*fx*/) {
  if (!HasTimetable(d, ban) || !ValidNjs(d, njs) || !ValidNjs(d, njs + d.WeekNum - 1) ||
      !CellEmptyAllWeeks(d, ban, njs)) return 1;
  if (!LeftForAllWeeks(d, ban, njs, km)) return 1;
  if (CanPlace(d, ban, njs, km)) {
    SetKeAllZou(d, ban, njs, km, false, false);
    return 0;
  }

  const int last = MaxNjs(d);
  std::vector<char> marked(static_cast<size_t>(last) + 1, 0);
  marked[static_cast<size_t>(njs)] = 1;
  int e = njs;
  std::vector<std::pair<int, int>> stack;  // (cell emptied, cell filled)
  for (;;) {
    int h = -1;
    for (int c = 0; c <= last; c += d.WeekNum) {
      // The clean exchange moves c's lesson into the empty e and leaves c empty.
      if (!marked[static_cast<size_t>(c)] && CheckSwapAllZou(d, ban, e, c, -1, -1) == 0) {
        h = c;
        break;
      }
    }
    if (h >= 0) {
      SwapKeAllZou(d, ban, e, h);
      stack.emplace_back(h, e);
      if (CanPlace(d, ban, h, km)) {
        SetKeAllZou(d, ban, h, km, false, false);
        return 0;
      }
      marked[static_cast<size_t>(h)] = 1;
      e = h;
      continue;
    }
    // Dead end: take the last exchange back. Marks stay, so every cell is the
    // empty cell at most once and the search ends.
    if (stack.empty()) return 1;
    const auto [emptied, filled] = stack.back();
    stack.pop_back();
    SwapKeAllZou(d, ban, filled, emptied);
    e = filled;
    // With the first exchange undone, the class is as it was on entry and the search gives up.
    if (stack.empty()) return 1;
  }
}

}  // namespace kb
