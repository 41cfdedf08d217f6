#pragma once
#include <QString>

namespace kb {

// The application title: the caption of every message box and the start of the
// main window's caption.
inline QString AppTitle() { return QStringLiteral("Velmo排课系统网络版"); }

}  // namespace kb
