#include "sheet/date_text.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <utility>

#include "sheet/format_literals.h"

namespace kb::sheet {

DateKind NumberFormatKind(int id, const QString& code) {
  if (id >= 14 && id <= 17) return DateKind::Date;
  if (id == 22) return DateKind::DateTime;
  // Only the letters that are codes count: a quoted unit ("mins") or a
  // colour ("[Red]") does not make a number a time or a date.
  bool elapsed = false;
  const std::u16string letters = FormatCodeWithoutLiterals(reinterpret_cast<const char16_t*>(code.utf16()),
                                                           static_cast<size_t>(code.size()), &elapsed);
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return id == 46 || elapsed ? DateKind::Elapsed : DateKind::Time;
  if (code.isEmpty()) {
    if ((id >= 32 && id <= 35) || id == 55 || id == 56) return DateKind::Time;
    if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return DateKind::Date;
    return DateKind::None;
  }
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
  if (elapsed) return DateKind::Elapsed;
  if ((h && m) || (m && s)) return DateKind::Time;
  return DateKind::None;
}

namespace {

constexpr qint64 kDaySeconds = 86400;
// 9999-12-31, the last day a spreadsheet shows, as a serial number of either
// epoch.
constexpr double kLastDay1900 = 2958465, kLastDay1904 = 2957003;
// 2^53: up to here a double counts whole seconds exactly; a duration past it
// has no text that is its number.
constexpr double kExactSeconds = 9007199254740992.0;

// The proleptic Gregorian date of `days` from 1970-01-01 (H. Hinnant's
// civil_from_days).
void CivilFromDays(qint64 days, qint64* year, int* month, int* day) {
  const qint64 z = days + 719468;
  const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
  const qint64 doe = z - era * 146097;
  const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const qint64 mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = yoe + era * 400 + (*month <= 2 ? 1 : 0);
}

// Whether whole day `day` (a serial number's floor) is a date the workbook
// shows: from 1900-01-01, day 1, or 1904-01-01, day 0 of a 1904 workbook, to
// 9999-12-31.
bool ShowsDay(double day, bool date1904) {
  return day >= (date1904 ? 0 : 1) && day <= (date1904 ? kLastDay1904 : kLastDay1900);
}

// The date of a day ShowsDay takes. A 1900 workbook counts a 1900-02-29 as
// its day 60, as spreadsheets do; every later day is the Gregorian
// calendar's (2100 is no leap year).
QString DayText(double day, bool date1904) {
  constexpr qint64 k18991231 = -25568, k19040101 = -24107;  // days from 1970-01-01
  qint64 n = static_cast<qint64>(day);
  if (!date1904 && n == 60) return QStringLiteral("1900-02-29");
  if (!date1904 && n > 60) --n;
  qint64 year = 0;
  int month = 0, dayOfMonth = 0;
  CivilFromDays(n + (date1904 ? k19040101 : k18991231), &year, &month, &dayOfMonth);
  return QStringLiteral("%1-%2-%3")
      .arg(year, 4, 10, QLatin1Char('0'))
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(dayOfMonth, 2, 10, QLatin1Char('0'));
}

// hh:mm:ss, the hours as many as there are.
QString ClockText(qint64 hours, qint64 minutes, qint64 seconds) {
  return QStringLiteral("%1:%2:%3")
      .arg(hours, 2, 10, QLatin1Char('0'))
      .arg(minutes, 2, 10, QLatin1Char('0'))
      .arg(seconds, 2, 10, QLatin1Char('0'));
}

// The serial number's day and its time of day in whole seconds, rounded: the
// last half second of a day is the next day's first.
std::pair<double, qint64> DayAndSeconds(double serial) {
  const double day = std::floor(serial);
  const qint64 seconds = std::llround((serial - day) * kDaySeconds);
  if (seconds >= kDaySeconds) return {day + 1, seconds - kDaySeconds};
  return {day, seconds};
}

QString TimeText(qint64 seconds) { return ClockText(seconds / 3600, seconds / 60 % 60, seconds % 60); }

// A duration: its whole seconds, rounded, in hours, minutes and seconds; empty
// past the seconds a double counts exactly.
QString ElapsedText(double serial) {
  const double rounded = std::round(std::fabs(serial) * kDaySeconds);
  if (!(rounded < kExactSeconds)) return QString();
  const auto total = static_cast<qint64>(rounded);
  const QString text = ClockText(total / 3600, total / 60 % 60, total % 60);
  return serial < 0 && total > 0 ? QLatin1Char('-') + text : text;
}

}  // namespace

QString DateText(double serial, DateKind kind, bool date1904) {
  if (!std::isfinite(serial)) return QString();
  // A date or a time is a moment from the epoch to the end of 9999-12-31;
  // nothing shows one outside, and the number stands for itself there.
  const double end = (date1904 ? kLastDay1904 : kLastDay1900) + 1;
  switch (kind) {
    case DateKind::None:
      return QString();
    case DateKind::Date: {
      const double day = std::floor(serial);
      return ShowsDay(day, date1904) ? DayText(day, date1904) : QString();
    }
    case DateKind::Time:
      // The last half second of a day rounds to the next day's midnight.
      return serial >= 0 && serial < end ? TimeText(DayAndSeconds(serial).second) : QString();
    case DateKind::DateTime: {
      if (!(serial > -1 && serial < end)) return QString();
      const auto [day, seconds] = DayAndSeconds(serial);
      return ShowsDay(day, date1904) ? DayText(day, date1904) + QLatin1Char(' ') + TimeText(seconds) : QString();
    }
    case DateKind::Elapsed:
      return ElapsedText(serial);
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
