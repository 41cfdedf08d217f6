#include "sheet/worksheet.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kb::sheet {

namespace {
// Lines a cell's value needs: stacked text one per character, wrapped text one
// per line break, anything else one.
int LinesOf(const Cell& c) {
  if (c.value.type != CellValue::Type::Text) return c.value.IsEmpty() ? 0 : 1;
  const QString& t = c.value.text;
  if (c.format.orientation == kOrientVertical) {
    int n = 0;
    for (QChar ch : t) {
      if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n')) ++n;
    }
    return std::max(n, 1);
  }
  if (!c.format.wrap) return 1;
  // "\r\n", a lone "\r" and a lone "\n" each break a line; counted in place,
  // as the row heights visit every cell.
  int n = 1;
  const qsizetype size = t.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar ch = t[i];
    if (ch == QLatin1Char('\n') || (ch == QLatin1Char('\r') && (i + 1 == size || t[i + 1] != QLatin1Char('\n')))) ++n;
  }
  return n;
}

// Line heights of one font size after another, worked out again only when the
// size changes, which along a row it seldom does.
class LineHeights {
 public:
  double Of(double size) {
    if (size != size_) {
      size_ = size;
      height_ = Worksheet::LineHeight(size);
    }
    return height_;
  }

 private:
  double size_ = -1, height_ = 0;
};
}  // namespace

Range Worksheet::Rng(const QString& address) {
  const int colon = static_cast<int>(address.indexOf(QLatin1Char(':')));
  if (colon >= 0) return Rng(address.left(colon), address.mid(colon + 1));
  int r = 0, c = 0;
  if (!ParseCellAddress(address, &r, &c)) return Range();
  return Cells(r, c);
}

Range Worksheet::Rng(const QString& address1, const QString& address2) {
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  if (!ParseCellAddress(address1, &r1, &c1) || !ParseCellAddress(address2, &r2, &c2)) return Range();
  return Area(r1, c1, r2, c2);
}

Range Worksheet::Columns(const QString& letters) {
  const QStringList parts = letters.split(QLatin1Char(':'));
  if (parts.size() > 2) return Range();
  const int a = ColumnOf(parts.front().trimmed());
  const int b = ColumnOf(parts.back().trimmed());
  if (!a || !b) return Range();
  return ColumnRange(a, b);
}

Range Worksheet::Rows(const QString& numbers) {
  const QStringList parts = numbers.split(QLatin1Char(':'));
  if (parts.size() > 2) return Range();
  bool ok1 = false, ok2 = false;
  const int a = parts.front().trimmed().toInt(&ok1);
  const int b = parts.back().trimmed().toInt(&ok2);
  if (!ok1 || !ok2) return Range();
  return RowRange(a, b);
}

const Cell* Worksheet::Find(int row, int col) const {
  if (row < 1 || col < 1 || row > usedRows_ || col > usedColumns_) return nullptr;
  const auto it = cells_.find(KeyOf(row, col));
  return it == cells_.end() ? nullptr : &it->second;
}

CellValue Worksheet::Shown(int row, int col) const {
  if (const MergeArea* m = MergeAt(row, col)) {
    row = m->r1;
    col = m->c1;
  }
  const Cell* c = Find(row, col);
  return c ? c->value : CellValue();
}

const Worksheet::Span* Worksheet::SpanAt(int row, int c1, int c2) const {
  const auto r = mergeRows_.find(row);
  if (r == mergeRows_.end()) return nullptr;
  const std::vector<Span>& spans = r->second;
  // The last span starting at or before c2 is the only one that can overlap.
  auto it = std::upper_bound(spans.begin(), spans.end(), c2, [](int c, const Span& s) { return c < s.c1; });
  if (it == spans.begin()) return nullptr;
  --it;
  return it->c2 >= c1 ? &*it : nullptr;
}

const MergeArea* Worksheet::MergeAt(int row, int col) const {
  const Span* s = SpanAt(row, col, col);
  return s ? &merges_[s->index] : nullptr;
}

double Worksheet::ColumnWidth(int c) const {
  const auto it = widths_.find(c);
  return it == widths_.end() ? kDefaultColumnWidth : it->second;
}

CellFormat Worksheet::ColumnFormat(int c) const {
  const auto it = colFormats_.find(c);
  return it == colFormats_.end() ? CellFormat() : it->second;
}

CellFormat& Worksheet::ColumnFormatRef(int c) {
  auto it = colFormats_.find(c);
  if (it == colFormats_.end()) it = colFormats_.emplace(c, CellFormat()).first;
  return it->second;
}

double Worksheet::LineHeight(double size) {
  // 15 points for the default 11-point font, in whole pixels (0.75 pt).
  const double h = size * 15.0 / 11.0;
  return std::ceil(h / 0.75 - 1e-9) * 0.75;
}

