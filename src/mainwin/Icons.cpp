/*
 * Paints the program's icons in code rather than loading image files. ToolbarImage, TreeImage and
 * TeacherImage each make a transparent canvas of doubled density, draw on it with antialiasing in
 * logical units (20, 16 or 32 wide), and return it. Shared shapes (Person, Arrow) take a painter
 * already set up by the caller and change only the brush, or save and restore its state. A toolbar
 * or tree number the switch does not know draws nothing and leaves a transparent picture, while an
 * unknown teacher number falls back to the grey picture.
 */
#include "mainwin/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kb {

namespace {

// Pictures are drawn at twice their size and marked so, to stay sharp on
// high-density screens.
constexpr qreal kScale = 2.0;

// The device pixel ratio makes painters work in logical units: Canvas(20) is 40 x 40 pixels, but
// its drawing coordinates run from 0 to 20.
QPixmap Canvas(int size) {
  QPixmap pm(static_cast<int>(size * kScale), static_cast<int>(size * kScale));
  pm.fill(Qt::transparent);
  pm.setDevicePixelRatio(kScale);
  return pm;
}

// The head is a circle of radius 0.75r centred 1.2r above c, and the body is a rounded shoulder
// shape from c down to 1.6r below it. For example, TeacherImage's r = 7 at (16, 17) gives a head
// at (16, 8.6) of radius 5.25 and a body spanning x 6.9..25.1 and y 17..28.2. The outline uses
// whatever pen the caller set.
void Person(QPainter& p, QPointF c, qreal r, const QColor& fill) {
  p.setBrush(fill);
  p.drawEllipse(QPointF(c.x(), c.y() - r * 1.2), r * 0.75, r * 0.75);
  QPainterPath body;
  body.moveTo(c.x() - r * 1.3, c.y() + r * 1.6);
  body.quadTo(c.x() - r * 1.3, c.y(), c.x(), c.y());
  body.quadTo(c.x() + r * 1.3, c.y(), c.x() + r * 1.3, c.y() + r * 1.6);
  body.closeSubpath();
  p.drawPath(body);
}

void Arrow(QPainter& p, bool back) {
  // A curved arrow turning left (undo) or right (redo).
  p.save();
  // translate(20, 0) followed by scale(-1, 1) maps x to 20 - x. The redo arrow is therefore the
  // undo arrow mirrored about x = 10 inside the same 20-unit canvas. save and restore keep this
  // transform and the pen from reaching later drawing.
  if (!back) {
    p.translate(20, 0);
    p.scale(-1, 1);
  }
  QPen pen(QColor(0x1f, 0x5f, 0xa8), 2.2, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPainterPath arc;
  arc.moveTo(6, 8);
  arc.cubicTo(12, 4, 18, 8, 16, 14);
  arc.lineTo(14, 16);
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x5f, 0xa8));
  // The arrowhead points left from (2, 8) and meets the start of the arc at (6, 8).
  p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(8, 3.5), QPointF(8, 12.5)}));
  p.restore();
}

