#pragma once
// SheetPreview: the print preview of a workbook, the pages of each sheet in
// the workbook's order, A4 portrait at zoom 100 until the user chooses another
// page, whose size and orientation the pages are then cut for. Its toolbar
// prints (Qt's print dialog, PDF included) and, through "另存为" ("另存为..."
// shortened by the toolbar), writes the workbook as an .xlsx file.
#include <QPrintPreviewDialog>
#include <functional>
#include <vector>

#include "model/seams.h"
#include "printing/window/SaveDialog.h"
#include "printing/window/sheet_painter.h"
#include "sheet/workbook.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace kb {

class SheetPreview : public QPrintPreviewDialog {
  Q_OBJECT
 public:
  // Shows every sheet of wb. prompt reports a failed save or print; save asks
  // for the file name.
  SheetPreview(const sheet::Workbook& wb, Prompt& prompt, SaveDialog& save, QWidget* parent = nullptr);

  QAction* SaveAsAction() const { return saveAs_; }
  // Asks for a path and writes the workbook there; false after the failure
  // message, or when cancelled.
  bool SaveAs();
  // Cuts the pages for the printer's page and paints every one onto it; false
  // after the failure message when the printer cannot be painted on. A PDF
  // printed to a file replaces the file there only once it is made whole; a
  // failure keeps the old file and says why.
  bool PaintPages(QPrinter* printer);
  // Cuts the pages for `paper` (the sheets' own A4 portrait at first).
  void LayOut(const sheet::PaperGeometry& paper);
  int PageCount() const;
  // Paints page i of the whole workbook onto p, whose coordinates are 96-dpi
  // pixels from the paper's top-left corner.
  void PaintPage(QPainter& p, int i) const;

  // How the preview is shown; exec() unless a test replaces it.
  static std::function<void(SheetPreview&)>& ShowHook();

 private:
  bool PrintPdf(const QPrinter& printer);
  // Begins p on device and paints every page, `paper` being the page in the
  // device's pixels; the caller ends p. False after the failure message when
  // p cannot begin.
  bool Paint(QPainter& p, QPagedPaintDevice& device, const QRectF& paper) const;

  const sheet::Workbook& wb_;
  Prompt& prompt_;
  SaveDialog& save_;
  sheet::Worksheet empty_{QString()};
  sheet::PaperGeometry paper_;
  std::vector<SheetPainter> painters_;  // one a sheet; the empty sheet's for none
  QAction* saveAs_ = nullptr;
};

}  // namespace kb
