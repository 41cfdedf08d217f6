#pragma once
// What putting back one side of a recorded cell writes, decided alike by the
// replay and by the count check that foresees it.
#include <QString>

#include "model/document.h"
#include "model/lookups.h"
#include "model/move_history.h"

namespace kb {

struct RestoredLesson {
  int km = kKmClear;  // the class subject, or negative when the cell is emptied
  QString tea;
  QString js;
};

// The lesson of item it's after-side when redo, else its before-side: the
// class subject of the recorded name ("" and a name the class no longer takes
// empty the cell); the subject's present teacher and room, or the ones the cell
// held alone while the school still has them. A lesson whose teacher a merged
// lesson holds at that slot cannot be placed there, so the cell is emptied.
RestoredLesson LessonToRestore(const Document& d, const RecItem& it, bool redo);

}  // namespace kb
