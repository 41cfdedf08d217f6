#pragma once
// The values freexl does not hand on, or does not check: a formula cell's
// result as the workbook stored it, a logical value, the sheets' names and
// every cell's text (freexl reads 8-bit texts in a UTF-16 code page as UTF-16,
// misreads a shared string split inside a character or carried over more than
// one record, and refuses a text it cannot convert without saying where). They
// are read here from the workbook stream of the compound file (through
// libgsf); formulas are never evaluated.
#include <gsf/gsf-fwd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gsf_ref.h"

struct StoredCell {
  // FormulaError: a formula's result is an error value; ErrorValue: the cell
  // holds an error value with no formula; NoResult: a formula whose result was
  // not stored (or not found); UndecodableResult: a formula's text result that
  // cannot be decoded (a code page that cannot be read, a lone surrogate, a
  // character split between records); UndecodableText: a cell's text that
  // cannot be decoded likewise (an Excel 95 one its workbook's code page does
  // not decode; a shared string, or one after it in the table, split inside a
  // character).
  enum class Kind : uint8_t {
    Number,
    Text,
    Flag,
    FormulaError,
    ErrorValue,
    NoResult,
    UndecodableResult,
    UndecodableText
  };
  uint32_t row = 0;  // from 0
  uint16_t col = 0;
  Kind kind = Kind::NoResult;
  bool flag = false;
  double number = 0;
  std::string text;  // UTF-8
};

// One list per sheet, in the order the workbook lists its sheets, each sorted
// by row and column. `worksheet` tells a worksheet from a chart or macro sheet,
// whose list is left empty and whose name is not read.
struct StoredSheet {
  bool worksheet = true;
  bool nameDecoded = true;  // false: the name cannot be decoded
  std::string name;         // UTF-8
  std::vector<StoredCell> cells;
};

// Encrypted: the globals hold a FILEPASS record (the rest is not walked).
enum class StoredRead { Ok, Unreadable, TooLarge, Encrypted };

// The workbook stream of a compound file: "Workbook", or "Book" in an Excel 95
// one; null when it holds neither. *name (optional) is the name it was found by.
Ref<GsfInput> WorkbookStream(GsfInfile* ole, const char** name = nullptr);

// Reads the stored results of every sheet of the compound file of an .xls, or
// of its workbook stream alone, given as libgsf inputs (the fuzz target feeds
// both from memory). More than maxCells cells, or a text result longer than
// maxTextBytes, is TooLarge; a sheet's section cut short or never closed is
// Unreadable.
StoredRead ReadStoredFile(GsfInput* file, size_t maxCells, size_t maxTextBytes, std::vector<StoredSheet>* sheets);
StoredRead ReadStoredStream(GsfInput* stream, size_t maxCells, size_t maxTextBytes, std::vector<StoredSheet>* sheets);

// The cell at (row, col) of a sorted list, or null.
const StoredCell* FindStored(const std::vector<StoredCell>& cells, uint32_t row, uint16_t col);
