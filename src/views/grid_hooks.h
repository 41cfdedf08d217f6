#pragma once
// What a grid's buttons reach outside the grids, set by the program: the print
// request, the property sheet of what the grid shows, and the title click. A
// grid whose hook is unset shows the button disabled (the title does nothing).
#include <functional>

class QWidget;

namespace kb {

struct GridHooks {
  // One print request: timetable kind xz (0 class, 1 teacher, 3 classroom,
  // 4 group), index BJ in its list, cell content kblr.
  std::function<void(int xz, int BJ, int kblr)> Print;
  // The property sheet of entry index of kind xz (the print kinds); the class
  // and teacher grid redraws after it returns.
  std::function<void(int xz, int index)> Settings;
  // The title was clicked on grid (teacher tea or class ban shown).
  std::function<void(QWidget* grid, int tea, int ban)> TitleClick;
};

}  // namespace kb
