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
constexpr double kSlack = 1e-6;

// Bands of whole columns that fit `room` pixels each, with at least one per
// band.
std::vector<std::pair<int, int>> Bands(const std::vector<double>& edges, int n, double room) {
  std::vector<std::pair<int, int>> out;
  int start = 1;
  while (start <= n) {
    int end = start;
    while (end + 1 <= n && edges[static_cast<size_t>(end) + 2] - edges[static_cast<size_t>(start)] <= room + kSlack) ++end;
    out.emplace_back(start, end);
    start = end + 1;
  }
  return out;
}

// Bands of rows down the sheet, each at most `room` pixels high: whole rows,
// but a row higher than `room` is cut at whole lines of its text from its
// top, filling each page it is on, so that every line prints whole.
std::vector<PageCut> RowBands(const Worksheet& ws, const std::vector<double>& y, int n, double room) {
  const auto Y = [&y](int r) { return y[static_cast<size_t>(r)]; };
  std::vector<PageCut> out;
  const double end = Y(n + 1);
  double pos = Y(1);
  int r = 1;  // the row holding pos
  while (true) {
    PageCut band;
    band.r1 = r;
    band.top = pos;
    const double limit = pos + room;
    int k = r;  // the first row that does not end by limit
    while (k <= n && Y(k + 1) <= limit + kSlack) ++k;
    if (k > n) {
      band.r2 = n;
      band.bottom = end;
      out.push_back(band);
      return out;
    }
    // A row taller than a page is cut at the last line boundary on this
    // page, anywhere if a line is taller than a page; any other row that
    // does not fit begins the next page.
    double cut = Y(k);
    if (Y(k + 1) - Y(k) > room + kSlack) {
      const double line = RowPixels(ws.RowLineHeight(k));
      cut = line > 0 ? Y(k) + std::floor((limit - Y(k)) / line + kSlack) * line : limit;
      if (cut <= pos + kSlack) cut = limit;
    }
    if (cut <= Y(k) + kSlack) {
      band.r2 = k - 1;
      band.bottom = Y(k);
    } else {
      band.r2 = k;
      band.bottom = cut;
    }
    r = k;
    out.push_back(band);
    pos = band.bottom;
  }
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
  const auto rowBands = RowBands(ws, grid.y, rows, roomY);
  std::vector<PageCut> pages;
  for (const auto& cb : colBands) {
    // Only a band of one column can be wider than the room.
    const double width = grid.x[static_cast<size_t>(cb.second) + 1] - grid.x[static_cast<size_t>(cb.first)];
    const double fit = width > roomX + kSlack ? roomX / width : 1.0;
    for (PageCut page : rowBands) {
      page.c1 = cb.first;
      page.c2 = cb.second;
      page.scale = fit;
      pages.push_back(page);
    }
  }
  return pages;
}

}  // namespace kb::sheet
