#pragma once
// The group and classroom grid without its widgets: what it shows, the counts,
// and the plain cell labels of its surface on the frame every period-by-weekday
// grid shares. Widget-free; the grid widget paints it.
#include <QPoint>

#include "model/document.h"
#include "views/grid_frame.h"
#include "views/grid_surface.h"
#include "views/occupancy_counts.h"

namespace kb {

struct GpGridState {
  int Gpxz = 0;     // 0 a subject or group (GpNo in Gp), 1 a classroom (GpNo in Js)
  int GpNo = 0;
  int DispZou = 0;  // -1 every week side by side, 0 all weeks folded, k week k
  int DispLR = 0;   // only which content button shows pressed
  int Bh = 0;       // row height, 0 = 360
  int Bw = 0;       // week column width, 0 = 800
};

class GpGridModel {
 public:
  GpGridState st;
  QString Title;
  OccupancyCounts Counts;
  GridSurface Surface = DesignedSurface(false);
  FrameGeometry Geometry;

  // The title and the counts.
  void ReSetAllKbThis(const Document& d);
  // Counts, frame and every shown cell's caption and tooltip.
  void Rebuild(const Document& d);
  // The shown cell label at a point of the surface (twips), -1 for none.
  int CellAt(QPoint twips) const;
  // A click: every cell white, cell `index` the selected green.
  void Highlight(int index);
};

}  // namespace kb
