/*
 * Paints a GridSurface whose items are all kept in twips, converting every rect and line to pixels
 * at paint time. The order is lines, then text groups, then cell labels, then the card panel
 * clipped to its rect, then LabMove on top. Paint skips items outside the dirty rect. Tooltip and
 * mouse positions are converted back to twips and matched against the same rects. The widget only
 * holds a reference to the surface; Refresh takes its size.
 */
#include "views/GridSurfaceView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "label/song_ti.h"
#include "platform/twips.h"

namespace kb {

namespace {

// Each field is converted on its own, as in the grid control's Tw.
QRect Px(const QRect& twips) {
  return QRect(TwipsToPx(twips.left()), TwipsToPx(twips.top()), TwipsToPx(twips.width()), TwipsToPx(twips.height()));
}
QPoint Px(const QPoint& twips) { return QPoint(TwipsToPx(twips.x()), TwipsToPx(twips.y())); }

void PaintText(QPainter& p, const GridText& t, QPoint origin) {
  const QRect r = Px(t.Rect).translated(origin);
  // A kSurfaceWhite background is not filled, because PaintItems has already cleared the dirty
  // area to white.
  if (t.BackColor != kSurfaceWhite) p.fillRect(r, ToQColor(t.BackColor));
  if (t.Caption.isEmpty()) return;
  int flags = Qt::AlignTop;
  flags |= t.Alignment == GridText::Centre ? Qt::AlignHCenter : t.Alignment == GridText::Right ? Qt::AlignRight : Qt::AlignLeft;
  // Wrapped text may break inside a word; unwrapped text stays on one line and may be cut at the
  // rect.
  flags |= t.WordWrap ? Qt::TextWrapAnywhere : Qt::TextSingleLine;
  p.setPen(ToQColor(t.ForeColor));
  p.drawText(r, flags, t.Caption);
}

void PaintCell(QPainter& p, const GridCell& c, QPoint origin) {
  const QRect r = Px(c.Rect).translated(origin);
  // FaceImage is asked for the pixel size of the rect and drawn at its top-left.
  p.drawImage(r.topLeft(), c.FaceImage(r.width(), r.height()));
}

}  // namespace

GridSurfaceView::GridSurfaceView(const GridSurface& s, QWidget* parent) : QWidget(parent), s_(s) {
  // Opaque painting holds because PaintItems fills the whole dirty rect before drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFont(SongTi(9));
}

void GridSurfaceView::Refresh() {
  resize(TwipsToPx(s_.Size.width()), TwipsToPx(s_.Size.height()));
  update();
}

QImage GridSurfaceView::Render() const {
  QImage img(TwipsToPx(s_.Size.width()), TwipsToPx(s_.Size.height()), QImage::Format_RGB32);
  // 3780 dots per metre is 96 dots per inch.
  img.setDotsPerMeterX(3780);
  img.setDotsPerMeterY(3780);
  QPainter p(&img);
  p.setFont(font());
  PaintItems(p, img.rect());
  return img;
}

void GridSurfaceView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  PaintItems(p, e->rect());
}

void GridSurfaceView::PaintItems(QPainter& p, const QRect& dirty) const {
  p.fillRect(dirty, Qt::white);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::black);
  auto lines = [&](const std::vector<GridLine>& v) {
    for (const GridLine& l : v) {
      if (!l.Visible) continue;
      // A line of another width uses a temporary pen and then goes back to the 1-pixel black pen.
      if (l.Width != 1) p.setPen(QPen(Qt::black, l.Width));
      p.drawLine(Px(l.Line.p1()), Px(l.Line.p2()));
      if (l.Width != 1) p.setPen(Qt::black);
    }
  };
  lines(s_.Line1);
  lines(s_.LineT);
  lines(s_.LineL);
  auto texts = [&](const std::vector<GridText>& v, QPoint origin) {
    for (const GridText& t : v)
      if (t.Visible && Px(t.Rect).translated(origin).intersects(dirty)) PaintText(p, t, origin);
  };
  texts(s_.Label2, {});
  texts(s_.LabXQ, {});
  texts(s_.LabJS, {});
  texts(s_.Label3, {});
  texts(s_.LabLJ, {});
  texts(s_.LabBan, {});
  texts(s_.PlainCells, {});
  for (const GridCell& c : s_.LabKB)
    if (c.Visible && Px(c.Rect).intersects(dirty)) PaintCell(p, c, {});
  if (s_.Picture4Visible) {
    const QRect panel = Px(s_.Picture4);
    // The whole panel is skipped when it lies outside the dirty rect; inside it, the cards and
    // count texts are clipped to the panel.
    if (panel.intersects(dirty)) {
      p.fillRect(panel, Qt::white);
      p.save();
      p.setClipRect(panel);
      for (const GridCell& c : s_.Labkc)
        if (c.Visible) PaintCell(p, c, panel.topLeft());
      texts(s_.LabKC2, panel.topLeft());
      p.restore();
    }
  }
  texts(s_.LabMove, {});
}

// The search order is cell labels, then plain cells, then cards in panel-relative coordinates, and
// the first match wins. Count labels and heads give no tip.
QString GridSurfaceView::TipAt(QPoint at) const {
  for (const GridCell& c : s_.LabKB)
    if (c.Visible && c.Rect.contains(at)) return c.Tip;
  for (const GridText& t : s_.PlainCells)
    if (t.Visible && t.Rect.contains(at)) return t.Tip;
  if (s_.Picture4Visible && s_.Picture4.contains(at)) {
    const QPoint in = at - s_.Picture4.topLeft();
    for (const GridCell& c : s_.Labkc)
      if (c.Visible && c.Rect.contains(in)) return c.Tip;
  }
  return QString();
}

bool GridSurfaceView::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    // The position is converted to surface twips, relative to this widget, so the scroll offset is
    // already accounted for.
    const QString tip = TipAt(QPoint(PxToTwips(he->pos().x()), PxToTwips(he->pos().y())));
    if (tip.isEmpty()) {
      QToolTip::hideText();
      // With no tip, any tooltip showing is hidden. true is still returned, so the base tooltip
      // handling does not run.
      e->ignore();
    } else {
      // Names come from the document: shown as plain text.
      QToolTip::showText(he->globalPos(), QStringLiteral("<p style='white-space:pre'>") + tip.toHtmlEscaped() +
                                              QStringLiteral("</p>"), this);
    }
    return true;
  }
  return QWidget::event(e);
}

void GridSurfaceView::mousePressEvent(QMouseEvent* e) {
  // The position is relative to the surface widget and converted to twips; nothing happens until
  // OnMouse is set.
  if (OnMouse) OnMouse(e, QPoint(PxToTwips(e->position().toPoint().x()), PxToTwips(e->position().toPoint().y())));
}
void GridSurfaceView::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouse) OnMouse(e, QPoint(PxToTwips(e->position().toPoint().x()), PxToTwips(e->position().toPoint().y())));
}
void GridSurfaceView::mouseReleaseEvent(QMouseEvent* e) {
  if (OnMouse) OnMouse(e, QPoint(PxToTwips(e->position().toPoint().x()), PxToTwips(e->position().toPoint().y())));
}

}  // namespace kb
