#pragma once
// The file dialogs of the menu commands: a path to open and a path to save to,
// "" when cancelled. Tests script the paths through their own FileDialog.
#include <QPointer>
#include <memory>
#include <QString>
#include <QWidget>

class QFileDialog;

namespace kb {

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // An existing file; filters as Qt writes them ("课表数据文件 (*.xls *.xlsx);;所有文件 (*)").
  virtual QString OpenPath(const QString& caption, const QString& filters) = 0;
  // A file to write; `suffix` is appended when the name has none.
  virtual QString SavePath(const QString& caption, const QString& filters, const QString& suffix) = 0;
};

// Qt's dialogs, starting in the home folder.
class QtFileDialog final : public FileDialog {
 public:
  // The dialog OpenPath (save false) or SavePath (save true) runs, built but
  // not run (for inspection).
  static std::unique_ptr<QFileDialog> MakeDialog(QWidget* owner, const QString& caption, const QString& filters,
                                                 bool save);

  explicit QtFileDialog(QWidget* owner = nullptr) : owner_(owner) {}
  QString OpenPath(const QString& caption, const QString& filters) override;
  QString SavePath(const QString& caption, const QString& filters, const QString& suffix) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace kb
