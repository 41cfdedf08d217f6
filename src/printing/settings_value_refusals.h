#pragma once
// What the settings import says of a number or kind it cannot use. Each names
// the cell ("sheet!B4") and what is wrong with its value, quoted as the number
// it holds (a fraction as typed, not as rounded, and not as a date or time its
// format would show); the signature's own sentence
// is kept for a workbook that is no settings file at all.
#include <QString>

namespace kb {

// B4 outside 1 to 4.
QString MsgWeeksOutOfRange(const QString& cell, const QString& weeks);
// B5 or B6 below 0; `what` is the cell's heading ("上午节数", "下午节数").
QString MsgPeriodsBelowZero(const QString& cell, const QString& what, const QString& periods);
// B5 + B6 outside 2 to 30; `cells` names both.
QString MsgPeriodsOutOfRange(const QString& cells, int periods);
// B7 empty, or its first kind not the regular lesson.
QString MsgKindsNotStartingRegular(const QString& cell, const QString& first);
// A period's kind that B7 (named by `kindsCell`) does not list.
QString MsgKindUnknown(const QString& cell, const QString& kind, const QString& kindsCell);
// A lesson count below 0.
QString MsgCountBelowZero(const QString& cell, const QString& count);

}  // namespace kb
