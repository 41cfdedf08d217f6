#pragma once
// How a worksheet falls onto printed pages: sizes in pixels at 96 dpi (the
// spreadsheet's zoom 100), pages cut at whole rows and columns, taken down
// then over, as a spreadsheet prints them. A row taller than the printable
// area starts a page and runs on over the next ones, cut between its lines; a
// column wider than it gets pages of its own, drawn smaller to fit.
#include <vector>

#include "sheet/worksheet.h"

namespace kb::sheet {

// Pixels of a column `width` characters wide: a 7-pixel digit plus 5 pixels
// of padding, truncated; narrower than one character, 12 pixels a character.
int ColumnPixels(double width);
// Pixels of a row `points` high.
double RowPixels(double points);

// A page with the default margins (0.7 inch left and right, 0.75 inch top
// and bottom), in pixels at 96 dpi; A4 portrait unless told otherwise.
struct PaperGeometry {
  double width = 8.27 * 96;
  double height = 11.69 * 96;
  double left = 0.7 * 96, right = 0.7 * 96, top = 0.75 * 96, bottom = 0.75 * 96;
  double PrintableWidth() const { return width - left - right; }
  double PrintableHeight() const { return height - top - bottom; }
  bool operator==(const PaperGeometry&) const = default;
};

// One printed page: rows r1..r2 and columns c1..c2 (empty when r2 < r1),
// from `top` to `bottom` in pixels from the sheet's top edge at zoom 100:
// the edges of r1 and r2, unless the page begins or ends inside a row taller
// than a page. Drawn at `scale` times the sheet's zoom: below 1 only when a
// single column is wider than the printable area, which then prints whole.
struct PageCut {
  int r1 = 1, r2 = 0, c1 = 1, c2 = 0;
  double top = 0, bottom = 0;
  double scale = 1;
};

// Left edges of columns 1..n+1 and top edges of rows 1..m+1 from the sheet's
// origin, in pixels at zoom 100 (index 0 unused).
struct SheetGrid {
  std::vector<double> x, y;
  int Columns() const { return static_cast<int>(x.size()) - 2; }
  int Rows() const { return static_cast<int>(y.size()) - 2; }
};
SheetGrid GridOf(const Worksheet& ws);

// The pages of the sheet's used area; one empty page for an empty sheet.
std::vector<PageCut> Pages(const Worksheet& ws, const SheetGrid& grid, const PaperGeometry& paper = {});

}  // namespace kb::sheet
