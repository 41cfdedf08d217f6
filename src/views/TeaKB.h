#pragma once
// The teacher view: the class and teacher grid on the teacher named by czStr
// ("Ste" followed by a teacher's name) above the slot detail panel.
#include "views/KBGridView.h"

namespace kb {

class TeaKB final : public KBGridView {
  Q_OBJECT
 public:
  explicit TeaKB(Document& d, QWidget* parent = nullptr) : KBGridView(d, 975, 2955, parent) {}
  // The grid on FindTea(czStr without its prefix); a name that is no
  // teacher's (the tree's Enter hands over any key) gives an empty teacher grid.
  void ReWrite() override;
};

}  // namespace kb
