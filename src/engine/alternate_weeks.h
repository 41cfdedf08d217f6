#pragma once
// The alternate-week phase of the whole-school run: with a cycle of several
// weeks, a subject whose count of a kind is not a multiple of WeekNum has that
// remainder placed in single weeks, paired with other such subjects so that a
// weekly cell is filled in every week or not at all.
#include "model/document.h"
#include "model/seams.h"

namespace kb {

// Runs the phase for every class and lesson kind, yielding through sink after
// each small step. False when a yield asked to stop (what was placed stays).
bool PlaceAlternateWeeks(Document& d, RunSink& sink);

}  // namespace kb
