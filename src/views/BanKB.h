#pragma once
// The class view: the class and teacher grid on the class named by czStr
// ("Sba" followed by a class key) above the slot detail panel.
#include "views/KBGridView.h"

namespace kb {

class BanKB final : public KBGridView {
  Q_OBJECT
 public:
  explicit BanKB(Document& d, QWidget* parent = nullptr) : KBGridView(d, 1215, 3435, parent) {}
  // The grid on FindBan(czStr without its prefix); an unknown key gives an
  // empty grid.
  void ReWrite() override;
};

}  // namespace kb
