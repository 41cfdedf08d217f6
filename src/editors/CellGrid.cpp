/*
 * A scrollable grid widget that keeps a block of cells (text plus optional colours) with optional
 * row and column header strips, paints them, and turns mouse input into Hit results naming the
 * cell or header under the pointer. Cells live in one row-major vector whose size SetShape fixes;
 * setters that take a row or column ignore out-of-range ones and then schedule a repaint. Layout
 * comes from the cell size, the header sizes and per-row gaps through RowTop and ColumnLeft.
 * HitTest inverts that same layout, and UpdateScrollBars sizes the bars from ContentSize. Painting
 * walks every header and cell but draws only those meeting the exposed rectangle.
 */
#include "editors/CellGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <algorithm>

namespace kb {

// Mouse tracking is on for both the widget and its viewport so move events arrive without a button
// held, which is what keeps the hover state current.
CellGrid::CellGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  setFrameShape(QFrame::NoFrame);
  cellFont_ = font();
  verticalScrollBar()->setSingleStep(cell_.height());
  horizontalScrollBar()->setSingleStep(cell_.width());
  // The grid starts with no rows and seven columns.
  SetShape(0, 7);
}

// Row-major position with no range check, so callers check first: with 7 columns, row 2 and column
// 3 give 2*7+3 = 17.
size_t CellGrid::Index(int row, int column) const {
  return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
}

// Negative sizes clamp to zero. All cell contents, headers and gaps are discarded. The hover is
// cleared so it cannot name a row or column past the new bounds.
void CellGrid::SetShape(int rows, int columns) {
  rows_ = std::max(0, rows);
  columns_ = std::max(0, columns);
  cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), Cell{});
  rowHeaders_.assign(static_cast<size_t>(rows_), QString());
  columnHeaders_.assign(static_cast<size_t>(columns_), QString());
  gaps_.assign(static_cast<size_t>(rows_), 0);
  hovered_ = Hit{};
  UpdateScrollBars();
  viewport()->update();
}

void CellGrid::SetCellSize(const QSize& size) {
  // Each side is kept at least 1, so HitTest's division by the cell width can never divide by
  // zero.
  cell_ = size.expandedTo(QSize(1, 1));
  verticalScrollBar()->setSingleStep(cell_.height());
  horizontalScrollBar()->setSingleStep(cell_.width());
  UpdateScrollBars();
  viewport()->update();
}

void CellGrid::SetRowHeaderWidth(int width) {
  rowHeaderWidth_ = std::max(0, width);
  UpdateScrollBars();
  viewport()->update();
}

void CellGrid::SetColumnHeaderHeight(int height) {
  columnHeaderHeight_ = std::max(0, height);
  UpdateScrollBars();
  viewport()->update();
}

// The gap adds blank vertical space below that row. It enters RowTop, HitTest and the content
// height.
void CellGrid::SetGapAfterRow(int row, int gap) {
  if (row < 0 || row >= rows_) return;
  gaps_[static_cast<size_t>(row)] = std::max(0, gap);
  UpdateScrollBars();
  viewport()->update();
}

void CellGrid::SetHeaderLook(Look look) {
  // Any look other than Button falls back to Label.
  headerLook_ = look == Look::Button ? Look::Button : Look::Label;
  viewport()->update();
}

void CellGrid::SetHeaderColor(const QColor& fore) {
  headerColor_ = fore;
  viewport()->update();
}

void CellGrid::SetRowHeader(int row, const QString& text) {
  if (row < 0 || row >= rows_) return;
  rowHeaders_[static_cast<size_t>(row)] = text;
  viewport()->update();
}

void CellGrid::SetColumnHeader(int column, const QString& text) {
  if (column < 0 || column >= columns_) return;
  columnHeaders_[static_cast<size_t>(column)] = text;
  viewport()->update();
}

void CellGrid::SetCornerText(const QString& text) {
  corner_ = text;
  viewport()->update();
}

