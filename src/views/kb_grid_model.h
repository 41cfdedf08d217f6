#pragma once
// The class and teacher grid without its widgets: the state, the map, and the
// items of its surface with their places, captions, tooltips and colours, as a
// redraw leaves them. Widget-free; the grid widget paints it.
#include "model/document.h"
#include "views/grid_frame.h"
#include "views/grid_state.h"
#include "views/grid_surface.h"

namespace kb {

// The teacher index a teacher view gives for a name that is no teacher's: past
// any list, so the grid stays a teacher grid and shows nothing.
constexpr int kNoTeacher = 32767;

class KbGridModel {
 public:
  KbGridState st;
  GridSurface Surface = DesignedSurface(true);
  FrameGeometry Geometry;

  // Re-reads the document: the map and title, the frame, the card panel and
  // the surface size, every cell's caption and tooltip, the count texts and
  // the colours. Cells and cards stay hidden when tea or ban name no entry.
  void Rebuild(const Document& d);
  // The count texts beside the lesson cards (class view only).
  void WriteKcList(const Document& d);
  // The cards back to white; every cell (hidden ones too) loses a preview text
  // and takes the fore colour of its slot.
  void ReColorKb(const Document& d);

  // The slot shown by the cell of period row p and weekday day in this week
  // mode, and whether the mode shows one cell per week.
  int CellSlot(const Document& d, int p, int day, int week = 0) const;
};

}  // namespace kb
