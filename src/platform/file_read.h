#pragma once
// Opening a file the user named, for reading. Only a regular file (a link is
// followed to it) is opened: open() on a fifo waits for a writer that may
// never come, a device is no document, and a folder holds no bytes, so each
// is refused at once and never waited on.
#include <QFile>
#include <QString>

namespace kb {

enum class ReadOpen {
  Opened,               // the file is open for reading, at its start
  Missing,              // nothing at the path, or a link to nothing
  Folder,               // a folder
  NotRegular,           // a fifo, a device, a socket
  Denied,               // no permission to read it (or to reach it)
  NoDescriptors,        // this program has as many files open as it may (EMFILE)
  NoSystemDescriptors,  // the system has as many files open as it may (ENFILE)
  Failed,               // any other refusal of the system
};

// Opens the file at path into `file` (read-only) when it is a regular file.
// What stands at the path is checked before it is opened and what was opened
// is checked again, so a fifo put in its place meanwhile is refused as well.
ReadOpen OpenForReading(const QString& path, QFile& file);

// Whether there is no file to open at path: nothing there, or something that
// is no regular file. A path the user may not reach (a folder on the way they
// may not enter) is not answered as missing: opening it names the permission.
bool NoFileAt(const QString& path);

}  // namespace kb
