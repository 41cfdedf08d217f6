#pragma once
// A rectangle of cells, whole columns or whole rows of one worksheet, and the
// operations the printouts apply to it. A range that did not read is invalid:
// every operation on it does nothing.
#include <QString>
#include <vector>

#include "sheet/address.h"
#include "sheet/cell.h"

namespace kb::sheet {

class Worksheet;

class Range {
 public:
  enum class Kind { Cells, Columns, Rows };
  Range() = default;
  // Corners in either order; checked against the sheet's bounds.
  Range(Worksheet* ws, Kind kind, int r1, int c1, int r2, int c2);

  bool IsValid() const { return ws_ != nullptr; }
  int Row1() const { return r1_; }
  int Col1() const { return c1_; }
  int Row2() const { return r2_; }
  int Col2() const { return c2_; }

  // Every cell of the range takes the value (texts stay texts).
  void SetValue(const CellValue& v);
  void SetValue(const QString& text) { SetValue(CellValue::Text(text)); }
  void SetValue(double number) { SetValue(CellValue::Number(number)); }
  // Fills the range from its top-left cell, row index first; what lies outside
  // the range is dropped, cells of the range outside the array are emptied.
  void SetValues(const std::vector<std::vector<QString>>& rows);
  // A one-row array: element i goes to the range's column i.
  void SetRowValues(const std::vector<QString>& values);
  // The value of the top-left cell.
  CellValue Value() const;

  void SetHorizontalAlignment(int a);
  void SetVerticalAlignment(int a);
  void SetOrientation(int o);
  void SetBold(bool b);
  void SetFontName(const QString& name);
  void SetFontSize(double size);
  void SetFontColorIndex(int index);
  // Line style on every edge of every cell.
  void SetBorders(int lineStyle);
  // Width of every column the range touches.
  void SetColumnWidth(double width);
  // Height of every row the range touches.
  void SetRowHeight(double height);
  // Merges the rectangle into one cell showing the top-left value; the other
  // values are dropped. False when it overlaps another merged area.
  bool Merge();

 private:
  template <class F>
  void Format(F f);

  Worksheet* ws_ = nullptr;
  Kind kind_ = Kind::Cells;
  int r1_ = 0, c1_ = 0, r2_ = 0, c2_ = 0;
};

}  // namespace kb::sheet
