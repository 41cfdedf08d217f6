#include "printing/window/SheetPreview.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QToolBar>
#include <algorithm>

#include "mainwin/screen_fit.h"
#include "platform/file_replace.h"
#include "printing/print_messages.h"
#include "sheet/xlsx_writer.h"

namespace kb {

std::function<void(SheetPreview&)>& SheetPreview::ShowHook() {
  static std::function<void(SheetPreview&)> hook = [](SheetPreview& p) { p.exec(); };
  return hook;
}

SheetPreview::SheetPreview(const sheet::Workbook& wb, Prompt& prompt, SaveDialog& save, QWidget* parent)
    : QPrintPreviewDialog(parent), wb_(wb), prompt_(prompt), save_(save) {
  LayOut(paper_);
  setObjectName(QStringLiteral("SheetPreview"));
  setWindowTitle(QStringLiteral("打印预览"));
  printer()->setFullPage(true);
  printer()->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PaintPages(p); });
  if (auto* bar = findChild<QToolBar*>()) {
    bar->addSeparator();
    saveAs_ = bar->addAction(QStringLiteral("另存为..."));
    saveAs_->setObjectName(QStringLiteral("SaveAs"));
    connect(saveAs_, &QAction::triggered, this, [this] { SaveAs(); });
  }
  resize(900, 700);
  // On a small screen (or a large scale factor) it opens smaller, within the
  // screen's free area; the pages scroll in the preview as they always do.
  FitOnShow(*this);
}

bool SheetPreview::SaveAs() {
  const QString path = save_.SavePath(this);
  if (path.isEmpty()) return false;
  QString error;
  if (!sheet::WriteXlsx(wb_, path, &error)) {
    prompt_.Message(MsgPrintFailure(error));
    return false;
  }
  return true;
}

void SheetPreview::LayOut(const sheet::PaperGeometry& paper) {
  if (!painters_.empty() && paper == paper_) return;
  paper_ = paper;
  painters_.clear();
  // The exported settings are several sheets, all of them saved: show them all.
  painters_.reserve(static_cast<size_t>(std::max(1, wb_.Count())));
  for (int i = 0; i < wb_.Count(); ++i) painters_.emplace_back(wb_.At(i), paper_);
  if (painters_.empty()) painters_.emplace_back(empty_, paper_);
}

int SheetPreview::PageCount() const {
  int n = 0;
  for (const SheetPainter& painter : painters_) n += painter.PageCount();
  return n;
}

void SheetPreview::PaintPage(QPainter& p, int i) const {
  for (const SheetPainter& painter : painters_) {
    if (i < painter.PageCount()) {
      painter.PaintPage(p, i);
      return;
    }
    i -= painter.PageCount();
  }
}

namespace {

// A real PDF print to a file, not the preview's drawing of its pages, which
// is handed the same printer.
bool PrintsPdfToFile(QPrinter* printer) {
  return printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty() &&
         printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Pdf;
}

}  // namespace

bool SheetPreview::PaintPages(QPrinter* printer) {
  // The preview's page setup and the print dialog may have chosen another
  // paper or orientation since the last cut.
  LayOut(PaperOf(printer->pageLayout()));
  // Each page layout the page setup or the print dialog hands the printer puts
  // it back to painting inside its margins; the pages are cut for those
  // margins already, so they are painted from the paper's corner.
  printer->setFullPage(true);
  if (PrintsPdfToFile(printer)) return PrintPdf(*printer);
  QPainter p;
  if (!Paint(p, *printer, printer->paperRect(QPrinter::DevicePixel))) return false;
  return p.end();
}

// Qt would open the file itself and empty it before the first page: the PDF
// is made in memory and put in place of the old file only once whole.
bool SheetPreview::PrintPdf(const QPrinter& printer) {
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&bytes);
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setResolution(printer.resolution());
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    pdf.setPageLayout(layout);
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    QPainter p;
    if (!Paint(p, pdf, pdf.pageLayout().fullRectPixels(pdf.resolution()))) return false;
    if (!p.end()) {
      prompt_.Message(MsgPrintFailure());
      return false;
    }
  }
  bool written = false;
  QString failure;
  {
    // Its temporary file is gone before the message is up.
    ReplacingFile out(printer.outputFileName());
    written = out.Open() && out.Write(bytes.data()) && out.Commit();
    if (!written) failure = out.errorString();
  }
  if (written) return true;
  prompt_.Message(MsgPrintFailure(failure));
  return false;
}

bool SheetPreview::Paint(QPainter& p, QPagedPaintDevice& device, const QRectF& paper) const {
  if (!p.begin(&device)) {
    prompt_.Message(MsgPrintFailure());
    return false;
  }
  const double scale = paper.width() / paper_.width;
  const int pages = PageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) device.newPage();
    p.save();
    p.scale(scale, scale);
    PaintPage(p, i);
    p.restore();
  }
  return true;
}

}  // namespace kb
