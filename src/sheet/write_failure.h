#pragma once
// Why a workbook was not written whole, in a sentence for the user: the
// system's error number names its own cause (a full disk, no file descriptors
// left, a folder removed during the write, a file-size limit), and only a
// failure nothing was told of is guessed at.
#include <QString>

namespace kb::sheet {

// Where the write was cut short.
enum class CutShort {
  StagedPart,  // a part staged in the temporary folder could not be made
  File,        // the file in the saved folder could not be made or written
  Unseen,      // the file reads back cut short, but no step saw an error
};

// err is the system's error number of the step that failed (0 when none is
// known); stagingFolder is the temporary folder, folder the one saved to.
QString NotWrittenWhole(CutShort where, int err, const QString& stagingFolder, const QString& folder);

}  // namespace kb::sheet
