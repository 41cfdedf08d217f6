#pragma once
// The assignment text the teacher sheet and the assignment chooser exchange:
// entries joined by ",", each six fields joined by "|" (flag, class index,
// entry index, grade name, selected, teacher). Nothing is escaped, so the
// writer blanks "," and "|" in the two display-only text fields.
#include <QString>
#include <vector>

namespace kb {

struct SzRec {
  int Flag = 0;
  int Ban = 0;
  int Km = 0;
  QString Lj;
  bool Sel = false;
  QString Tea;
  int Row = -1;  // position on the visible tab, -1 when not shown
};

// The entries of an assignment text; an empty part gives an empty entry.
std::vector<SzRec> StrtoSZ(const QString& text);

// The entries as an assignment text, the selected field written "True"/"False".
QString SZtoStr(const std::vector<SzRec>& recs);

// A display-only field made safe for the text: "," and "|" become blanks.
QString SzField(const QString& text);

}  // namespace kb
