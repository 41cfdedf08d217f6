#pragma once
// FileOption: the small frameless progress window of the file operations. Saving
// shows it until the store has replied; opening sets its texts but runs unseen.
#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>

#include "model/document.h"

namespace kb {

class FileOption : public QWidget {
  Q_OBJECT

 public:
  // owner: the window it is centred on (the main window); may be null.
  explicit FileOption(QWidget* owner = nullptr);

  // Opens the timetable FileName: a name ending in ".XML" (any letter case) is
  // a document of the store, handed to OpenXML unchanged; any other name is the
  // path of a timetable kept in the old workbook form, read by its stored
  // values. A refused workbook shows its messages through d.prompt() and leaves
  // d as it was. Returns false only where OpenXML does (errorString() says why).
  bool OpenSystem(Document& d, const QString& FileName);

  // Opens document FileName from the store at d.BaseAddress into d. A refused
  // document shows its message ("这不是一个课表文件！" or "版本太高，不能打开。")
  // through d.prompt() and leaves d as it was. Returns false, d as it was, when
  // the store could not be asked (its address, no connection, no answer in
  // time, an HTTP error); the caller then shows "未知原因导致操作失败!" with
  // errorString() below it, the same cause line a failed save gives.
  bool OpenXML(Document& d, const QString& FileName);

  // Saves d to the store; the name is not part of the address. Same as CloseXML.
  bool SaveSystem(const Document& d, const QString& FileName);

  // Shows the window, builds the document and posts it under d.SchoolID.
  // Returns false when the save did not reach the store or the store refused
  // it, or the document was not sent: its saved form passes what the store
  // keeps, or memory ran out writing it (errorString() says why, in the
  // user's words); the caller shows
  // "未知原因导致操作失败!" with that line below it. The
  // window is gone again on every path.
  bool CloseXML(const Document& d, const QString& FileName);

  QString errorString() const { return error_; }

  // The text that bytes encode in code page 936 (see files/double_byte_text.h).
  static QString bytes2BSTR(const QByteArray& bytes);

  // Bounds on the store requests (tests shorten them).
  void setStoreTimeouts(int connectMs, int totalMs);

  // Called with the name after a successful open. It belongs to the main window
  // (KbMain.CheckMenuFile), which sets it; unset, nothing is called.
  std::function<void(const QString&)> CheckMenuFile;

  QLabel* Label1;  // the progress line
  QLabel* Label2;  // the application title

 private:
  void Unload();  // hide and return to the design texts

  QWidget* owner_;
  QString error_;
  int connectMs_ = 10000;
  int totalMs_ = 60000;
};

}  // namespace kb
