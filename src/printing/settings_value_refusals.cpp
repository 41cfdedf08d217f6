/*
 * Builds the refusal messages of the settings import. Each is one Chinese sentence that names the
 * cell, quotes the offending value and ends by saying the file cannot be read in. The caller
 * passes values already formatted as text, except the daily period total, which is an int.
 */
#include "printing/settings_value_refusals.h"

namespace kb {

QString MsgWeeksOutOfRange(const QString& cell, const QString& weeks) {
  return QStringLiteral("%1：几周一个循环排课是 %2，只能是 1 到 4 周，不能读入。").arg(cell, weeks);
}

QString MsgPeriodsBelowZero(const QString& cell, const QString& what, const QString& periods) {
  return QStringLiteral("%1：%2是 %3，节数不能小于 0，不能读入。").arg(cell, what, periods);
}

QString MsgPeriodsOutOfRange(const QString& cells, int periods) {
  return QStringLiteral("%1：上午节数和下午节数加起来每天 %2 节，每天只能有 2 到 30 节，不能读入。").arg(cells).arg(periods);
}

QString MsgKindsNotStartingRegular(const QString& cell, const QString& first) {
  // An empty first kind gets its own sentence, since quoting it would print empty quotation marks.
  if (first.isEmpty()) return QStringLiteral("%1：没有课的类型，第一个课的类型应是“正课”，不能读入。").arg(cell);
  return QStringLiteral("%1：第一个课的类型“%2”不是“正课”，不能读入。").arg(cell, first);
}

QString MsgKindUnknown(const QString& cell, const QString& kind, const QString& kindsCell) {
  return QStringLiteral("%1：课的类型“%2”不是%3中的课的类型，不能读入。").arg(cell, kind, kindsCell);
}

QString MsgCountBelowZero(const QString& cell, const QString& count) {
  return QStringLiteral("%1：课时数是 %2，课时数不能是负数，不能读入。").arg(cell, count);
}

}  // namespace kb
