/*
 * A frameless tool window that shows progress while a document is opened from or saved to the
 * store, or read from a legacy workbook. OpenXML, OpenSystem and CloseXML each hold an
 * UnloadGuard, so the window is hidden and its design title and progress text are restored however
 * they return. Store work builds a StoreClient from the document's base address with the timeouts
 * given to setStoreTimeouts. error_ keeps the detail of the last failure and is cleared at the
 * start of each operation.
 */
#include "files/window/FileOption.h"

#include <QCoreApplication>

#include "files/double_byte_text.h"
#include "files/legacy_workbook.h"
#include "files/open_document.h"
#include "files/save_document.h"
#include "files/store_client.h"
#include "platform/twips.h"
#include "progress/paint_now.h"

namespace kb {

namespace {
const QString kDesignTitle = QStringLiteral("保存、打开系统");
const QString kDesignProgress = QStringLiteral("请稍候....");

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

QString Sheet(const char* fg) {
  return QStringLiteral("QLabel { color: %1; background-color: rgb(48, 48, 136); }").arg(QLatin1String(fg));
}

// Unloads the window however the operation ends.
class UnloadGuard {
 public:
  explicit UnloadGuard(std::function<void()> f) : f_(std::move(f)) {}
  // The destructor runs the callback on every return path; copying is deleted so that it runs only
  // once.
  ~UnloadGuard() { f_(); }
  UnloadGuard(const UnloadGuard&) = delete;
  UnloadGuard& operator=(const UnloadGuard&) = delete;

 private:
  std::function<void()> f_;
};
}  // namespace

FileOption::FileOption(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), owner_(owner) {
  // The sizes and label positions are given in twips and converted to pixels.
  setFixedSize(TwipsToPx(6780), TwipsToPx(2775));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0, 255, 255));
  setPalette(pal);
  setAutoFillBackground(true);

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(TwipsRect(0, 2520, 2535, 255));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setStyleSheet(Sheet("rgb(192, 192, 255)"));
  Label2->setText(QCoreApplication::applicationName());

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(TwipsRect(2520, 2520, 4335, 255));
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label1->setStyleSheet(Sheet("white"));

  // The window starts hidden, with the design title and the waiting text already in place.
  Unload();
}

void FileOption::setStoreTimeouts(int connectMs, int totalMs) {
  connectMs_ = connectMs;
  totalMs_ = totalMs;
}

void FileOption::Unload() {
  hide();
  setWindowTitle(kDesignTitle);
  Label1->setText(kDesignProgress);
}

bool FileOption::OpenXML(Document& d, const QString& FileName) {
  UnloadGuard guard([this] { Unload(); });
  error_.clear();
  setWindowTitle(QStringLiteral("正在打开课表文件，请稍侯..."));
  StoreClient store(d.BaseAddress);
  store.setTimeouts(connectMs_, totalMs_);
  QString detail;
  const OpenResult r = OpenDocument(d, FileName, store, &detail);
  switch (r) {
    case OpenResult::Opened:
      Label1->setText(QStringLiteral("打开完毕！"));
      // CheckMenuFile may be unset, and it is called only after a successful open.
      if (CheckMenuFile) CheckMenuFile(FileName);
      return true;
    // These results count as handled: the user sees the message and true is returned, so false
    // means only Failed; error_ still keeps the detail.
    case OpenResult::NotTimetable:
    case OpenResult::VersionTooHigh:
    case OpenResult::TooLarge:
      error_ = detail;
      d.prompt().Message(OpenResultMessage(r));
      return true;
    case OpenResult::Failed:
      break;
  }
  error_ = detail;
  return false;
}

bool FileOption::OpenSystem(Document& d, const QString& FileName) {
  // A name ending in ".xml", in any letter case, is opened from the store; any other name is read
  // as a legacy workbook.
  if (FileName.right(4).toUpper() == QLatin1String(".XML")) return OpenXML(d, FileName);
  UnloadGuard guard([this] { Unload(); });
  error_.clear();
  setWindowTitle(QStringLiteral("正在打开课表文件，请稍侯..."));
  // The repaint puts the title on screen before the read blocks the thread.
  repaint();
  const auto progress = [this](const QString& text) {
    Label1->setText(text);
    // The label is repainted at once because the event loop does not run while the workbook is
    // being read.
    Label1->repaint();
  };
  QString detail;
  const LegacyOpenResult r = OpenLegacyWorkbook(d, FileName, progress, &detail);
  if (r == LegacyOpenResult::Opened) {
    if (CheckMenuFile) CheckMenuFile(FileName);
    return true;
  }
  error_ = detail;
  for (const QString& message : LegacyOpenMessages(r, detail)) d.prompt().Message(message);
  // Even a failed read returns true, once each message has been shown to the user.
  return true;
}

QString FileOption::bytes2BSTR(const QByteArray& bytes) { return kb::bytes2BSTR(bytes); }

bool FileOption::SaveSystem(const Document& d, const QString& FileName) { return CloseXML(d, FileName); }

bool FileOption::CloseXML(const Document& d, const QString& FileName) {
  Q_UNUSED(FileName);  // the store files the document under the school identifier
  UnloadGuard guard([this] { Unload(); });
  error_.clear();
  setWindowTitle(QStringLiteral("正在保存课表文件，请稍侯..."));
  // On the screen before the thread blocks in the request, from every caller.
  ShowPaintedNow(*this, owner_);
  StoreClient store(d.BaseAddress);
  store.setTimeouts(connectMs_, totalMs_);
  // SaveDocument writes its failure straight into error_.
  if (!SaveDocument(d, store, &error_)) return false;
  Label1->setText(QStringLiteral("保存完毕！"));
  return true;
}

}  // namespace kb
