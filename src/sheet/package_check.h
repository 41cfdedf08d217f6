#pragma once
// Reading back a written .xlsx package before it replaces a file.
#include <QString>

namespace kb::sheet {

// True when the file at path is a zip archive whose every part reads back
// whole (its checksum agrees) and whose every XML part ends with the end of
// its root element, as a part cut short never does.
bool PackageIsWhole(const QString& path);

}  // namespace kb::sheet
