#include "sheet/worksheet.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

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

size_t Worksheet::ChunkOf(Key key) const {
  const auto it = std::upper_bound(firsts_.begin(), firsts_.end(), key);
  return it == firsts_.begin() ? 0 : static_cast<size_t>(it - firsts_.begin()) - 1;
}

namespace {
bool KeyBefore(const auto& e, quint64 key) { return e.key < key; }
}  // namespace

Worksheet::Position Worksheet::LowerBound(Key key) const {
  if (chunks_.empty()) return {};
  Position p{ChunkOf(key), 0};
  const Chunk& chunk = chunks_[p.chunk];
  p.entry = static_cast<size_t>(std::lower_bound(chunk.begin(), chunk.end(), key, KeyBefore<Entry>) - chunk.begin());
  if (p.entry == chunk.size()) p = {p.chunk + 1, 0};
  return p;
}

void Worksheet::Advance(Position& p) const {
  if (++p.entry == chunks_[p.chunk].size()) p = {p.chunk + 1, 0};
}

const Cell* Worksheet::Find(int row, int col) const {
  if (row < 1 || col < 1 || row > usedRows_ || col > usedColumns_) return nullptr;
  const Key key = KeyOf(row, col);
  const Position p = LowerBound(key);
  if (p.chunk == chunks_.size()) return nullptr;
  const Entry& e = chunks_[p.chunk][p.entry];
  return e.key == key ? &e.cell : nullptr;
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

double Worksheet::RowHeight(int r) const {
  if (const auto set = heights_.find(r); set != heights_.end()) return set->second;
  double h = kDefaultRowHeight;
  if (r < 1 || r > UsedRows()) return h;
  for (Position p = LowerBound(KeyOf(r, 0)); p.chunk < chunks_.size(); Advance(p)) {
    const Entry& e = chunks_[p.chunk][p.entry];
    if (RowOf(e.key) != r) break;
    const Cell& cell = e.cell;
    if (cell.value.IsEmpty()) continue;
    if (const MergeArea* m = MergeAt(r, ColOf(e.key)); m && m->r1 != m->r2) continue;
    h = std::max(h, LinesOf(cell) * LineHeight(cell.format.fontSize));
  }
  return h;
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
  for (const Chunk& chunk : chunks_) {
    for (const Entry& entry : chunk) {
      const Cell& cell = entry.cell;
      if (cell.value.IsEmpty()) continue;
      const int r = RowOf(entry.key);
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
      const int c = ColOf(entry.key);
      while (span < crossing.size() && crossing[span]->c2 < c) ++span;
      if (span < crossing.size() && crossing[span]->c1 <= c) continue;
      double& h = out[static_cast<size_t>(r)];
      h = std::max(h, LinesOf(cell) * lineHeights.Of(cell.format.fontSize));
    }
  }
  for (const auto& [r, h] : heights_) {
    if (r >= 1 && r <= rows) out[static_cast<size_t>(r)] = h;
  }
  return out;
}

Cell& Worksheet::At(int row, int col) {
  const Key key = KeyOf(row, col);
  if (chunks_.empty()) {
    chunks_.emplace_back();
    firsts_.push_back(key);
  }
  size_t i = ChunkOf(key);
  auto it = std::lower_bound(chunks_[i].begin(), chunks_[i].end(), key, KeyBefore<Entry>);
  if (it != chunks_[i].end() && it->key == key) return it->cell;
  if (chunks_[i].size() >= kChunkCells) {
    if (it == chunks_[i].end() && i + 1 == chunks_.size()) {
      // Past the last cell, where the printouts mostly write: the full chunk
      // stays full and the next one starts.
      chunks_.emplace_back().reserve(kChunkCells);
      firsts_.push_back(key);
      ++i;
    } else {
      const auto half = chunks_[i].begin() + static_cast<std::ptrdiff_t>(kChunkCells / 2);
      Chunk upper(std::make_move_iterator(half), std::make_move_iterator(chunks_[i].end()));
      chunks_[i].erase(half, chunks_[i].end());
      const Key upperFirst = upper.front().key;
      chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(upper));
      firsts_.insert(firsts_.begin() + static_cast<std::ptrdiff_t>(i) + 1, upperFirst);
      if (key > upperFirst) ++i;
    }
    it = std::lower_bound(chunks_[i].begin(), chunks_[i].end(), key, KeyBefore<Entry>);
  }
  Entry e;
  e.key = key;
  e.cell.format = ColumnFormat(col);
  it = chunks_[i].insert(it, std::move(e));
  if (it == chunks_[i].begin()) firsts_[i] = key;
  ++cellCount_;
  usedRows_ = std::max(usedRows_, row);
  usedColumns_ = std::max(usedColumns_, col);
  return it->cell;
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
    for (Position p = LowerBound(KeyOf(r, a.c1)); p.chunk < chunks_.size(); Advance(p)) {
      Entry& e = chunks_[p.chunk][p.entry];
      if (e.key > KeyOf(r, a.c2)) break;
      if (r != a.r1 || ColOf(e.key) != a.c1) e.cell.value = CellValue();
    }
  }
  return true;
}

}  // namespace kb::sheet
