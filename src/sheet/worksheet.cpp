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
  QString s = t;
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return static_cast<int>(s.count(QLatin1Char('\n'))) + 1;
}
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
  if (row < 1 || col < 1 || row > UsedRows()) return nullptr;
  const auto& r = rows_[static_cast<size_t>(row - 1)];
  if (col > static_cast<int>(r.size())) return nullptr;
  return &r[static_cast<size_t>(col - 1)];
}

CellValue Worksheet::Shown(int row, int col) const {
  if (const MergeArea* m = MergeAt(row, col)) {
    row = m->r1;
    col = m->c1;
  }
  const Cell* c = Find(row, col);
  return c ? c->value : CellValue();
}

int Worksheet::UsedColumns() const {
  size_t n = 0;
  for (const auto& r : rows_) n = std::max(n, r.size());
  return static_cast<int>(n);
}

const MergeArea* Worksheet::MergeAt(int row, int col) const {
  for (const MergeArea& m : merges_) {
    if (m.Contains(row, col)) return &m;
  }
  return nullptr;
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

double Worksheet::RowHeight(int r) const {
  const auto it = heights_.find(r);
  if (it != heights_.end()) return it->second;
  double h = kDefaultRowHeight;
  if (r < 1 || r > UsedRows()) return h;
  const auto& row = rows_[static_cast<size_t>(r - 1)];
  for (size_t i = 0; i < row.size(); ++i) {
    const Cell& cell = row[i];
    if (cell.value.IsEmpty()) continue;
    if (const MergeArea* m = MergeAt(r, static_cast<int>(i) + 1); m && m->r1 != m->r2) continue;
    h = std::max(h, LinesOf(cell) * LineHeight(cell.format.fontSize));
  }
  return h;
}

std::vector<double> Worksheet::RowHeights() const {
  std::vector<double> out(static_cast<size_t>(UsedRows()) + 1, kDefaultRowHeight);
  for (int r = 1; r <= UsedRows(); ++r) out[static_cast<size_t>(r)] = RowHeight(r);
  return out;
}

Cell& Worksheet::At(int row, int col) {
  if (static_cast<int>(rows_.size()) < row) rows_.resize(static_cast<size_t>(row));
  auto& r = rows_[static_cast<size_t>(row - 1)];
  while (static_cast<int>(r.size()) < col) {
    Cell c;
    c.format = ColumnFormat(static_cast<int>(r.size()) + 1);
    r.push_back(std::move(c));
  }
  return r[static_cast<size_t>(col - 1)];
}

bool Worksheet::Merge(const MergeArea& a) {
  if (a.r1 == a.r2 && a.c1 == a.c2) return true;
  for (const MergeArea& m : merges_) {
    if (m == a) return true;
    if (m.Overlaps(a)) return false;
  }
  merges_.push_back(a);
  // Only the top-left value survives a merge.
  for (int r = a.r1; r <= a.r2 && r <= UsedRows(); ++r) {
    auto& row = rows_[static_cast<size_t>(r - 1)];
    for (int c = a.c1; c <= a.c2 && c <= static_cast<int>(row.size()); ++c) {
      if (r != a.r1 || c != a.c1) row[static_cast<size_t>(c - 1)].value = CellValue();
    }
  }
  return true;
}

}  // namespace kb::sheet
