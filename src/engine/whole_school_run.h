#pragma once
// The automatic run of the whole school, headless: the run window wraps it,
// shows its captions and sets the cancel flag that Yield reports.
#include <QString>

#include "model/document.h"
#include "model/seams.h"

namespace kb {

struct TarvoResult {
  bool Stopped = false;  // a yield asked to stop; the report was not written
  int EmptyLessons = 0;  // weekly cells with a lesson preset left empty
  QString Report;        // the lessons left unplaced, or "排课完毕！"; empty when stopped
};

// Schedules every class in phases: clearing (when the option asks), fixed
// presets, alternate weeks, teacher blocks, first fit, day ordering, gap
// filling, chain exchanges, final ordering, then counts and reports. Captions
// go to sink.Log (logged) or sink.Show (shown only); after every small step it
// calls sink.Yield and returns at once when that asks to stop, keeping every
// lesson placed so far. The move history is closed (and emptied) for the run
// and reopened afterwards, so the run cannot be undone.
TarvoResult doTarvo(Document& d, RunSink& sink);

}  // namespace kb
