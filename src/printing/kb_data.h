#pragma once
// KbData: the texts of one printed block, row first, both from 0, which the
// printout writes into the sheet in one assignment.
#include <QString>
#include <vector>

namespace kb {

using KbData = std::vector<std::vector<QString>>;

// A rows x cols table of empty texts.
inline KbData EmptyKbData(int rows, int cols) {
  return KbData(static_cast<size_t>(rows > 0 ? rows : 0), std::vector<QString>(static_cast<size_t>(cols > 0 ? cols : 0)));
}

}  // namespace kb
