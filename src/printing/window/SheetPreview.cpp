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
  // The exported settings are several sheets, all of them saved: show them all.
  painters_.reserve(static_cast<size_t>(std::max(1, wb.Count())));
  for (int i = 0; i < wb.Count(); ++i) painters_.emplace_back(wb.At(i));
  if (painters_.empty()) painters_.emplace_back(empty_);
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

int SheetPreview::PageCount() const {
  int n = 0;
  for (const SheetPainter& painter : painters_) n += painter.PageCount();
  return n;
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
  if (PrintsPdfToFile(printer)) return PrintPdf(*printer);
  QPainter p;
  if (!p.begin(printer)) {
    prompt_.Message(MsgPrintFailure());
    return false;
  }
  Paint(p, *printer, printer->paperRect(QPrinter::DevicePixel));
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
    pdf.setPageLayout(printer.pageLayout());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    QPainter p;
    if (!p.begin(&pdf)) {
      prompt_.Message(MsgPrintFailure());
      return false;
    }
    Paint(p, pdf, pdf.pageLayout().fullRectPixels(pdf.resolution()));
    if (!p.end()) {
      prompt_.Message(MsgPrintFailure());
      return false;
    }
  }
  ReplacingFile out(printer.outputFileName());
  if (!out.Open() || !out.Write(bytes.data()) || !out.Commit()) {
    prompt_.Message(MsgPrintFailure(out.errorString()));
    return false;
  }
  return true;
}

void SheetPreview::Paint(QPainter& p, QPagedPaintDevice& device, const QRectF& paper) const {
  const double scale = paper.width() / sheet::PaperGeometry().width;
  bool first = true;
  for (const SheetPainter& painter : painters_)
    for (int i = 0; i < painter.PageCount(); ++i) {
      if (!first) device.newPage();
      first = false;
      p.save();
      p.scale(scale, scale);
      painter.PaintPage(p, i);
      p.restore();
    }
}

}  // namespace kb