template <class F>
void Worksheet::ForEachRowValue(int r, F f) const {
  if (r < 1 || r > UsedRows()) return;
  for (auto it = cells_.lower_bound(KeyOf(r, 0)); it != cells_.end() && RowOf(it->first) == r; ++it) {
    const Cell& cell = it->second;
    if (cell.value.IsEmpty()) continue;
    if (const MergeArea* m = MergeAt(r, ColOf(it->first)); m && m->r1 != m->r2) continue;
    f(cell);
  }
}

double Worksheet::RowHeight(int r) const {
  if (const auto set = heights_.find(r); set != heights_.end()) return set->second;
  double h = kDefaultRowHeight;
  ForEachRowValue(r, [&h](const Cell& cell) { h = std::max(h, LinesOf(cell) * LineHeight(cell.format.fontSize)); });
  return h;
}

double Worksheet::RowLineHeight(int r) const {
  double need = 0, line = 0;
  ForEachRowValue(r, [&](const Cell& cell) {
    const double h = LineHeight(cell.format.fontSize);
    if (LinesOf(cell) * h > need) {
      need = LinesOf(cell) * h;
      line = h;
    }
  });
  return line;
}

std::vector<double> Worksheet::RowHeights() const {
  const int rows = UsedRows();
  std::vector<double> out;
  out.reserve(static_cast<size_t>(rows) + 2);  // room for GridOf's closing edge
  out.assign(static_cast<size_t>(rows) + 1, kDefaultRowHeight);
  // The areas merged over several rows, whose cells leave the row heights
  // alone, by first row; swept along with the cells rather than looked up
  // row by row, keeping those crossing the current row by first column.
  std::vector<const MergeArea*> tall;
  for (const MergeArea& m : merges_) {
    if (m.r1 != m.r2 && m.r1 <= rows) tall.push_back(&m);
  }
  std::sort(tall.begin(), tall.end(), [](const MergeArea* a, const MergeArea* b) { return a->r1 < b->r1; });
  std::vector<const MergeArea*> crossing;
  size_t nextTall = 0;

  // One pass over the cells in reading order, as RowHeight does row by row;
  // merged areas never overlap, so those crossing a row end in the order
  // they start.
  LineHeights lineHeights;
  int row = 0;
  size_t span = 0;
  for (const auto& [key, cell] : cells_) {
    if (cell.value.IsEmpty()) continue;
    const int r = RowOf(key);
    if (r != row) {
      row = r;
      std::erase_if(crossing, [r](const MergeArea* m) { return m->r2 < r; });
      const size_t kept = crossing.size();
      for (; nextTall < tall.size() && tall[nextTall]->r1 <= r; ++nextTall) {
        if (tall[nextTall]->r2 >= r) crossing.push_back(tall[nextTall]);
      }
      if (crossing.size() > kept) {
        std::sort(crossing.begin(), crossing.end(), [](const MergeArea* a, const MergeArea* b) { return a->c1 < b->c1; });
      }
      span = 0;
    }
    const int c = ColOf(key);
    while (span < crossing.size() && crossing[span]->c2 < c) ++span;
    if (span < crossing.size() && crossing[span]->c1 <= c) continue;
    double& h = out[static_cast<size_t>(r)];
    h = std::max(h, LinesOf(cell) * lineHeights.Of(cell.format.fontSize));
  }
  for (const auto& [r, h] : heights_) {
    if (r >= 1 && r <= rows) out[static_cast<size_t>(r)] = h;
  }
  return out;
}

Cell& Worksheet::At(int row, int col) {
  const size_t before = cells_.size();
  Cell& cell = cells_.FindOrAdd(KeyOf(row, col), [&] {
    Cell c;
    c.format = ColumnFormat(col);
    return c;
  });
  if (cells_.size() != before) {
    usedRows_ = std::max(usedRows_, row);
    usedColumns_ = std::max(usedColumns_, col);
  }
  return cell;
}

bool Worksheet::Merge(const MergeArea& a) {
  if (a.r1 == a.r2 && a.c1 == a.c2) return true;
  for (int r = a.r1; r <= a.r2; ++r) {
    const Span* s = SpanAt(r, a.c1, a.c2);
    if (!s) continue;
    return merges_[s->index] == a;  // the same area again changes nothing
  }
  merges_.push_back(a);
  const Span span{a.c1, a.c2, merges_.size() - 1};
  for (int r = a.r1; r <= a.r2; ++r) {
    std::vector<Span>& spans = mergeRows_[r];
    spans.insert(std::upper_bound(spans.begin(), spans.end(), a.c1, [](int c, const Span& s) { return c < s.c1; }), span);
  }
  // Only the top-left value survives a merge.
  for (int r = a.r1; r <= a.r2 && r <= UsedRows(); ++r) {
    for (auto it = cells_.lower_bound(KeyOf(r, a.c1)); it != cells_.end() && it->first <= KeyOf(r, a.c2); ++it) {
      if (r != a.r1 || ColOf(it->first) != a.c1) it->second.value = CellValue();
    }
  }
  return true;
}

}  // namespace kb::sheet
