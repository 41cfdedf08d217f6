#pragma once
// The teacher view: the class and teacher grid on the teacher named by czStr
// ("Ste" followed by a teacher's name). The grid's hover report goes on as
// SlotMove.
#include "mainwin/ViewControl.h"
#include "model/document.h"
#include "views/KBGrid.h"
#include "views/KBTS.h"

namespace kb {

class Resizer;

class TeaKB final : public ViewControl {
  Q_OBJECT
 public:
  explicit TeaKB(Document& d, QWidget* parent = nullptr);
  // The grid on FindTea(czStr without its prefix); a name that is no
  // teacher's (the tree's Enter hands over any key) gives an empty teacher grid.
  void ReWrite() override;
  KBGrid* KBGrid1() const { return grid_; }
  KBTS* KBTS1() const { return panel_; }
  Resizer* Resizer1() const { return resizer_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  Document& d_;
  Resizer* resizer_;
  KBGrid* grid_;
  KBTS* panel_;
};

}  // namespace kb
