#pragma once
// A worksheet held in memory: typed cells with their formats, column widths,
// row heights, merged areas and the page setup. Rows and columns count from 1.
// Only the cells written or formatted are held, so memory follows them and not
// the extent of the sheet.
#include <QString>
#include <QtGlobal>
#include <map>
#include <vector>

#include "sheet/cell.h"
#include "sheet/chunked_map.h"
#include "sheet/range.h"

namespace kb::sheet {

struct PageSetup {
  bool PrintGridlines = false;
  bool CenterHorizontally = false;
  bool CenterVertically = false;
  bool Draft = false;
  bool BlackAndWhite = false;
  int PaperSize = 0;  // 0 the printer's default, 9 A4
  int Zoom = 100;     // percent
};

struct MergeArea {
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  bool Contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
  bool Overlaps(const MergeArea& o) const { return r1 <= o.r2 && o.r1 <= r2 && c1 <= o.c2 && o.c1 <= c2; }
  bool operator==(const MergeArea&) const = default;
};

class Worksheet {
 public:
  explicit Worksheet(QString name) : Name(std::move(name)) {}

  QString Name;
  PageSetup Setup;
  // The check that flags numbers stored as text is off for this sheet.
  bool IgnoreNumberAsText = false;
  // Texts keep their carriage returns in the file (escaped, "_x000D_") and read
  // back as they were, for a sheet that is read again; otherwise a CR, alone
  // or before a line feed, is written as the line feed of a cell's line break.
  bool KeepCarriageReturns = false;

  // --- the ranges the printouts address ---
  Range Cells(int row, int col) { return Range(this, Range::Kind::Cells, row, col, row, col); }
  // One address ("B3"), or two giving the rectangle between them in either
  // order; an address that does not read gives a range that does nothing.
  Range Rng(const QString& address);
  Range Rng(const QString& address1, const QString& address2);
  Range Area(int r1, int c1, int r2, int c2) { return Range(this, Range::Kind::Cells, r1, c1, r2, c2); }
  // Whole columns "E:BH" (or "E") and whole rows "3:3" (or "3").
  Range Columns(const QString& letters);
  Range Rows(const QString& numbers);
  Range ColumnRange(int c1, int c2) { return Range(this, Range::Kind::Columns, 1, c1, kMaxRows, c2); }
  Range RowRange(int r1, int r2) { return Range(this, Range::Kind::Rows, r1, 1, r2, kMaxColumns); }

  // --- reading ---
  // The cell at (row, col), null when nothing was ever written or formatted there.
  const Cell* Find(int row, int col) const;
  // The value shown at (row, col): that of the top-left cell of its merged area.
  CellValue Shown(int row, int col) const;
  // The last row and column that hold a cell (0 when none).
  int UsedRows() const { return usedRows_; }
  int UsedColumns() const { return usedColumns_; }
  // How many cells are held.
  qsizetype CellCount() const { return static_cast<qsizetype>(cells_.size()); }
  // Calls f(row, col, cell) for every cell held, row by row, left to right;
  // f must not create cells.
  template <class F>
  void ForEachCell(F f) const {
    for (const auto& [key, cell] : cells_) f(RowOf(key), ColOf(key), cell);
  }
  template <class F>
  void ForEachCell(F f) {
    for (auto& [key, cell] : cells_) f(RowOf(key), ColOf(key), cell);
  }
  const std::vector<MergeArea>& Merges() const { return merges_; }
  // The merged area that holds (row, col), or null. Logarithmic in the
  // areas crossing that row.
  const MergeArea* MergeAt(int row, int col) const;
  // Width of column c in character units.
  double ColumnWidth(int c) const;
  bool ColumnWidthSet(int c) const { return widths_.count(c) > 0; }
  // The format a cell created in column c starts with.
  CellFormat ColumnFormat(int c) const;
  bool ColumnFormatSet(int c) const { return colFormats_.count(c) > 0; }
  // Height of row r in points: the height set, else one that fits the lines
  // of its cells (merged areas over several rows excepted), at least 15.
  double RowHeight(int r) const;
  bool RowHeightSet(int r) const { return heights_.count(r) > 0; }
  // The line height in points of the cell of row r whose lines need the most
  // room (merged areas over several rows excepted), 0 when none holds a value.
  double RowLineHeight(int r) const;
  // RowHeight of rows 1..UsedRows(), index 0 unused.
  std::vector<double> RowHeights() const;

  // The height in points of one line of text in a font of `size` points.
  static double LineHeight(double size);

  // --- writing (the range operations use these) ---
  // The cell at (row, col), created with its column's format when new; only
  // that one cell is created. The reference lasts until the next cell is
  // created.
  Cell& At(int row, int col);
  void SetColumnWidth(int c, double width) { widths_[c] = width; }
  void SetRowHeight(int r, double height) { heights_[r] = height; }
  CellFormat& ColumnFormatRef(int c);
  // Merges the area; false (and nothing changes) when it overlaps another one.
  bool Merge(const MergeArea& a);

 private:
  // Cells keyed row-major, so the map's order is reading order. The walks
  // over every cell (row heights, saving, painting) read them side by side.
  using Key = quint64;
  static Key KeyOf(int row, int col) { return (static_cast<Key>(row) << 32) | static_cast<quint32>(col); }
  static int RowOf(Key k) { return static_cast<int>(k >> 32); }
  static int ColOf(Key k) { return static_cast<int>(k & 0xffffffffu); }
  // The columns c1..c2 of one row covered by merges_[index].
  struct Span {
    int c1 = 0, c2 = 0;
    size_t index = 0;
  };
  // Calls f(cell) for the cells of row r that hold a value and set its height:
  // all but those of areas merged over several rows.
  template <class F>
  void ForEachRowValue(int r, F f) const;
  // The span of `row` that overlaps columns c1..c2, or null.
  const Span* SpanAt(int row, int c1, int c2) const;

  ChunkedMap<Key, Cell> cells_;
  int usedRows_ = 0;
  int usedColumns_ = 0;
  std::map<int, double> widths_;
  // Walked along with the cells for the row heights, so side by side as well.
  ChunkedMap<int, double> heights_;
  std::map<int, CellFormat> colFormats_;
  std::vector<MergeArea> merges_;
  // Row -> the spans of merged areas crossing it, by first column; they never
  // overlap, as Merge refuses overlapping areas.
  std::map<int, std::vector<Span>> mergeRows_;
};

}  // namespace kb::sheet
