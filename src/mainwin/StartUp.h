#pragma once
// The start sequence of the program, after the window exists and the
// installation settings are read.
#include "model/document.h"

namespace kb {

class KbMain;

// Resets d and fills it with the template school, computes the default limits
// when never computed, shows the main window with 另存为 hidden, tells the user
// settingsWarning (what is wrong with the settings file) when there is one, then
// opens the school's document (KbFileName) from the store, or starts the
// new-timetable wizard when there is none to open.
void StartUp(Document& d, KbMain& win, const QString& settingsWarning = QString());

}  // namespace kb
