#include "printing/window/sheet_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace kb {

using namespace sheet;

void InstallSheetFonts() {
  static const bool done = [] {
    const QString cjk = QStringLiteral("WenQuanYi Micro Hei");
    QFont::insertSubstitution(QStringLiteral("黑体"), cjk);
    QFont::insertSubstitution(QString::fromLatin1(kDefaultSheetFont), cjk);
    return true;
  }();
  (void)done;
}

sheet::PaperGeometry PaperOf(const QPageLayout& layout) {
  // Inches, as the sheet's own A4 is given: the A4 portrait of a printer is
  // then that page to the pixel.
  const QRectF full = layout.fullRect(QPageLayout::Inch);
  const QMarginsF m = layout.margins(QPageLayout::Inch);
  PaperGeometry g;
  g.width = full.width() * 96;
  g.height = full.height() * 96;
  g.left = std::max(g.left, m.left() * 96);
  g.right = std::max(g.right, m.right() * 96);
  g.top = std::max(g.top, m.top() * 96);
  g.bottom = std::max(g.bottom, m.bottom() * 96);
  // Margins that leave no room are the page's fault, not the printout's:
  // keep at least half the paper.
  const auto keepHalf = [](double& a, double& b, double size) {
    if (a + b > size / 2) {
      const double f = size / 2 / (a + b);
      a *= f;
      b *= f;
    }
  };
  keepHalf(g.left, g.right, g.width);
  keepHalf(g.top, g.bottom, g.height);
  return g;
}

QFont SheetFont(const CellFormat& f) {
  QFont font(f.fontName.isEmpty() ? QString::fromLatin1(kDefaultSheetFont) : f.fontName);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.fontSize * 96.0 / 72.0))));
  font.setBold(f.bold);
  return font;
}

SheetPainter::SheetPainter(const Worksheet& ws, const PaperGeometry& paper)
    : ws_(ws), paper_(paper), grid_(GridOf(ws)), pages_(sheet::Pages(ws, grid_, paper)) {
  InstallSheetFonts();
  // Every page of a column band begins where the last one ended, so the
  // tops of the first band's pages are all the cuts inside rows.
  for (const PageCut& page : pages_) {
    if (page.c1 != pages_.front().c1) break;
    if (page.top > grid_.y[static_cast<size_t>(page.r1)] + 1e-6) rowCuts_[page.r1].push_back(page.top);
  }
}

QRectF SheetPainter::CellRect(const PageCut& page, int r1, int c1, int r2, int c2) const {
  const auto X = [this](int c) { return grid_.x[static_cast<size_t>(c)]; };
  const auto Y = [this](int r) { return grid_.y[static_cast<size_t>(r)]; };
  return QRectF(X(c1) - X(page.c1), Y(r1) - page.top, X(c2 + 1) - X(c1), Y(r2 + 1) - Y(r1));
}

namespace {
QString ScreenText(const QString& t) {
  QString s = t;
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}
}  // namespace

void SheetPainter::PaintCell(QPainter& p, const QRectF& frame, const Cell& cell, const QRectF& textRect,
                             const RowCuts* cuts) const {
  const CellFormat& f = cell.format;
  if (f.border == kLineContinuous) {
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(frame);
  }
  if (cell.value.IsEmpty()) return;
  p.setFont(SheetFont(f));
  p.setPen(QColor::fromRgb(PaletteColor(f.colorIndex)));
  int h = Qt::AlignLeft;
  if (f.hAlign == kAlignCenter) h = Qt::AlignHCenter;
  else if (cell.value.type == CellValue::Type::Number) h = Qt::AlignRight;
  else if (cell.value.type == CellValue::Type::Flag) h = Qt::AlignHCenter;
  const int v = f.vAlign == kAlignCenter ? Qt::AlignVCenter : Qt::AlignBottom;
  QString text = ScreenText(cell.value.ToText());
  if (f.orientation == kOrientVertical) {
    text.remove(QLatin1Char('\n'));
    QStringList chars;
    for (QChar ch : text) chars << QString(ch);
    text = chars.join(QLatin1Char('\n'));
    h = Qt::AlignHCenter;
  }
  if (!cuts) {
    p.drawText(textRect.adjusted(2, 1, -2, -1), h | v, text);
    return;
  }
  // A row that pages cut across: its lines one by one at the pitch its
  // height was made of, a line that a cut would split put just below it.
  const QStringList lines = text.split(QLatin1Char('\n'));
  const double pitch = RowPixels(Worksheet::LineHeight(f.fontSize));
  const double block = pitch * static_cast<double>(lines.size());
  double y = v == Qt::AlignVCenter ? textRect.top() + (textRect.height() - block) / 2 : textRect.bottom() - block;
  for (const QString& line : lines) {
    for (double cut : cuts->at) {
      if (y < cut - 1e-6 && y + pitch > cut + 1e-6) y = cut;
    }
    // Only the lines of this page: no sliver of the next one's.
    if (y > -1e-6 && y + pitch < cuts->pageHeight + 1e-6) {
      p.drawText(QRectF(textRect.left() + 2, y, textRect.width() - 4, pitch), h | Qt::AlignVCenter, line);
    }
    y += pitch;
  }
}

