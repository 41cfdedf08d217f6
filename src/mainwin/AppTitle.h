#pragma once
#include <QString>

namespace kb {

// The application title: the caption of every message box and the start of the
// main window's caption.
inline QString AppTitle() { return QStringLiteral("Velmo排课系统网络版"); }

// The program's version, shown by the About box as major.minor.revision.
struct AppVersion {
  static constexpr int Major = 3;
  static constexpr int Minor = 1;
  static constexpr int Revision = 0;
  static QString Text() { return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision); }
};

}  // namespace kb
