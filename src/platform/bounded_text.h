#pragma once
// Texts from a document or the settings file may be of any length; a window
// shows them bounded. A window title is sent to the window system whole, and
// one of megabytes ends the connection (and the program) under X11.
#include <QString>

namespace kb {

// How many characters of one name a caption or label shows at most.
inline constexpr qsizetype kShownNameChars = 120;
// How many characters a one-line label of names (a grid's title, a reason) shows at most.
inline constexpr qsizetype kShownLabelChars = 4 * kShownNameChars;

// text when it has at most `limit` characters; otherwise its beginning and end
// around "…", `limit` characters in all, never splitting a surrogate pair.
QString BoundedText(const QString& text, qsizetype limit = kShownNameChars);

}  // namespace kb
