#pragma once
// The frame of a timetable grid, shared by every grid that shows periods by
// weekdays: the row and column lines with the half-day bands, the weekday and
// period heads. Widget-free: it moves the items of a GridSurface.
#include "model/document.h"
#include "views/grid_surface.h"

namespace kb {

struct FrameGeometry {
  int U = 0;        // width of one day column
  int LastRow = 0;  // DayKs - 1
  int LastDay = 0;  // shown weekdays - 1 (StartWeekDay + LastDay never past Saturday)
  int R = 2;        // index of the right border line in LineL
  int B = 2;        // index of the bottom border line in LineT
  int Right = 0;    // x of LineL(R)
  int Bottom = 0;   // y of LineT(B)
  std::vector<int> RowY;     // y of LineT(p + 1): the top of row p
  std::vector<int> ColumnX;  // x of LineL(c + 2): the left of shown day column c

  // The surface size of a grid without a card panel: 400 beyond both borders.
  QSize PlainSize() const { return QSize(Right + 400, Bottom + 400); }
};

// Row height and column width, 0 standing for 360 and 800.
int RowHeight(int Bh);
int ColumnWidth(int Bw);

// Lays out the frame for week mode dispZou (negative: every week side by side,
// each day column WeekNum times as wide). Hides every head and every line past
// the designed ones first, then shows those the shape needs.
FrameGeometry LayOutFrame(const Document& d, int dispZou, int Bh, int Bw, GridSurface& s);

}  // namespace kb