// With a 1-unit pen, an outline on a half coordinate covers whole units (x = 2.5 covers 2..3),
// which keeps the edges sharp.
void DrawToolbar(QPainter& p, int image) {
  const QColor ink(0x33, 0x33, 0x33);
  p.setPen(QPen(ink, 1));
  switch (image) {
    case 1: {  // open: a folder
      p.setBrush(QColor(0xf2, 0xc1, 0x4e));
      p.drawRect(QRectF(2.5, 5.5, 6, 3));
      p.drawRect(QRectF(2.5, 7.5, 15, 9));
      p.setBrush(QColor(0xfa, 0xdc, 0x84));
      p.drawPolygon(QPolygonF({QPointF(4.5, 10.5), QPointF(19, 10.5), QPointF(17.5, 16.5), QPointF(2.5, 16.5)}));
      break;
    }
    case 2: {  // save: a diskette
      p.setBrush(QColor(0x3c, 0x6e, 0xb4));
      p.drawRoundedRect(QRectF(3.5, 3.5, 13, 13), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 3.5, 7, 5));
      p.setBrush(QColor(0xdd, 0xdd, 0xdd));
      p.drawRect(QRectF(5.5, 11.5, 9, 5));
      break;
    }
    case 3:  // teacher: one person
      // Without a pen, the person is filled with no outline.
      p.setPen(Qt::NoPen);
      Person(p, QPointF(10, 11), 4, QColor(0x2e, 0x8b, 0x57));
      break;
    case 4: {  // grade: stacked layers
      p.setBrush(QColor(0x8e, 0x6b, 0xc9));
      // Three diamonds, each 6 units tall, placed 4 units apart so they overlap. Each one is
      // painted over the one above it.
      for (int i = 0; i < 3; ++i) {
        const qreal y = 4.5 + i * 4;
        p.drawPolygon(QPolygonF({QPointF(10, y), QPointF(17.5, y + 3), QPointF(10, y + 6), QPointF(2.5, y + 3)}));
      }
      break;
    }
    case 5:  // class: three people
      p.setPen(Qt::NoPen);
      Person(p, QPointF(5.5, 12), 2.6, QColor(0xe0, 0x7b, 0x39));
      Person(p, QPointF(14.5, 12), 2.6, QColor(0xe0, 0x7b, 0x39));
      // The larger middle figure is drawn last, so it covers the inner edges of the two side
      // figures.
      Person(p, QPointF(10, 10.5), 3.2, QColor(0xc0, 0x50, 0x20));
      break;
    case 6: {  // subject or group: an open book
      p.setBrush(QColor(0xff, 0xfa, 0xf0));
      p.drawPolygon(QPolygonF({QPointF(10, 6), QPointF(2.5, 4), QPointF(2.5, 15), QPointF(10, 17)}));
      p.drawPolygon(QPolygonF({QPointF(10, 6), QPointF(17.5, 4), QPointF(17.5, 15), QPointF(10, 17)}));
      p.setPen(QPen(QColor(0xb2, 0x22, 0x22), 1));
      p.drawLine(QPointF(4.5, 8), QPointF(8.5, 9));
      p.drawLine(QPointF(4.5, 11), QPointF(8.5, 12));
      p.drawLine(QPointF(11.5, 9), QPointF(15.5, 8));
      p.drawLine(QPointF(11.5, 12), QPointF(15.5, 11));
      break;
    }
    case 7: {  // classroom: a house with a door
      p.setBrush(QColor(0xc8, 0x3c, 0x3c));
      p.drawPolygon(QPolygonF({QPointF(10, 2.5), QPointF(18, 9), QPointF(2, 9)}));
      p.setBrush(QColor(0xf5, 0xe6, 0xc8));
      p.drawRect(QRectF(4.5, 9, 11, 8.5));
      p.setBrush(QColor(0x8b, 0x5a, 0x2b));
      p.drawRect(QRectF(8.5, 12, 3, 5.5));
      break;
    }
    case 8: {  // settings: a gear
      p.setBrush(QColor(0x70, 0x78, 0x80));
      // Eight teeth at 45-degree steps. Each is drawn in a frame moved to the centre and rotated,
      // then restored, so the rotations do not add up. Each tooth reaches from radius 4.5 to 8.5,
      // and the body circle of radius 5.5 hides its inner end.
      for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(10, 10);
        p.rotate(i * 45);
        p.drawRect(QRectF(-1.6, -8.5, 3.2, 4));
        p.restore();
      }
      p.drawEllipse(QPointF(10, 10), 5.5, 5.5);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(10, 10), 2.2, 2.2);
      break;
    }
    case 9:
      Arrow(p, true);
      break;
    case 10:
      Arrow(p, false);
      break;
    case 11: {  // scheduling: a grid with a tick
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2.5, 3.5, 15, 13));
      p.setBrush(QColor(0x3c, 0x6e, 0xb4));
      p.drawRect(QRectF(2.5, 3.5, 15, 3));
      p.setPen(QPen(QColor(0xaa, 0xaa, 0xaa), 0.8));
      // Below the header band (3.5..6.5), two vertical lines split the grid into three columns and
      // one horizontal line splits it into two rows.
      for (qreal x : {7.5, 12.5}) p.drawLine(QPointF(x, 6.5), QPointF(x, 16.5));
      p.drawLine(QPointF(2.5, 11.5), QPointF(17.5, 11.5));
      p.setPen(QPen(QColor(0x22, 0x99, 0x33), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // The tick ends at x = 18, just past the grid's right edge at 17.5.
      p.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(10, 15), QPointF(18, 6)}));
      break;
    }
    case 12: {  // merged lesson: two joined cards
      p.setBrush(QColor(0x9d, 0xc3, 0xe6));
      p.drawRoundedRect(QRectF(2.5, 4.5, 9, 11), 1.5, 1.5);
      p.setBrush(QColor(0xf4, 0xb1, 0x83));
      p.drawRoundedRect(QRectF(8.5, 4.5, 9, 11), 1.5, 1.5);
      p.setPen(QPen(ink, 1.6));
      // The line crosses the overlap of the two cards, from the left card's middle to the right
      // card's middle.
      p.drawLine(QPointF(6, 10), QPointF(14, 10));
      break;
    }
    default:
      break;
  }
}

