#pragma once
// Loading the system settings dialog's pages from the document, and writing
// them back in their fixed order.
#include <functional>

#include "model/document.h"
#include "platform/trim.h"
#include "settings/settings_state.h"

namespace kb {

// Fills every page from the document: the preset buffer first, then the period
// rows, the limits, the options, the print options (the default written into
// the document when there were none), the weeks, the name and the kinds.
SystemSetState LoadSettings(Document& d);

// The refusal of the kinds text (kinds joined by "," or "，"), "" when none: a
// character the saved document cannot carry anywhere in it; then a kind that
// is blank (a doubled or trailing ",") or holds "|", which could not be read
// back from a saved document or an exported settings workbook, or that repeats
// an earlier kind's name (compared exactly, as kinds are found by name). A text not
// beginning with "正课" is left to the apply's own refusal.
QString KindsRefusal(QString kinds);

// Writes the pages into the document. An empty timetable name (after trimming)
// is refused first, as the wizard refuses it: the message, nothing written and
// false, so the dialog stays open with the user's edits; so is a name holding
// a character the saved document cannot carry, a kinds text
// that KindsRefusal refuses, and then a preset the user chose naming a subject
// deleted meanwhile. Otherwise true, after writing in this order: the kinds (a text not
// beginning with "正课" is refused and ends the apply with nothing written), the
// periods, the presets and school days, the teacher limits, the options, the
// print options, the name (then `showCaption` runs, so the main window's
// caption follows), and last the weeks, which ask their own question. A weeks
// text that is no whole number 1..4 is refused with a message. After a change
// of the weeks the preset buffer is rebuilt for the new cycle, so a later apply
// from the same pages reads it right.
bool ApplySettings(Document& d, SystemSetState& s, const std::function<void()>& showCaption = {});

}  // namespace kb
