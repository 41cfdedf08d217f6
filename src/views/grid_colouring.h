#pragma once
// The colouring of a press on the class and teacher grid: every cell by
// whether its lesson may be exchanged with the pressed one, or (for a lesson
// card) whether the card's subject may stand there; and the teacher grid's
// preview of the selected class's lesson in a free slot. Widget-free.
#include "model/document.h"
#include "views/kb_grid_model.h"

namespace kb {

// The labels a press tests: in the all-weeks mode those of week 0, otherwise
// every slot of the cycle, hidden weeks included.
std::vector<int> TestedCells(const Document& d, const KbGridState& st);

// Colours every tested cell against the pressed cell s: selected, same text,
// exchange allowed (code 0) or displacing (code 30); previews where allowed.
void ShowChange(Document& d, KbGridModel& m, int s);

// In the teacher grid, a free cell c shows the lesson class SelBan has there
// (short class name and first character, in the preview colour).
void ShowPreview(const Document& d, KbGridModel& m, int c);

// Colours every tested cell for lesson card i: same subject, placement allowed
// (code 0) or displacing (code 30), with previews where allowed.
void ShowPut(Document& d, KbGridModel& m, int i);

}  // namespace kb
