#pragma once
// A progress window of work that runs on the user-interface thread without
// yielding: nothing it shows reaches the screen unless it is painted at once.
#include <QWidget>

namespace kb {

// Centres w on owner (on the primary screen without one), shows it and returns
// once it is drawn on the screen. The window system maps a new window some time
// after show(), and a paint before that draws nothing; so this waits for the
// map, handling no user input meanwhile, for at most waitMs, then paints.
void ShowPaintedNow(QWidget& w, const QWidget* owner, int waitMs = 2000);

// Paints a shown w at once, a new progress text with it.
void PaintNow(QWidget& w);

}  // namespace kb