QString CellGrid::RowHeader(int row) const {
  return row >= 0 && row < rows_ ? rowHeaders_[static_cast<size_t>(row)] : QString();
}

QString CellGrid::ColumnHeader(int column) const {
  return column >= 0 && column < columns_ ? columnHeaders_[static_cast<size_t>(column)] : QString();
}

void CellGrid::SetCellLook(Look look) {
  // Cells accept Button or Flat, and any other look falls back to Flat.
  cellLook_ = look == Look::Button ? Look::Button : Look::Flat;
  viewport()->update();
}

void CellGrid::SetCellFont(const QFont& font) {
  cellFont_ = font;
  viewport()->update();
}

void CellGrid::SetDefaultCellColors(const QColor& fore, const QColor& back) {
  defaultFore_ = fore;
  defaultBack_ = back;
  viewport()->update();
}

void CellGrid::SetCell(int row, int column, const Cell& cell) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  cells_[Index(row, column)] = cell;
  // Only this cell's rectangle is repainted.
  viewport()->update(CellRect(row, column));
}

void CellGrid::SetCellText(int row, int column, const QString& text) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  cells_[Index(row, column)].text = text;
  viewport()->update(CellRect(row, column));
}

void CellGrid::SetCellColors(int row, int column, const QColor& fore, const QColor& back) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  Cell& c = cells_[Index(row, column)];
  c.fore = fore;
  c.back = back;
  viewport()->update(CellRect(row, column));
}

const CellGrid::Cell& CellGrid::CellAt(int row, int column) const {
  // Out-of-range positions get a shared default cell, so the returned reference stays valid.
  static const Cell empty;
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return empty;
  return cells_[Index(row, column)];
}

// --- places ---

int CellGrid::RowTop(int row) const {
  // Sums the height plus gap of every row above. The loop stops at rows_, so RowTop(rows_) is the
  // bottom of the last row and its gap. With a 20 px header, 18 px cells and a 4 px gap after row
  // 0: RowTop(2) = 20 + 22 + 18 = 60.
  int y = columnHeaderHeight_;
  for (int r = 0; r < row && r < rows_; ++r) y += cell_.height() + gaps_[static_cast<size_t>(r)];
  return y;
}

// Columns have no gaps, so their left edge is linear.
int CellGrid::ColumnLeft(int column) const { return rowHeaderWidth_ + column * cell_.width(); }

