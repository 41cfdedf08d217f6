/*
 * Checks whether a subject still has enough lessons left, kind by kind, to fill every week of
 * several weekly cells at once.
 */
#include "engine/weekly_cells.h"

#include <vector>

#include "model/lesson_counts.h"

namespace kb {

bool LeftForCells(const Document& d, int ban, int km, const int* cells, int count) {
  std::vector<int> need(static_cast<size_t>(d.KeXZ.size()), 0);
  for (int i = 0; i < count; ++i) {
    for (int w = 0; w < d.WeekNum; ++w) {
      const int kind = d.KbXZ[cells[i] + w];
      // A kind outside the kind list refuses the whole set instead of being counted.
      if (kind < 0 || kind >= static_cast<int>(need.size())) return false;
      ++need[static_cast<size_t>(kind)];
    }
  }
  for (int kind = 0; kind < static_cast<int>(need.size()); ++kind)
    if (need[static_cast<size_t>(kind)] > 0 && GetKmLeft(d, ban, km, kind, -1) < need[static_cast<size_t>(kind)])
      return false;
  return true;
}

}  // namespace kb