void SheetPainter::PaintPage(QPainter& p, int i) const {
  if (i < 0 || i >= PageCount()) return;
  const PageCut& page = pages_[static_cast<size_t>(i)];
  if (page.r2 < page.r1) return;
  const double zoom = std::clamp(ws_.Setup.Zoom, 10, 400) / 100.0 * page.scale;
  const double bandWidth = grid_.x[static_cast<size_t>(page.c2) + 1] - grid_.x[static_cast<size_t>(page.c1)];
  const double bandHeight = page.bottom - page.top;
  double left = paper_.left, top = paper_.top;
  if (ws_.Setup.CenterHorizontally) left += std::max(0.0, (paper_.PrintableWidth() - bandWidth * zoom) / 2);
  if (ws_.Setup.CenterVertically) top += std::max(0.0, (paper_.PrintableHeight() - bandHeight * zoom) / 2);
  p.save();
  p.translate(left, top);
  p.scale(zoom, zoom);
  const QRectF area(0, 0, bandWidth, bandHeight);
  p.setClipRect(area.adjusted(-1, -1, 1, 1));

  std::vector<const MergeArea*> merges;
  for (const MergeArea& m : ws_.Merges()) {
    if (m.r2 >= page.r1 && m.r1 <= page.r2 && m.c2 >= page.c1 && m.c1 <= page.c2) merges.push_back(&m);
  }
  for (int r = page.r1; r <= page.r2; ++r) {
    // The cuts inside this row, in the page's coordinates.
    RowCuts cuts{{}, bandHeight};
    if (const auto it = rowCuts_.find(r); it != rowCuts_.end()) {
      for (double cut : it->second) cuts.at.push_back(cut - page.top);
    }
    for (int c = page.c1; c <= page.c2; ++c) {
      const Cell* cell = ws_.Find(r, c);
      if (!cell || ws_.MergeAt(r, c)) continue;
      const QRectF rect = CellRect(page, r, c, r, c);
      if (!cuts.at.empty()) {
        // Closed at the page's edges, where the row goes on.
        PaintCell(p, rect.intersected(QRectF(rect.left(), 0, rect.width(), bandHeight)), *cell, rect, &cuts);
        continue;
      }
      QRectF textRect = rect;
      // Left-aligned text of one line runs on over empty neighbours.
      if (cell->value.type == CellValue::Type::Text && !cell->format.wrap && cell->format.hAlign != kAlignCenter &&
          cell->format.orientation != kOrientVertical) {
        const double need = QFontMetricsF(SheetFont(cell->format)).horizontalAdvance(cell->value.text) + 4;
        int last = c;
        while (textRect.width() < need && last + 1 <= page.c2) {
          const Cell* next = ws_.Find(r, last + 1);
          if ((next && !next->value.IsEmpty()) || ws_.MergeAt(r, last + 1)) break;
          ++last;
          textRect = CellRect(page, r, c, r, last);
        }
      }
      PaintCell(p, rect, *cell, textRect);
    }
  }
  for (const MergeArea* m : merges) {
    const Cell* tl = ws_.Find(m->r1, m->c1);
    if (!tl) continue;
    const QRectF rect = CellRect(page, m->r1, m->c1, m->r2, m->c2);
    p.save();
    p.setClipRect(area.adjusted(-1, -1, 1, 1));
    PaintCell(p, rect, *tl, rect);
    p.restore();
  }
  p.restore();
}

}  // namespace kb