QPoint CellGrid::Offset() const {
  // Negated scroll values turn content coordinates into viewport coordinates. Headers take the
  // same offset, so they scroll with the cells.
  return QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

// The rectangle is in viewport coordinates, and it is empty for an out-of-range cell.
QRect CellGrid::CellRect(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
  return QRect(QPoint(ColumnLeft(column), RowTop(row)) + Offset(), cell_);
}

QRect CellGrid::RowHeaderRect(int row) const {
  // The rectangle is empty when the header strip has zero width; paintEvent skips it through
  // isValid.
  if (row < 0 || row >= rows_ || rowHeaderWidth_ == 0) return {};
  return QRect(QPoint(0, RowTop(row)) + Offset(), QSize(rowHeaderWidth_, cell_.height()));
}

QRect CellGrid::ColumnHeaderRect(int column) const {
  if (column < 0 || column >= columns_ || columnHeaderHeight_ == 0) return {};
  return QRect(QPoint(ColumnLeft(column), 0) + Offset(), QSize(cell_.width(), columnHeaderHeight_));
}

QSize CellGrid::ContentSize() const {
  // The height is the bottom of the last row plus one pixel.
  return QSize(rowHeaderWidth_ + columns_ * cell_.width(), RowTop(rows_) + 1);
}

CellGrid::Hit CellGrid::HitTest(const QPoint& viewportPos) const {
  // A point left of the row header width keeps column -1 (the row header strip), and one above the
  // header height keeps row -1. With a 40 px header and 30 px cells, x = 105 gives column
  // (105-40)/30 = 2.
  const QPoint p = viewportPos - Offset();
  if (p.x() < 0 || p.y() < 0) return {};
  int column = -1;
  if (p.x() >= rowHeaderWidth_) {
    column = (p.x() - rowHeaderWidth_) / cell_.width();
    // A point right of the last column, below the last row or inside a gap yields the default Hit.
    if (column >= columns_) return {};
  }
  int row = -1;
  if (p.y() >= columnHeaderHeight_) {
    int y = columnHeaderHeight_;
    for (int r = 0; r < rows_; ++r) {
      if (p.y() < y + cell_.height()) {
        row = r;
        break;
      }
      y += cell_.height() + gaps_[static_cast<size_t>(r)];
      // Once y has moved past row r and its gap, a point still above y lies in that gap.
      if (p.y() < y) return {};  // in a gap
    }
    if (row < 0) return {};
  }
  // The row and column found pick the part: both give a cell, one alone gives its header, and
  // neither gives the corner.
  if (row >= 0 && column >= 0) return {Part::Cell, row, column};
  if (row >= 0) return {Part::RowHeader, row, -1};
  if (column >= 0) return {Part::ColumnHeader, -1, column};
  return {Part::Corner, -1, -1};
}

// Scrolls as little as needed. A row above the area under the header is brought just below the
// header, and a row whose bottom passes the viewport is aligned to the viewport's bottom.
void CellGrid::EnsureRowVisible(int row) {
  if (row < 0 || row >= rows_) return;
  const int top = RowTop(row);
  QScrollBar* v = verticalScrollBar();
  if (top < v->value() + columnHeaderHeight_) v->setValue(std::max(0, top - columnHeaderHeight_));
  else if (top + cell_.height() > v->value() + viewport()->height())
    v->setValue(top + cell_.height() - viewport()->height());
}

QSize CellGrid::sizeHint() const {
  const QMargins m = contentsMargins();
  return ContentSize() + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void CellGrid::UpdateScrollBars() {
  // The ranges are the content minus the view, so the bar's maximum brings the last pixel to the
  // edge, and a page step is one view.
  const QSize content = ContentSize();
  // Without this a bar shown once would shrink the viewport and keep itself shown.
  QSize view = viewport()->size();
  const QSize full = maximumViewportSize();
  if (content.width() <= full.width() && content.height() <= full.height()) view = full;
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
}

void CellGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The ranges depend on the viewport size, so they are recomputed after the base class resizes
  // it.
  UpdateScrollBars();
}

// No pixels are moved. Every rectangle is recomputed from Offset on the next paint, so the whole
// viewport is repainted.
void CellGrid::scrollContentsBy(int, int) { viewport()->update(); }

// --- painting ---

void CellGrid::PaintHeader(QPainter& p, const QRect& r, const QString& text, bool hovered) const {
  // Button headers are drawn as style push buttons, shrunk by one pixel so neighbouring bevels do
  // not overlap. Label headers are underlined, word-wrapped text in the header colour.
  if (headerLook_ == Look::Button) {
    QStyleOptionButton o;
    o.initFrom(this);
    o.rect = r.adjusted(0, 0, -1, -1);
    o.text = text;
    o.state |= QStyle::State_Raised;
    if (hovered) o.state |= QStyle::State_MouseOver;
    style()->drawControl(QStyle::CE_PushButton, &o, &p, this);
    return;
  }
  QFont f = font();
  f.setUnderline(true);
  p.setFont(f);
  p.setPen(headerColor_);
  p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void CellGrid::PaintCell(QPainter& p, const QRect& r, const Cell& c, bool hovered) const {
  // An invalid cell colour means the grid's default colour is used.
  const QColor fore = c.fore.isValid() ? c.fore : defaultFore_;
  if (cellLook_ == Look::Button) {
    QStyleOptionButton o;
    o.initFrom(this);
    o.rect = r.adjusted(0, 0, -1, -1);
    o.state |= QStyle::State_Raised;
    if (hovered) o.state |= QStyle::State_MouseOver;
    style()->drawControl(QStyle::CE_PushButtonBevel, &o, &p, this);
    // Styles shade their buttons; a cell's own colour fills the face plainly.
    if (c.back.isValid()) p.fillRect(r.adjusted(2, 2, -3, -3), c.back);
  } else {
    // Flat cells get their fill and a grey one-pixel border.
    p.fillRect(r, c.back.isValid() ? c.back : defaultBack_);
    p.setPen(QColor(192, 192, 192));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  p.setFont(cellFont_);
  p.setPen(fore);
  p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, c.text);
}

void CellGrid::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  // The exposed area is cleared to the window colour first, so parts outside all cells and
  // headers, such as row gaps, show no stale drawing.
  p.fillRect(e->rect(), palette().window());
  const QRect clip = e->rect();
  if (columnHeaderHeight_ > 0) {
    for (int c = 0; c < columns_; ++c) {
      const QRect r = ColumnHeaderRect(c);
      if (r.intersects(clip))
        PaintHeader(p, r, columnHeaders_[static_cast<size_t>(c)], hovered_ == Hit{Part::ColumnHeader, -1, c});
    }
    // Corner text is drawn only when both header strips exist.
    if (rowHeaderWidth_ > 0 && !corner_.isEmpty()) {
      p.setFont(font());
      p.setPen(palette().color(QPalette::WindowText));
      p.drawText(QRect(Offset(), QSize(rowHeaderWidth_, columnHeaderHeight_)), Qt::AlignCenter, corner_);
    }
  }
  for (int r = 0; r < rows_; ++r) {
    const QRect head = RowHeaderRect(r);
    if (head.isValid() && head.intersects(clip))
      PaintHeader(p, head, rowHeaders_[static_cast<size_t>(r)], hovered_ == Hit{Part::RowHeader, r, -1});
    for (int c = 0; c < columns_; ++c) {
      const QRect cr = CellRect(r, c);
      if (cr.intersects(clip)) PaintCell(p, cr, cells_[Index(r, c)], hovered_ == Hit{Part::Cell, r, c});
    }
  }
}

// --- mouse ---

CellGrid::Click CellGrid::MakeClick(QMouseEvent* e) const {
  // The click carries the hit, button, modifiers and global position, so receivers need no
  // geometry of their own.
  return Click{HitTest(e->position().toPoint()), e->button(), e->modifiers(), e->globalPosition().toPoint()};
}

void CellGrid::mousePressEvent(QMouseEvent* e) { emit Pressed(MakeClick(e)); }

void CellGrid::mouseReleaseEvent(QMouseEvent* e) { emit Released(MakeClick(e)); }

void CellGrid::mouseDoubleClickEvent(QMouseEvent* e) { emit DoubleClicked(MakeClick(e)); }

// Moves only change the hover; presses are reported through their own signals.
void CellGrid::mouseMoveEvent(QMouseEvent* e) { SetHovered(HitTest(e->position().toPoint())); }

bool CellGrid::viewportEvent(QEvent* e) {
  // Leaving the viewport clears the hover so no part stays highlighted. The event then still goes
  // to the base class.
  if (e->type() == QEvent::Leave) SetHovered(Hit{});
  return QAbstractScrollArea::viewportEvent(e);
}

void CellGrid::SetHovered(const Hit& hit) {
  // Moves within the same part change nothing, so there is no repaint and no repeated
  // HoverChanged. A change repaints the whole viewport, since both the old and the new part must
  // redraw.
  if (hit == hovered_) return;
  hovered_ = hit;
  viewport()->update();
  emit HoverChanged(hit);
}

}  // namespace kb
