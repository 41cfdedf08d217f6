#pragma once
// What a class or teacher grid shows: its public variables, the slot-to-class
// map `KbBan` and the title. Widget-free.
#include <QString>
#include <vector>

#include "model/document.h"

namespace kb {

struct KbGridState {
  int tea = 0;      // the teacher shown; negative: the class view
  int ban = 0;      // the class shown in the class view
  int DispZou = 0;  // -1 every week side by side, 0 all weeks folded, k week k
  int DispLR = 0;   // 0 subject, 1 teacher, 2 classroom, 3 class, 4 preset
  int Bh = 0;       // row height, 0 = 360
  int Bw = 0;       // week column width, 0 = 800
  std::vector<int> KbBan;  // per slot: the class whose cell it shows, -1 none
  int SelBan = 0;          // class of the last pressed cell that showed a text
  QString Title;
  // tea or ban named an existing entry at the last ReSetAllKbThis; otherwise
  // the grid is empty and its settings and print buttons do nothing.
  bool Valid = false;

  bool IsClassView() const { return tea < 0; }
};

// Rebuilds KbBan and the title from tea and ban. An index outside its list
// gives an empty map and no title. A merged teacher slot shows the cell of the
// merged lesson's first class (-1 when no class has that key).
void ReSetAllKbThis(const Document& d, KbGridState& st);

}  // namespace kb
