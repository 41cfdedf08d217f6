#pragma once
// The teacher requirement grid "不能上课的特殊安排": every cell allowed,
// forbidden or naming a teacher not to teach at the same time. Every click on
// a cell or a heading pops up 允许/禁止/互斥教师 for that cell, row or column.
// The caller sets TsString, shows it modally and reads TsString back.
#include <QDialog>
#include <QString>

#include "editors/CellGrid.h"
#include "editors/tea_ts_cells.h"

class QLabel;
class QMenu;

namespace kb {

class Editors;

class SelectTsTea : public QDialog {
  Q_OBJECT
 public:
  explicit SelectTsTea(Editors& ed, QWidget* parent = nullptr);

  QString TsString;

  // Builds the grid from TsString (run when the window shows).
  void Load();
  // A click on the grid: designates the targets; true when the menu should pop up.
  bool Designate(const CellGrid::Hit& hit);
  void Menu_R_Yes_Click();  // 允许
  void Menu_R_No_Click();   // 禁止
  void Menu_R_Tea_Click();  // 互斥教师: the teacher picker, one teacher
  void Command3_Click();    // 确定
  void Command2_Click();    // 取消
  // The pointer over cell k (-1: none).
  void Hover(int k);

  const TeaTsCells& Cells() const { return cells_; }
  CellGrid* Grid() const { return grid_; }
  QLabel* Label1() const { return label1_; }
  QMenu* Menu_R() const { return menu_; }

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void AfterChoice();
  void WriteCell(int k);

  Editors& ed_;
  TeaTsCells cells_;
  bool loaded_ = false;
  CellGrid* grid_ = nullptr;
  QLabel* label1_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace kb
