#pragma once
// Paints the pages of a worksheet as a spreadsheet prints them: the sheet's
// fonts (with a CJK font drawn for names this system has none of), alignment,
// stacked text, merged areas, borders, at the sheet's zoom on a paper with the
// default margins (A4 portrait unless told otherwise). A row taller than a
// page runs on over the next pages, each of its lines whole on one of them.
#include <QPageLayout>
#include <QPainter>
#include <map>
#include <vector>

#include "sheet/page_layout.h"
#include "sheet/worksheet.h"

namespace kb {

// The paper of a printer's page in its orientation, with the sheet's default
// margins or the page's own where they are wider.
sheet::PaperGeometry PaperOf(const QPageLayout& layout);

// The font a cell without a font name uses (the workbook's default).
inline const char* kDefaultSheetFont = "Calibri";

// Makes "黑体" and the default font draw with the installed CJK font. Once.
void InstallSheetFonts();

// The font a cell of `format` is drawn with, its size in 96-dpi pixels.
QFont SheetFont(const sheet::CellFormat& format);

class SheetPainter {
 public:
  explicit SheetPainter(const sheet::Worksheet& ws, const sheet::PaperGeometry& paper = {});

  int PageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<sheet::PageCut>& Pages() const { return pages_; }
  const sheet::PaperGeometry& Paper() const { return paper_; }
  // Paints page i onto p, whose coordinates are 96-dpi pixels from the paper's
  // top-left corner.
  void PaintPage(QPainter& p, int i) const;

 private:
  // Where pages cut a row, in the coordinates of the page being painted,
  // whose height is pageHeight.
  struct RowCuts {
    std::vector<double> at;
    double pageHeight = 0;
  };
  // Borders on `frame`, text laid out in textRect; `cuts` null when no page
  // cuts the cell's row.
  void PaintCell(QPainter& p, const QRectF& frame, const sheet::Cell& cell, const QRectF& textRect,
                 const RowCuts* cuts = nullptr) const;
  QRectF CellRect(const sheet::PageCut& page, int r1, int c1, int r2, int c2) const;

  const sheet::Worksheet& ws_;
  sheet::PaperGeometry paper_;
  sheet::SheetGrid grid_;
  std::vector<sheet::PageCut> pages_;
  // Row -> where pages cut it, in pixels from the sheet's top edge.
  std::map<int, std::vector<double>> rowCuts_;
};

}  // namespace kb
