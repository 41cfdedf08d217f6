#pragma once
#include <QCoreApplication>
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

// Names the process with the title. No display name is registered: the window
// system would append it to every caption, the main window's and the run
// window's included.
inline void SetApplicationTitle() {
  QCoreApplication::setApplicationName(AppTitle());
  QCoreApplication::setApplicationVersion(AppVersion::Text());
}

}  // namespace kb
