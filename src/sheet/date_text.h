#pragma once
// Numbers that a cell's number format makes a date or a time, and their text:
// a cell keeps its number and takes this text only where a text is read from
// it ("2024-03-05", "08:00:00", "2024-03-05 08:00:00"), so that a period named
// 08:00 or a date typed as a name reads alike from an .xlsx and an .xls of one
// document, and a number under a date format is still its number.
#include <QString>

namespace kb::sheet {

// Elapsed: a duration ([h]:mm, [mm]:ss, [s]), whose hours go past a day.
enum class DateKind : unsigned char { None, Date, Time, DateTime, Elapsed };

// What the number format `id` makes of a number, its code `code` (empty for a
// built-in format with no code in the file). Built-in 14-17 are dates, 18-21
// and 45-47 times (46 elapsed, and any whose code holds an elapsed time), 22 a
// date with a time, whatever code the file gives them; any other is told by
// the letters of its code outside quoted texts, escapes and brackets other
// than elapsed times (format_literals.h), as the .xls reader tells them (its
// copy's formats are stripped alike): a year, month, day and hour together
// make a date with a time, a year or a day with a month a date; else an
// elapsed time makes a duration, and an hour or a second with a month
// (minutes) a time.
// The built-in formats of the Chinese, Japanese and Korean editions (27-36,
// 50-58) with no code are their dates and times.
DateKind NumberFormatKind(int id, const QString& code);

// The text of the serial number `serial` (days from the workbook's epoch:
// 1900, or 1904 when `date1904`) as a date, a time or both: the date from
// 1900-01-01 (serial 1, with the 1900-02-29 a 1900 workbook counts as its
// day 60) or 1904-01-01 (serial 0 in 1904 workbooks) to 9999-12-31, in the
// Gregorian calendar; the time of day in whole seconds rounded, the last half
// second of a day being the next day's 00:00:00; a date alone is its day. A
// time alone is one of a serial from 0 to the end of 9999-12-31. A duration
// is its whole hours, minutes and seconds ("42:00:00" for 1.75, "-06:00:00"
// for -0.25), as long as a double counts its seconds exactly.
// Empty for None, a serial that is not finite, and one outside those bounds:
// the caller shows the number itself there.
QString DateText(double serial, DateKind kind, bool date1904);

// The serial number of an ISO 8601 date ("2024-03-05"), date and time
// ("2024-03-05T08:00:00", seconds' fractions and a zone allowed, the zone
// ignored) or time of day ("08:00:00"), as a spreadsheet stores it: in a 1900
// workbook the days before 1900-03-01 count one less (its day 60 is a
// 1900-02-29 the calendar does not have). False when `iso` is none of these.
bool IsoSerial(const QString& iso, bool date1904, double* serial);

}  // namespace kb::sheet
