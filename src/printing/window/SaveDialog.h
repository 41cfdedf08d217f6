#pragma once
// Where the preview's "另存为..." asks for a file name; tests script it.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QFileDialog;

namespace kb {

class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // The path chosen for an .xlsx file, "" when cancelled.
  virtual QString SavePath(QWidget* owner) = 0;
};

// Qt's save dialog, filter "*.xlsx"; ".xlsx" is added to a name without a
// suffix before the dialog asks whether to replace an existing file.
class QtSaveDialog final : public SaveDialog {
 public:
  // The dialog SavePath runs, built but not run (for tests).
  static std::unique_ptr<QFileDialog> MakeDialog(QWidget* owner);
  QString SavePath(QWidget* owner) override;
};

}  // namespace kb
