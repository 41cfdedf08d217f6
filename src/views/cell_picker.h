#pragma once
// The subject choice of a right click on a grid cell. The program hands the
// grids its pickers; a picker closed without a choice answers "not chosen",
// which the grid tells apart from every choice.
namespace kb {

struct CellChoice {
  bool chosen = false;  // a row was chosen (false: the picker was closed)
  int ban = -1;         // the class of the choice (-1: none, nothing to do)
  int km = -1;          // the KmCode chosen: a class subject, -1 "自动", -2 "清空"
};

class CellPicker {
 public:
  virtual ~CellPicker() = default;
  // The subject of cell njs of class ban, whose current KmCode is km.
  virtual CellChoice PickClassCell(int ban, int njs, int km) = 0;
  // A class and subject of teacher tea for slot njs.
  virtual CellChoice PickTeacherCell(int tea, int njs) = 0;
};

// Until the program sets its pickers every right click is cancelled.
class CancelledCellPicker final : public CellPicker {
 public:
  CellChoice PickClassCell(int, int, int) override { return {}; }
  CellChoice PickTeacherCell(int, int) override { return {}; }
};

}  // namespace kb
