#pragma once
// Column letters and cell addresses ("A1", "AZ12"), columns counted from 1.
#include <QString>

namespace kb::sheet {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// The letters of column n: "A" for 1, "Z" for 26, "AA" for 27, "ZZ" for 702,
// "AAA" for 703, up to "XFD" for kMaxColumns; "" outside 1..kMaxColumns.
QString ColName(int n);

// The column of letters such as "BH" (any length up to "XFD"); 0 when invalid.
int ColumnOf(const QString& letters);

// Parses "B12" into row 12 and column 2. False for anything else, or outside
// the sheet.
bool ParseCellAddress(const QString& address, int* row, int* col);

// The address of a cell: ColName(col) followed by row.
QString CellAddress(int row, int col);

}  // namespace kb::sheet
