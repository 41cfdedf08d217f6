#include "sheet/page_layout.h"

#include <algorithm>
#include <cmath>

namespace kb::sheet {

int ColumnPixels(double width) {
  if (width <= 0) return 0;
  if (width < 1) return static_cast<int>(width * 12 + 0.5);
  return static_cast<int>(width * 7 + 5);
}

double RowPixels(double points) { return points * 96.0 / 72.0; }

SheetGrid GridOf(const Worksheet& ws) {
  SheetGrid g;
  const int cols = ws.UsedColumns();
  const int rows = ws.UsedRows();
  g.x.assign(static_cast<size_t>(cols) + 2, 0);
  for (int c = 1; c <= cols; ++c) g.x[static_cast<size_t>(c) + 1] = g.x[static_cast<size_t>(c)] + ColumnPixels(ws.ColumnWidth(c));
  // The heights turn into top edges in place: one row-long buffer less to
  // fill and free on a sheet with every class's timetable.
  g.y = ws.RowHeights();
  g.y[0] = 0;
  g.y.push_back(0);
  double top = 0;
  for (int r = 1; r <= rows + 1; ++r) {
    const double h = g.y[static_cast<size_t>(r)];
    g.y[static_cast<size_t>(r)] = top;
    top += RowPixels(h);
  }
  return g;
}

namespace {
// Bands of whole columns (or rows) that fit `room` pixels each, with at least
// one per band.
std::vector<std::pair<int, int>> Bands(const std::vector<double>& edges, int n, double room) {
  std::vector<std::pair<int, int>> out;
  int start = 1;
  while (start <= n) {
    int end = start;
    while (end + 1 <= n && edges[static_cast<size_t>(end) + 2] - edges[static_cast<size_t>(start)] <= room + 1e-6) ++end;
    out.emplace_back(start, end);
    start = end + 1;
  }
  return out;
}
}  // namespace

std::vector<PageCut> Pages(const Worksheet& ws, const SheetGrid& grid, const PaperGeometry& paper) {
  const double zoom = std::clamp(ws.Setup.Zoom, 10, 400) / 100.0;
  const int rows = grid.Rows();
  const int cols = grid.Columns();
  if (rows < 1 || cols < 1) return {PageCut{}};
  const double roomX = std::max(1.0, paper.PrintableWidth()) / zoom;
  const double roomY = std::max(1.0, paper.PrintableHeight()) / zoom;
  const auto colBands = Bands(grid.x, cols, roomX);
  const auto rowBands = Bands(grid.y, rows, roomY);
  // What a band must be drawn at to fit `room`: only a band of one row or
  // column can be larger.
  const auto fit = [](const std::vector<double>& edges, const std::pair<int, int>& band, double room) {
    const double extent = edges[static_cast<size_t>(band.second) + 1] - edges[static_cast<size_t>(band.first)];
    return extent > room + 1e-6 ? room / extent : 1.0;
  };
  std::vector<PageCut> pages;
  for (const auto& cb : colBands) {
    const double fitX = fit(grid.x, cb, roomX);
    for (const auto& rb : rowBands) {
      pages.push_back(PageCut{rb.first, rb.second, cb.first, cb.second, std::min(fitX, fit(grid.y, rb, roomY))});
    }
  }
  return pages;
}

}  // namespace kb::sheet
