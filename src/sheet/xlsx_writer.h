#pragma once
// Writes a workbook as an .xlsx file. Texts are written as string cells and
// never read as formulas or numbers; a line break becomes one "\n" in a
// wrapped cell (a CR is kept where the sheet says so), and a text that holds
// "_xHHHH_" reads back as written.
#include <QString>

#include "sheet/workbook.h"

namespace kb::sheet {

// Writes every sheet of wb, in tab order, to path: first to a temporary file
// beside it, then renamed over it, so a failed write leaves an existing file
// as it was. False, with *error set when given, on any failure (no sheet, a
// folder that cannot be written, a sheet name the format refuses).
bool WriteXlsx(const Workbook& wb, const QString& path, QString* error = nullptr);

// A text as the file stores it, unless its sheet keeps carriage returns:
// CRLF and a lone CR become LF.
QString FileText(const QString& text);

// The first cell, as "sheet!A1", that the file cannot hold as it is: one past
// the format's last row or column, or a text that takes more than a cell's
// 32767 characters once its line breaks and escapes are written (the writer
// cuts such a text, so two texts that differ only past the cut would read
// back as one). "" when every cell is written whole.
QString CellNotWrittenWhole(const Workbook& wb);

}  // namespace kb::sheet
