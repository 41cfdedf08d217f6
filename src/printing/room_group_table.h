#pragma once
// Classroom and group tables: a period-by-weekday table whose cells list every
// class that uses the room (or has the subject) then, one line per class.
#include <QString>

#include "model/document.h"
#include "printing/kb_data.h"
#include "sheet/worksheet.h"

namespace kb {

// Fills kbData for room or subject `name` (mode 0 classroom, -1 group);
// returns the rows (DayKs + 1). No cell keeps a line break at its end.
int MakeGpJsKb(const Document& d, KbData& kbData, const QString& name, int kblr, int mode);

// The last sheet column of the block (its texts start in column A).
int GpJsLastColumn(const Document& d);

// Formats the block whose header row is H and last row L.
void FormatGpJsTable(const Document& d, sheet::Worksheet& ws, int H, int L);

}  // namespace kb
