#pragma once
// What the class and the teacher view share: the class and teacher grid above
// the slot detail panel; the grid's hover report goes on as SlotMove, a
// clicked cell to the panel. Each view says which timetable the grid shows.
#include "model/document.h"
#include "views/GridPanelView.h"
#include "views/KBGrid.h"
#include "views/KBTS.h"

namespace kb {

class KBGridView : public GridPanelView {
  Q_OBJECT
 public:
  KBGrid* KBGrid1() const { return grid_; }
  KBTS* KBTS1() const { return panel_; }

 protected:
  // The designed heights of the grid and the panel, twips.
  KBGridView(Document& d, int gridTwips, int panelTwips, QWidget* parent);

  Document& d_;

 private:
  KBGrid* grid_;
  KBTS* panel_;
};

}  // namespace kb
