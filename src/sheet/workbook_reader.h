#pragma once
// Reads a workbook file into the in-memory model, values only: texts, numbers
// and flags. The kind of file is told by its first bytes: an OLE2 compound
// file is read through freexl and libgsf in a child process (velmo-xls-reader,
// found beside the program or named by KB_XLS_READER), a zip package
// in-process by our own reader of the sheets' XML. Formulas are never
// evaluated: a formula cell gives the value stored with it; a cell whose value
// is an error value, or a formula whose result is missing or cannot be read,
// or a text that cannot be decoded, refuses the file, naming the cell (see
// UnreadCell), and so does a sheet's name that cannot be decoded, naming the
// sheet by its place; chart sheets, macros,
// links and everything but cell values are ignored. Memory follows what the
// file holds: cells are held sparsely, and a file whose parts or cells pass
// the limits below is refused as too large before they are built.
#include <QFile>
#include <QString>

#include "sheet/address.h"
#include "sheet/workbook.h"

namespace kb::sheet {

struct ReadLimits {
  qint64 maxFileBytes = 32 * 1024 * 1024;
  qint64 maxInflatedBytes = 128 * 1024 * 1024;  // all parts together, counted while inflating
  // As many rows as an .xlsx sheet has (an .xls has 65,536 by its format):
  // memory is bounded by the cells and the parsed parts, not by the rows.
  int maxRows = kMaxRows;
  int maxTextLength = 32767;
  qint64 maxCells = 2'000'000;  // all sheets together (a cell is held in about 170 bytes)
  int maxSheets = 256;
  // What one XML part may take once parsed, estimated from its markup before
  // parsing (a parsed element is several times the bytes it was written in).
  qint64 maxParsedXmlBytes = 384LL * 1024 * 1024;
  // The .xls reader process's limits.
  qint64 xlsReaderAddressSpace = 1024LL * 1024 * 1024;
  int xlsReaderMilliseconds = 5000;
};

// Reads the file at path into wb (whose sheets it replaces). False with
// *error for a missing or unreadable file, one that is not a regular file, an
// unknown kind, an encrypted workbook, a document type declaration, a broken
// package or a limit passed.
// When the refusal is about one cell's value, *cell (optional) gets it as
// "sheet!A3", and the message names it too.
bool ReadWorkbook(const QString& path, Workbook& wb, QString* error = nullptr, const ReadLimits& limits = {},
                  QString* cell = nullptr);

// The .xlsx reader alone, on the bytes of a package.
bool ReadXlsx(const QByteArray& bytes, Workbook& wb, QString* error, const ReadLimits& limits = {},
              QString* cell = nullptr);
// The .xls reader alone, on a file.
bool ReadXls(const QString& path, Workbook& wb, QString* error, const ReadLimits& limits = {},
             QString* cell = nullptr);
// The same on a file already open, from its start: what is read is the file
// that was opened, whatever stands at its path by then.
bool ReadXls(const QFile& file, Workbook& wb, QString* error, const ReadLimits& limits = {},
             QString* cell = nullptr);
// Opens the file at path for a reader: false, with *error in the user's words,
// when nothing is there or it is not a regular file (a folder, a fifo, a
// device: refused at once, never waited on) or it cannot be read.
bool OpenWorkbookFile(const QString& path, QFile& file, QString* error);
// The refusal of an .xls whose copy for its reader's library passes the
// process's file-size limit: a cause on this machine, not in the file.
QString MsgCopyPastFileSizeLimit();
// head, then the cause when err (errno) is a lack of file descriptors:
// "head：cause。", else "head。".
QString WithDescriptorCause(const QString& head, int err);
// The refusals of a file that is no workbook the readers take: neither kind
// at all, an .xls its reader cannot make out, or a package that is broken
// (`what` says where).
QString MsgNoWorkbook();
QString MsgInvalidXls();
QString MsgBrokenWorkbook(const QString& what);
// Whether a refusal of ReadWorkbook says the file is no workbook the readers
// take, rather than naming a cause that kept them from one (this machine, a
// password, a permission, a limit, a cell).
bool NotAWorkbook(const QString& error);
// The .xls reader program: $KB_XLS_READER when set, else velmo-xls-reader
// beside the running program.
QString XlsReaderProgram();

// Why a cell's value cannot be taken; the numbers are the .xls reader
// program's codes.
enum class UnreadCell {
  FormulaError = 1,     // a formula whose result is an error value
  NoResult = 2,         // a formula with no stored result
  ErrorValue = 3,       // an error value with no formula
  UnknownText = 4,      // a formula's text result that cannot be decoded
  UnknownCellText = 5,  // a cell's text that cannot be decoded
  UnknownDate = 6,      // an .xlsx cell's date that is not one (no .xls reader code)
};
// Refuses the file for the cell at (row, col) of `sheet`, counted from 1: *error
// names it ("sheet!A3") with why, and so does *cell (optional). Returns false.
bool RefuseUnreadCell(const QString& sheet, int row, int col, UnreadCell why, QString* error, QString* cell);
// Refuses the file for the name of its n-th sheet (from 1), which cannot be
// decoded: *error and *cell (optional) name the sheet by its place. Returns false.
bool RefuseUnreadSheetName(int n, QString* error, QString* cell);

// "_xHHHH_" escapes of the package's texts decoded ("_x005F_" keeps an underscore).
QString DecodeEscapes(const QString& s);

}  // namespace kb::sheet
