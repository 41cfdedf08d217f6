#pragma once
// What each cell of the class and teacher grid shows: captions per content
// mode, the fold of all weeks into one cell, tooltips, the count texts beside
// the lesson cards and the fore colours of a redraw. Widget-free.
#include <QString>

#include "label/label_face.h"
#include "model/document.h"
#include "views/grid_state.h"

namespace kb {

// The display name of class c: short names when ShortBanName is set, else the
// full ones; empty for an index outside the list.
QString GetBanName(const Document& d, int c);

// The first character of a text (a surrogate pair kept whole), "" for "".
QString FirstChar(const QString& s);

// The cell of class c at slot s, null when either lies outside the tables.
const BanSlot* CellOf(const Document& d, int c, int s);

// Whether the cells of class ci at slot si and class cj at slot sj agree in
// the field of content mode DispLR (0 subject, 1 teacher, 2 room, 3 owning
// class, 4 preset); two missing cells agree.
bool CellFieldsAgree(const Document& d, int DispLR, int ci, int si, int cj, int sj);

// The caption of the cell that shows slot s alone.
QString WeekText(const Document& d, const KbGridState& st, int s);

// The caption of period row p, weekday day with every week folded: "..." when
// two neighbouring weeks disagree in the mode's field, else week 0's text.
QString GetAllZouText(const Document& d, const KbGridState& st, int p, int day);

// The tooltip of the cell label with index s and the given caption: the
// caption, or for "..." every week's plain text joined by "/".
QString GetKbTip(const Document& d, const KbGridState& st, int s, const QString& caption);

// The count text beside lesson card i of class ban and its colour: what is
// left to place per lesson kind (black), or the required counts once nothing
// is left (grey).
struct CountText {
  QString Text;
  BgrColor Color = 0;
};
CountText KcListText(const Document& d, int ban, int i);

// The fore colour a redraw gives the cell of slot s with this caption: grey
// for "自动", blue in a slot of another lesson kind than the regular one, else
// black.
BgrColor CellForeColor(const Document& d, int s, const QString& caption);

}  // namespace kb