// Numbers 1..6 are drawn. Images 2 and 3 share the same sheet and differ only in fill and line
// colours.
void DrawTree(QPainter& p, int image) {
  const QColor ink(0x55, 0x55, 0x55);
  p.setPen(QPen(ink, 1));
  switch (image) {
    case 1:  // spare: a dot
      p.setBrush(ink);
      p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
      break;
    case 2:  // a leaf: a sheet
    case 3:  // the selected leaf: the same sheet, highlighted
      p.setBrush(image == 2 ? QColor(Qt::white) : QColor(0xff, 0xe0, 0x70));
      p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10, 1.5), QPointF(12.5, 4), QPointF(12.5, 14.5),
                               QPointF(3.5, 14.5)}));
      p.setPen(QPen(image == 2 ? QColor(0x88, 0x99, 0xbb) : QColor(0xb0, 0x70, 0x10), 1));
      for (qreal y : {6.0, 8.5, 11.0}) p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
      break;
    case 4:  // spare: an open folder
    case 5:  // a folder
      p.setBrush(QColor(0xf2, 0xc1, 0x4e));
      p.drawRect(QRectF(1.5, 3.5, 5, 2));
      p.drawRect(QRectF(1.5, 5, 13, 9));
      // Image 4 is the folder of image 5 with an open flap drawn over it.
      if (image == 4) {
        p.setBrush(QColor(0xfa, 0xdc, 0x84));
        p.drawPolygon(QPolygonF({QPointF(3.5, 8), QPointF(15.5, 8), QPointF(14.5, 14), QPointF(1.5, 14)}));
      }
      break;
    case 6:  // grades and teachers: a closed book
      p.setBrush(QColor(0x3c, 0x6e, 0xb4));
      p.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1, 1);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 12.5, 10, 2));
      p.setPen(QPen(Qt::white, 1));
      p.drawLine(QPointF(6, 5), QPointF(11, 5));
      break;
    default:
      break;
  }
}

}  // namespace

QIcon ToolbarImage(int image) {
  QPixmap pm = Canvas(20);
  {
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    DrawToolbar(p, image);
  }
  return QIcon(pm);
}

QPixmap TreeImage(int image) {
  QPixmap pm = Canvas(16);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  DrawTree(p, image);
  return pm;
}

QPixmap TeacherImage(int image) {
  QPixmap pm = Canvas(32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Grey when the sex is not given, blue for male, rose for female.
  static const QColor fills[] = {QColor(0x90, 0x90, 0x90), QColor(0x2f, 0x6f, 0xb8), QColor(0xd0, 0x5a, 0x8a)};
  // Numbers 1..3 pick entries 0..2; any other number, such as 0 or 7, gets the grey picture with
  // neither hair nor tie.
  const QColor fill = fills[image >= 1 && image <= 3 ? image - 1 : 0];
  Person(p, QPointF(16, 17), 7, fill);
  // The two darker ellipses sit just outside the head's sides, whose edges are at x 10.75 and
  // 21.25.
  if (image == 3) {  // long hair framing the head
    p.setBrush(fill.darker(130));
    p.drawEllipse(QPointF(10.5, 10), 2.2, 4.5);
    p.drawEllipse(QPointF(21.5, 10), 2.2, 4.5);
  } else if (image == 2) {  // a tie
    p.setBrush(QColor(0xb0, 0x20, 0x20));
    // The tie runs from y 18 just below the neck down to y 28, inside the body's lower edge at
    // 28.2.
    p.drawPolygon(QPolygonF({QPointF(16, 18), QPointF(17.6, 21), QPointF(16, 28), QPointF(14.4, 21)}));
  }
  return pm;
}

}  // namespace kb
