/*
 * Fills the group and classroom grid. ReSetAllKbThis counts occupancy for the group or classroom
 * chosen in st. Rebuild lays out the shared frame and places one plain label per shown slot,
 * giving it that slot's count and tooltip. Labels are indexed by slot, so CellAt and Highlight
 * work with slot indices.
 */
#include "views/gp_grid_model.h"

#include <algorithm>

#include "model/slots.h"
#include "views/grid_colors.h"

namespace kb {

namespace {
constexpr int kCellInsetX = 80, kCellInsetY = 60;
constexpr int kWeekOffset = 800;  // expanded weeks stand this far apart whatever Bw is
}  // namespace

void GpGridModel::ReSetAllKbThis(const Document& d) {
  Counts = CountOccupancy(d, st.Gpxz, st.GpNo);
  if (Counts.HasTitle) Title = Counts.Title;
}

void GpGridModel::Rebuild(const Document& d) {
  ReSetAllKbThis(d);
  // A zero size is replaced by the default, and the default is written back into st.
  if (st.Bh == 0) st.Bh = 360;
  if (st.Bw == 0) st.Bw = 800;
  GridSurface& s = Surface;
  // Every label is hidden and whitened first, so slots outside the current view stay hidden.
  for (GridText& c : s.PlainCells) {
    c.Visible = false;
    c.BackColor = kSurfaceWhite;
  }
  EnsureItems(s.PlainCells, std::max<size_t>(SlotCount(d), 1));
  Geometry = LayOutFrame(d, st.DispZou, st.Bh, st.Bw, s);
  const FrameGeometry& g = Geometry;
  s.Size = g.PlainSize();
  s.Picture4Visible = false;

  const bool expanded = st.DispZou < 0;
  const int weeks = WeekDiv(d);
  const int cellsPerDay = expanded ? weeks : 1;
  const std::vector<QString>& count = Counts.KeCount;
  const std::vector<QString>& tip = Counts.KeTip;
  const int n = static_cast<int>(count.size());
  for (int p = 0; p <= g.LastRow; ++p) {
    for (int c = 0; c <= g.LastDay; ++c) {
      // The slot of week 0 is (period × 7 + StartWeekDay + column) × weeks. For example, with 2
      // weeks, StartWeekDay 1, p = 1 and c = 0, that gives 16; the expanded view shows slots 16
      // and 17 side by side, 800 twips apart.
      const int s0 = (p * 7 + d.StartWeekDay + c) * weeks;
      for (int w = 0; w < cellsPerDay; ++w) {
        int index = s0 + w;
        // A single-week view maps the first-week slot to the slot it shows through
        // OccupancyShownSlot.
        if (!expanded && st.DispZou != 0) index = OccupancyShownSlot(d, s0, st.DispZou);
        if (index < 0 || index >= n || index >= static_cast<int>(s.PlainCells.size())) continue;
        GridText& cell = s.PlainCells[static_cast<size_t>(index)];
        cell.ForeColor = kGridBlack;
        cell.Rect.moveTo(g.ColumnX[static_cast<size_t>(c)] + kCellInsetX + kWeekOffset * w,
                         g.RowY[static_cast<size_t>(p)] + kCellInsetY);
        // In the folded view, the label at s0 shows GetAllZouCount. When that gives "...", the
        // tooltip also ends in "...".
        if (!expanded && st.DispZou == 0) {
          cell.Caption = GetAllZouCount(d, count, s0);
          cell.Tip = tip[static_cast<size_t>(s0)];
          if (cell.Caption == QLatin1String("...")) cell.Tip += QStringLiteral("...");
        } else {
          cell.Caption = count[static_cast<size_t>(index)];
          cell.Tip = tip[static_cast<size_t>(index)];
        }
        cell.Visible = true;
      }
    }
  }
}

int GpGridModel::CellAt(QPoint twips) const {
  for (size_t i = 0; i < Surface.PlainCells.size(); ++i) {
    const GridText& c = Surface.PlainCells[i];
    if (c.Visible && c.Rect.contains(twips)) return static_cast<int>(i);
  }
  return -1;
}

void GpGridModel::Highlight(int index) {
  for (size_t i = 0; i < Surface.PlainCells.size(); ++i)
    Surface.PlainCells[i].BackColor = static_cast<int>(i) == index ? kSelectedCell : kSurfaceWhite;
}

}  // namespace kb
