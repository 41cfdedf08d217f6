/*
 * Range writes values and formats into one worksheet through a pointer it does not own. The
 * constructor orders the corners and checks them against the sheet's bounds; a range that fails
 * keeps a null sheet, so every method returns at once. Each format setter hands a small lambda to
 * Format, which picks the formats to change from the range's kind. Value setters and Merge act
 * only on a Cells range, and a text with a line break also turns on that cell's wrap.
 */
#include "sheet/range.h"

#include <algorithm>

#include "sheet/worksheet.h"

namespace kb::sheet {

namespace {
bool HasLineBreak(const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }
}  // namespace

// Corners in either order become r1 <= r2 and c1 <= c2 first: (5,3,2,1) is rows 2..5, columns
// 1..3. Any corner outside 1..kMax leaves ws_ null and the corners 0.
Range::Range(Worksheet* ws, Kind kind, int r1, int c1, int r2, int c2) : kind_(kind) {
  if (r1 > r2) std::swap(r1, r2);
  if (c1 > c2) std::swap(c1, c2);
  if (!ws || r1 < 1 || c1 < 1 || r2 > kMaxRows || c2 > kMaxColumns) return;
  ws_ = ws;
  r1_ = r1;
  c1_ = c1;
  r2_ = r2;
  c2_ = c2;
}

template <class F>
void Range::Format(F f) {
  if (!ws_) return;
  switch (kind_) {
    // A Cells range reaches each cell of the rectangle through At.
    case Kind::Cells:
      for (int r = r1_; r <= r2_; ++r) {
        for (int c = c1_; c <= c2_; ++c) f(ws_->At(r, c).format);
      }
      break;
    case Kind::Columns:
      // The columns' own format reaches the cells written later.
      for (int c = c1_; c <= c2_; ++c) f(ws_->ColumnFormatRef(c));
      ws_->ForEachCell([&](int, int c, Cell& cell) {
        if (c >= c1_ && c <= c2_) f(cell.format);
      });
      break;
    // Rows keep no format of their own here, so only cells that ForEachCell visits now take the
    // format.
    case Kind::Rows:
      ws_->ForEachCell([&](int r, int, Cell& cell) {
        if (r >= r1_ && r <= r2_) f(cell.format);
      });
      break;
  }
}

void Range::SetValue(const CellValue& v) {
  if (!ws_ || kind_ != Kind::Cells) return;
  // Wrap is decided once for the value: only a text holding '\n' or '\r' turns it on, and nothing
  // here turns it off.
  const bool wrap = v.type == CellValue::Type::Text && HasLineBreak(v.text);
  for (int r = r1_; r <= r2_; ++r) {
    for (int c = c1_; c <= c2_; ++c) {
      Cell& cell = ws_->At(r, c);
      cell.value = v;
      if (wrap) cell.format.wrap = true;
    }
  }
}

void Range::SetValues(const std::vector<std::vector<QString>>& rows) {
  if (!ws_ || kind_ != Kind::Cells) return;
  for (int r = r1_; r <= r2_; ++r) {
    const size_t i = static_cast<size_t>(r - r1_);
    for (int c = c1_; c <= c2_; ++c) {
      const size_t j = static_cast<size_t>(c - c1_);
      // A row or column the array lacks gives an empty text, so those cells are overwritten with
      // "" rather than left as they were.
      const QString text = i < rows.size() && j < rows[i].size() ? rows[i][j] : QString();
      Cell& cell = ws_->At(r, c);
      cell.value = CellValue::Text(text);
      if (HasLineBreak(text)) cell.format.wrap = true;
    }
  }
}

// Only the range's first row gets the values; every later row of the range is emptied by
// SetValues.
void Range::SetRowValues(const std::vector<QString>& values) { SetValues({values}); }

CellValue Range::Value() const {
  if (!ws_) return CellValue();
  // Find gives null for a cell never written, which reads as an empty CellValue.
  const Cell* c = ws_->Find(r1_, c1_);
  return c ? c->value : CellValue();
}

void Range::SetHorizontalAlignment(int a) {
  Format([a](CellFormat& f) { f.hAlign = a; });
}
void Range::SetVerticalAlignment(int a) {
  Format([a](CellFormat& f) { f.vAlign = a; });
}
void Range::SetOrientation(int o) {
  Format([o](CellFormat& f) { f.orientation = o; });
}
void Range::SetBold(bool b) {
  Format([b](CellFormat& f) { f.bold = b; });
}
void Range::SetFontName(const QString& name) {
  // Capturing name by reference holds because Format calls the lambda before it returns.
  Format([&name](CellFormat& f) { f.fontName = name; });
}
void Range::SetFontSize(double size) {
  Format([size](CellFormat& f) { f.fontSize = size; });
}
void Range::SetFontColorIndex(int index) {
  Format([index](CellFormat& f) { f.colorIndex = index; });
}
void Range::SetBorders(int lineStyle) {
  Format([lineStyle](CellFormat& f) { f.border = lineStyle; });
}

void Range::SetColumnWidth(double width) {
  // A Cells range widens every column from c1 to c2, like a Columns range; a Rows range is
  // ignored.
  if (!ws_ || kind_ == Kind::Rows) return;
  for (int c = c1_; c <= c2_; ++c) ws_->SetColumnWidth(c, width);
}

void Range::SetRowHeight(double height) {
  if (!ws_ || kind_ == Kind::Columns) return;
  for (int r = r1_; r <= r2_; ++r) ws_->SetRowHeight(r, height);
}

bool Range::Merge() {
  if (!ws_ || kind_ != Kind::Cells) return false;
  // The result, and any refusal of an overlap, come from Worksheet::Merge.
  return ws_->Merge(MergeArea{r1_, c1_, r2_, c2_});
}

}  // namespace kb::sheet
