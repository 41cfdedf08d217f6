#pragma once
// The time-cell grid: marks cells of a period-by-weekday grid and hands the
// result back as a requirement text. One class serves two dialogs: the
// requirement grid (mark "×") and the merged-lesson grid (the caller sets "√"
// and its own title after loading). Callers set TsString (and goORca), load,
// may set the title, show modally and read TsString back.
#include <QDialog>
#include <QString>

#include "editors/CellGrid.h"
#include "editors/ts_cells.h"
#include "model/document.h"

class QLabel;
class QMenu;
class QPushButton;

namespace kb {

class selectTs : public QDialog {
  Q_OBJECT
 public:
  explicit selectTs(Document& d, QWidget* parent = nullptr);

  // In: the text to edit; out: the edited text after 确定, unchanged otherwise.
  QString TsString;
  // The mark drawn in cells holding "1" ("" = "×"); emptied whenever the window closes.
  QString goORca;

  // Builds the grid from TsString and sets the default title.
  void Load();
  bool Loaded() const { return loaded_; }

  // 确定 and 取消.
  void Command1_Click();
  void Command2_Click();
  // The context menu's 允许 and 禁止.
  void Menu_R_Yes_Click();
  void Menu_R_No_Click();

  CellGrid* Grid() const { return grid_; }
  const TsCells& Cells() const { return cells_; }
  QMenu* Menu_R() const { return menu_; }
  QPushButton* Command1() const { return ok_; }
  QPushButton* Command2() const { return cancel_; }

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void WriteTsCell(int k);
  void Redraw(const std::vector<int>& changed);
  void OnReleased(const CellGrid::Click& c);

  Document& d_;
  TsCells cells_;
  bool loaded_ = false;
  CellGrid* grid_ = nullptr;
  QLabel* label2_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace kb
