#pragma once
// The text of one class cell of the old timetable workbook: the values of the
// weeks of the rotation cycle, week 0 first, joined by CR LF; one line stands
// for the same value in every week. A line feed alone separates weeks too: a
// spreadsheet application drops the CR of every CR LF when it saves the
// workbook again.
#include <QString>

#include "model/document.h"

namespace kb {

// The fields of a class cell the workbook carries, one per timetable sheet.
enum BanKbKind : int {
  kCellKm = 1,   // subject
  kCellTea = 2,  // teacher
  kCellYs = 3,   // the class's own preset
  kCellJs = 4,   // room
  kCellLt = 5,   // double-lesson mark, a decimal number
};

// Class ban's cell at (weekday, period), field `kind`. Mode "write" returns the
// cell's text: the single value when every week holds the same text, else the
// values of all weeks joined by CR LF. Any other mode decodes value into the
// weeks and returns "": an empty value empties every week; several lines fill
// the weeks in order, stopping at the first week without a line or (kind 5)
// whose line is no 16-bit number, so that week and the later ones keep their
// values. A kind outside 1..5, or a cell outside the class's timetable,
// writes nothing and encodes as "".
QString BanKbCell(Document& d, int ban, int weekday, int period, int kind, const QString& value,
                  const QString& mode);

// The week lines of a cell text, cut at every CR LF and every line feed alone;
// none for an empty text.
QStringList WeekLines(const QString& value);

// False when a line of value still holds a line break (a CR alone): such a
// text cannot be told apart into weeks.
bool SplitsIntoWeeks(const QString& value);

}  // namespace kb
