#pragma once
// The lesson-kind grid 设置每一节课的性质: a painted grid of the periods by the
// seven weekdays, each cell naming its lesson kind; a click steps a cell, a row
// heading its row and a column heading its column to the next kind; 确定
// writes every week of the cycle.
#include <QDialog>

#include "model/document.h"
#include "settings/settings_kind_grid.h"

class QPushButton;

namespace kb {

class CellGrid;

class KeXZForm final : public QDialog {
  Q_OBJECT
 public:
  // Loads the grid from the document; shown modeless by the caller.
  KeXZForm(Document& d, QWidget* owner);

  const KindGrid& Grid() const { return grid_; }
  CellGrid* Picture1() const { return grid_view_; }

  void ComKbClick(int cell);
  void ComJsClick(int row);
  void ComXqClick(int day);
  void Command1Click();  // 确定

 private:
  void ShowCaptions();

  Document& d_;
  KindGrid grid_;
  CellGrid* grid_view_;
};

}  // namespace kb
