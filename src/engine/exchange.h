#pragma once
// Exchanging the lessons of two cells of one class: the exchange itself, its
// check in both directions, and the user's exchange with its question.
#include "model/document.h"

namespace kb {

// Exchanges the subjects of slots njs1 and njs2 of class ban through SetKe
// (njs1 first, each placement recorded). Does nothing for a slot or class out
// of range. Always 0.
int SwapKe(Document& d, int ban, int njs1, int njs2);

// SwapKe on every week of two weekly cells given by their week-0 slots. Always 0.
int SwapKeAllZou(Document& d, int ban, int njs1, int njs2);

// Whether the two cells can exchange cleanly: 0 yes; 1 a class out of range or
// a fixed preset; 6 equal subjects; 199 both directions refused or a double
// lesson's half would lose its partner; otherwise the refusing direction's
// placement code. Writes only ReasonStr, which explains a refusal by the
// refusing direction.
int CheckSwapKe(Document& d, int ban, int njs1, int njs2, int skipCode, int level);

// CheckSwapKe in every week of two weekly cells: the common code, or 200 when
// the weeks disagree. 0 when WeekNum is below 1.
int CheckSwapAllZou(Document& d, int ban, int njs1, int njs2, int skipCode, int level);

// The user's exchange of the lesson dragged from njs2 onto njs1. DispZou 0
// exchanges whole weekly cells by chain exchange and reports the changes;
// otherwise the two single slots are exchanged. A refused check asks first; a
// merged lesson in either cell is never exchanged and the user is told why.
void DoSwapKe(Document& d, int DispZou, int ban, int njs1, int njs2);

}  // namespace kb
