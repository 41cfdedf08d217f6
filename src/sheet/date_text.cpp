#include "sheet/date_text.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "sheet/format_literals.h"

namespace kb::sheet {

DateKind NumberFormatKind(int id, const QString& code) {
  if (id >= 14 && id <= 17) return DateKind::Date;
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return DateKind::Time;
  if (id == 22) return DateKind::DateTime;
  if (code.isEmpty()) {
    if ((id >= 32 && id <= 35) || id == 55 || id == 56) return DateKind::Time;
    if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return DateKind::Date;
    return DateKind::None;
  }
  // Only the letters that are codes count: a quoted unit ("mins") or a
  // colour ("[Red]") does not make a number a time or a date.
  const std::u16string letters = FormatCodeWithoutLiterals(reinterpret_cast<const char16_t*>(code.utf16()),
                                                           static_cast<size_t>(code.size()));
  bool y = false, m = false, d = false, h = false, s = false;
  for (const char16_t unit : letters) {
    switch (QChar(unit).toLower().unicode()) {
      case u'y':
        y = true;
        break;
      case u'm':
        m = true;
        break;
      case u'd':
        d = true;
        break;
      case u'h':
        h = true;
        break;
      case u's':
        s = true;
        break;
      default:
        break;
    }
  }
  if (y && m && d && h) return DateKind::DateTime;
  if ((y && m) || (m && d)) return DateKind::Date;
  if ((h && m) || (m && s)) return DateKind::Time;
  return DateKind::None;
}

namespace {

// The day of the serial number: its whole days from the epoch's first day
// (1900-01-01; 1904-01-02, the second day of its year) in a calendar whose
// every fourth year, 1900 included, has 366 days; none before the first.
QString DayText(double serial, bool date1904) {
  const qint64 days = static_cast<qint64>(std::clamp(std::floor(serial) - 1, 0.0, 1e15)) + (date1904 ? 1 : 0);
  qint64 year = (date1904 ? 1904 : 1900) + 4 * (days / 1461);
  qint64 left = days % 1461;
  for (int yearDays = 366; left >= yearDays; yearDays = 365) {
    left -= yearDays;
    ++year;
  }
  const auto monthDays = [leap = year % 4 == 0](int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month] + (month == 1 && leap ? 1 : 0);
  };
  int month = 0;
  for (; left >= monthDays(month); ++month) left -= monthDays(month);
  return QStringLiteral("%1-%2-%3")
      .arg(year, 4, 10, QLatin1Char('0'))
      .arg(month + 1, 2, 10, QLatin1Char('0'))
      .arg(left + 1, 2, 10, QLatin1Char('0'));
}

QString TimeText(double serial) {
  const qint64 seconds = std::llround((serial - std::floor(serial)) * 86400.0);
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString DateText(double serial, DateKind kind, bool date1904) {
  if (!std::isfinite(serial)) return QString();
  switch (kind) {
    case DateKind::None:
      return QString();
    case DateKind::Date:
      return DayText(serial, date1904);
    case DateKind::Time:
      return TimeText(serial);
    case DateKind::DateTime:
      return DayText(serial, date1904) + QLatin1Char(' ') + TimeText(serial);
  }
  return QString();
}

bool IsoSerial(const QString& iso, bool date1904, double* serial) {
  static const QRegularExpression kForm(QStringLiteral(
      R"(^(?:(\d{4})-(\d{2})-(\d{2}))?(?:(?:^|T)(\d{2}):(\d{2})(?::(\d{2})(\.\d+)?)?)?(?:Z|[+-]\d{2}(?::?\d{2})?)?$)"));
  const QRegularExpressionMatch m = kForm.match(iso.trimmed());
  if (!m.hasMatch() || (!m.hasCaptured(1) && !m.hasCaptured(4))) return false;
  double days = 0;
  if (m.hasCaptured(1)) {
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return false;
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    days = static_cast<double>(epoch.daysTo(date));
    if (!date1904 && date < QDate(1900, 3, 1)) days -= 1;
  }
  if (m.hasCaptured(4)) {
    const int h = m.captured(4).toInt(), min = m.captured(5).toInt(), s = m.captured(6).toInt();
    const double fraction = m.hasCaptured(7) ? m.captured(7).toDouble() : 0;
    if (h > 23 || min > 59 || s > 59) return false;
    days += ((h * 60 + min) * 60 + s + fraction) / 86400.0;
  }
  *serial = days;
  return true;
}

}  // namespace kb::sheet
