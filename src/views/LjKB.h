#pragma once
// The grade view: the grade and whole-school grid on the grade named by czStr
// ("Mlj" followed by a grade name; "" or an unknown name: the whole school),
// above the slot detail panel. The grid's hover report goes on as SlotMove, a
// clicked cell to the panel.
#include "model/document.h"
#include "views/GridPanelView.h"
#include "views/KBTS.h"
#include "views/LjKBGrid.h"

namespace kb {

class LjKB final : public GridPanelView {
  Q_OBJECT
 public:
  explicit LjKB(Document& d, QWidget* parent = nullptr);
  // The grid on the grade of czStr, back at its first column, modes kept.
  void ReWrite() override;
  LjKBGrid* LjKBGrid1() const { return grid_; }
  KBTS* KBTS1() const { return panel_; }

 private:
  Document& d_;
  LjKBGrid* grid_;
  KBTS* panel_;
};

}  // namespace kb
