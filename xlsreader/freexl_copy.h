#pragma once
// The workbook as freexl is given it: a copy whose stream holds no text of a
// cell. Every text is taken from the stream by our own walk (stored_results.h),
// and freexl cannot be trusted with one: it misreads a shared string split
// inside a character or carried over more than one record, can crash on a long
// one, and gives up on a text it cannot convert without saying which. What it
// is still asked for is numbers, and which of them its formats make dates.
#include <gsf/gsf-fwd.h>

#include <cstdint>
#include <string>
#include <vector>

// The workbook stream `stream` with the cells' texts, the shared strings and
// the formulas' text results left out, the sheets' names made "x"s, and in an
// Excel 95 workbook the code page made 1252 with the number formats' other
// bytes made spaces (what freexl converts then always converts), and the
// number formats' codes without literal texts (format_literals.h), an Excel
// 95 one laid out so that freexl reads it whole and no further. Only the
// worksheets are kept, in their order, without the charts inside them, their
// formulas and their logical, error and blank cells; their numbers are packed
// into a table kPackedColumns wide, row by row, each sheet with a DIMENSION
// record of that table, so freexl's memory follows the numbers a sheet holds,
// not how far they reach. `places` gets, for each worksheet freexl lists in
// its order, the true place of the number at each place of the table
// (number k at row k / kPackedColumns, column k % kPackedColumns), with the
// number as its record holds it and whether its format makes it a duration
// (freexl gives a date or a time as its text alone, and a duration as a time
// of day or a number). The sheets' offsets follow the records that moved.
// False when the stream cannot be walked record by record to a sheet's start,
// or a sheet holds more numbers than the table can.
struct CellPlace {
  uint32_t row;
  uint16_t col;
  bool elapsed = false;
  double number = 0;
};
inline constexpr size_t kPackedColumns = 256;
bool CopyForFreexl(GsfInput* stream, std::vector<uint8_t>* out, std::vector<std::vector<CellPlace>>* places);

// Writes a compound file holding `stream` as `name` to an anonymous file in
// memory and returns a path that opens it (the file lives as long as this
// process), or empty on failure. Such a file is held to the process's
// file-size limit (RLIMIT_FSIZE) like any other: *pastSizeLimit (optional)
// tells a failure at that limit.
std::string WriteCompoundFile(const std::vector<uint8_t>& stream, const char* name, bool* pastSizeLimit = nullptr);
