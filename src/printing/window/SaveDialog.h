#pragma once
// Where the preview's "另存为..." asks for a file name; tests script it.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kb {

class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // The path chosen for an .xlsx file, "" when cancelled.
  virtual QString SavePath(QWidget* owner) = 0;
};

// Qt's save dialog, filter "*.xlsx"; ".xlsx" is appended when the name has
// no suffix.
class QtSaveDialog final : public SaveDialog {
 public:
  QString SavePath(QWidget* owner) override;
};

}  // namespace kb
