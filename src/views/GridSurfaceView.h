#pragma once
// The scrolled surface of a grid (`Picture1`): one widget that paints every
// line, head, cell label, card and count label of a GridSurface, and shows
// the tooltip of the item under the pointer.
#include <QWidget>
#include <functional>

#include "views/grid_surface.h"

namespace kb {

class GridSurfaceView final : public QWidget {
  Q_OBJECT
 public:
  // s may still be under construction: it is first read by Refresh.
  GridSurfaceView(const GridSurface& s, QWidget* parent = nullptr);

  // Takes the surface's size; call after the items changed.
  void Refresh();
  // Paints the whole surface into an image of its size (for the benchmark and
  // the tests; the widget paints the same).
  QImage Render() const;
  // The tooltip at a point in twips: of the visible cell, plain cell or card
  // there ("" for none).
  QString TipAt(QPoint twips) const;

  // Mouse events over the surface, in twips relative to it.
  std::function<void(QMouseEvent*, QPoint)> OnMouse;

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void PaintItems(QPainter& p, const QRect& dirtyPx) const;

  const GridSurface& s_;
};

}  // namespace kb
