#pragma once
// What the cell pickers list and say, without their windows: the rows with
// their pictures and codes, the row chosen on opening, and the verdict, teacher
// and remaining count shown while the pointer rests on a row.
#include <QString>
#include <vector>

#include "model/document.h"

namespace kb {

// The pictures of a picker row.
enum PickImage : int { kPickAllowed = 1, kPickClear = 2, kPickAuto = 3, kPickRefused = 4 };

// One row of a picker's list. Row 0 is "清空", row 1 "自动", then the subjects.
struct PickRow {
  QString Caption;
  int Image = kPickAllowed;
  int Ban = -1;  // the class of a subject row
  int Km = -1;   // KmCode: -2 清空, -1 自动, else the class-subject index
  bool operator==(const PickRow&) const = default;
};

// The texts shown for a hovered row.
struct PickHover {
  QString Label1;
  bool Red = false;
  QString Panel2;
  QString Panel3;
};

// The list of a class cell: 清空, 自动 and every named subject of class ban,
// each marked by the placement check in slot js. Selected is the row of code km
// (-1 for none); Label1 names km while it names a subject of the class.
struct KmChoices {
  std::vector<PickRow> Rows;
  int Selected = -1;
  QString Label1;
  QString Panel1;  // class key and the slot's lesson kind
};
KmChoices FillKmChoices(Document& d, int ban, int js, int km);

// Hovering row `row` of a class cell's list; the check leaves its reason in
// d.ReasonStr.
PickHover HoverKmChoice(Document& d, const KmChoices& c, int js, int row);

// The list of a teacher cell: 清空, 自动 and every (class, subject) pair taught
// by teacher tea, by class and then subject order. Selected is the row of the
// pair (ban, km), -1 for none.
struct PairChoices {
  std::vector<PickRow> Rows;
  int Selected = -1;
  QString Panel1;  // the slot's lesson kind
};
PairChoices FillPairChoices(Document& d, int tea, int js, int ban, int km);

// Hovering row `row` of a teacher cell's list: the pair rows are checked;
// 清空 and 自动 show the reason of the last check made anywhere.
PickHover HoverPairChoice(Document& d, const PairChoices& c, int js, int row);

// The name of the lesson kind of slot js, "" outside the slots.
QString SlotKindName(const Document& d, int js);

}  // namespace kb
