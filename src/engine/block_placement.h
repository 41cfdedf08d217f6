#pragma once
// Block placement of the whole-school run: the regular lessons of a subject
// that one teacher gives to neighbouring classes of a grade with the same
// count share one per-day distribution, and each day's lessons of a class go
// into consecutive periods of one double-lesson block from a random start.
#include <QString>
#include <vector>

#include "model/document.h"

namespace kb {

// The classes that share block placement: from index 1 in groups of four
// (grade index, Gp index, class index, regular lessons per cycle); index 0
// holds no group.
using ShareList = std::vector<int>;

// Places the block lessons of teacher tea for the subjects he gives with
// perWeek regular lessons a week; ShareBanList is rebuilt with the classes that
// share them. Draws the start periods from d.random().
void PlaceTeaGpKe(Document& d, int tea, int perWeek, ShareList& ShareBanList);
void PlaceTeaGpKe(Document& d, int tea, int perWeek);

// Places one run of ShareBanList (the groups from position first up to last)
// by the per-day distribution dayStr ("|"-joined lesson counts per day).
void PlaceLtKe(Document& d, const ShareList& ShareBanList, int first, int last, const QString& dayStr);

}  // namespace kb
