#pragma once
// The class view: the class and teacher grid on the class named by czStr
// ("Sba" followed by a class key). The grid's hover report goes on as SlotMove.
#include "mainwin/ViewControl.h"
#include "model/document.h"
#include "views/KBGrid.h"
#include "views/KBTS.h"

namespace kb {

class Resizer;

class BanKB final : public ViewControl {
  Q_OBJECT
 public:
  explicit BanKB(Document& d, QWidget* parent = nullptr);
  // The grid on FindBan(czStr without its prefix); an unknown key gives an
  // empty grid.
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
