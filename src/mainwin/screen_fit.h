#pragma once
// Dialogs of a fixed size on a screen smaller than they are (a high scale
// factor on a small screen): the dialog is shown within the screen's free
// area, its contents scrolling and its row of buttons kept in view. At
// ordinary sizes nothing changes.
#include <QMargins>
#include <QRect>
#include <Qt>

class QDialog;
class QKeyEvent;

namespace kb {

// Fits `dlg` into `available` (screen coordinates, the window frame included)
// when its size does not fit: everything but the last row of its top-level
// vertical layout (the buttons) moves into a scroll area; a dialog without
// such a layout scrolls whole. The dialog then shrinks to fit and is placed
// inside the area. Returns false, changing nothing, when the dialog fits.
bool FitToScreen(QDialog& dlg, const QRect& available);
// Each time dlg is shown, when its contents are laid out: the same for the
// free area of its owner's screen (its own without an owner), whatever screen
// it stood on before. It opens where it would have (where it placed itself,
// else over its owner) when that keeps its frame on that screen, else it is
// moved in only as far as keeps the frame inside; without an owner, a dialog
// that fits is left as it is. Until the window system frames it, its frame is
// taken for its owner's; a dialog that must shrink beside a maximised or
// full-screen owner allows for the larger of that and a guess. A frame drawn
// larger that leaves the screen is taken in once it is known. Shown again
// with room for it, a dialog shrunk before opens at its own size.
void FitOnShow(QDialog& dlg);

// The frame a dialog is taken to have when it shrinks to fit: its own once the
// window system has drawn it (own), else its owner's (windows of one program
// are framed alike), else `guess`. A maximised or full-screen owner may lack
// the borders and the title bar a dialog has: each side is then the larger of
// the owner's and the guess.
QMargins EstimatedFrame(const QMargins& own, const QMargins& owner, Qt::WindowStates ownerState,
                        const QMargins& guess);

// A fitted dialog's contents scrolled back to their top left corner, as a new
// page of them opens; nothing for a dialog that was not fitted.
void ScrollToStart(QDialog& dlg);

// Return or Enter on a focused button of `dlg` presses it (the buttons take no
// default, so a key in a box still presses none). True when one was pressed.
bool PressFocusedButton(QDialog& dlg, const QKeyEvent& key);

}  // namespace kb
