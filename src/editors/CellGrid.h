#pragma once
// One widget that paints a grid of rows x columns cells (seven weekdays by
// default) with a header above each column and beside each row, instead of a
// widget per cell. Callers keep their own cell model and write texts and
// colours in; the grid reports presses, releases, double clicks and hovering by
// what lies under the pointer. Everything scrolls together when the grid is
// larger than its window. Coordinates are the viewport's.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

namespace kb {

class CellGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // Header looks: Label (coloured underlined text) or Button; cell looks:
  // Flat (a ruled white box) or Button.
  enum class Look { Label, Button, Flat };
  enum class Part { None, Cell, RowHeader, ColumnHeader, Corner };

  // What lies at a point. row is -1 for a column header, column -1 for a row header.
  struct Hit {
    Part part = Part::None;
    int row = -1;
    int column = -1;
    bool operator==(const Hit&) const = default;
  };
  // A mouse event on the grid.
  struct Click {
    Hit hit;
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers;
    QPoint globalPos;
  };
  // One cell: its text and colours; an invalid colour takes the grid's default.
  struct Cell {
    QString text;
    QColor fore;
    QColor back;
  };

  explicit CellGrid(QWidget* parent = nullptr);

  // --- shape: every cell and header is emptied, gaps are dropped ---
  void SetShape(int rows, int columns = 7);
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // --- geometry, in pixels ---
  void SetCellSize(const QSize& size);
  QSize CellSize() const { return cell_; }
  // 0 hides the row headers.
  void SetRowHeaderWidth(int width);
  // 0 hides the column headers.
  void SetColumnHeaderHeight(int height);
  // Extra space below row `row` (0 removes it); ignored for a row outside the grid.
  void SetGapAfterRow(int row, int gap);

  // --- headers ---
  void SetHeaderLook(Look look);  // Label (default) or Button
  Look HeaderLook() const { return headerLook_; }
  void SetHeaderColor(const QColor& fore);  // text of Label-look headers; blue by default
  void SetRowHeader(int row, const QString& text);
  void SetColumnHeader(int column, const QString& text);
  void SetCornerText(const QString& text);
  QString RowHeader(int row) const;
  QString ColumnHeader(int column) const;

  // --- cells ---
  void SetCellLook(Look look);  // Flat (default) or Button
  Look CellLook() const { return cellLook_; }
  void SetCellFont(const QFont& font);
  void SetDefaultCellColors(const QColor& fore, const QColor& back);
  void SetCell(int row, int column, const Cell& cell);
  void SetCellText(int row, int column, const QString& text);
  void SetCellColors(int row, int column, const QColor& fore, const QColor& back);
  // The cell; an empty one for a position outside the grid.
  const Cell& CellAt(int row, int column) const;

  // --- places ---
  QRect CellRect(int row, int column) const;
  QRect RowHeaderRect(int row) const;
  QRect ColumnHeaderRect(int column) const;
  // The whole painted area at scroll position 0.
  QSize ContentSize() const;
  Hit HitTest(const QPoint& viewportPos) const;
  // What the pointer was last over (Part::None when it left the grid).
  Hit Hovered() const { return hovered_; }
  // Scrolls so that row `row` is visible.
  void EnsureRowVisible(int row);

  QSize sizeHint() const override;

 signals:
  void Pressed(const kb::CellGrid::Click& click);
  void Released(const kb::CellGrid::Click& click);
  void DoubleClicked(const kb::CellGrid::Click& click);
  void HoverChanged(const kb::CellGrid::Hit& hit);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  int RowTop(int row) const;  // content coordinates
  int ColumnLeft(int column) const;
  QPoint Offset() const;  // content -> viewport
  void UpdateScrollBars();
  void SetHovered(const Hit& hit);
  Click MakeClick(QMouseEvent* e) const;
  void PaintHeader(QPainter& p, const QRect& r, const QString& text, bool hovered) const;
  void PaintCell(QPainter& p, const QRect& r, const Cell& c, bool hovered) const;
  size_t Index(int row, int column) const;

  int rows_ = 0;
  int columns_ = 7;
  QSize cell_{64, 24};
  int rowHeaderWidth_ = 64;
  int columnHeaderHeight_ = 24;
  std::vector<int> gaps_;  // per row
  std::vector<Cell> cells_;
  std::vector<QString> rowHeaders_;
  std::vector<QString> columnHeaders_;
  QString corner_;
  Look headerLook_ = Look::Label;
  Look cellLook_ = Look::Flat;
  QColor headerColor_{0, 0, 255};
  QColor defaultFore_{Qt::black};
  QColor defaultBack_{Qt::white};
  QFont cellFont_;
  Hit hovered_;
};

}  // namespace kb
