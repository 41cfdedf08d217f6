/*
 * Converts one field of a class's timetable cell between the document and a single text. Reading
 * joins the field over all weeks, and writing spreads one text over them, with weeks separated by
 * CR LF.
 */
#include "files/ban_kb_cell.h"

#include "files/value_text.h"
#include "model/slots.h"

namespace kb {

namespace {

const QString kWeekBreak = QStringLiteral("\r\n");

// The field of a cell that kind names, null for an unknown kind.
QString* TextField(BanSlot& s, int kind) {
  switch (kind) {
    case kCellKm: return &s.Km;
    case kCellTea: return &s.Tea;
    case kCellYs: return &s.Ys;
    case kCellJs: return &s.Js;
    default: return nullptr;
  }
}

}  // namespace

QString BanKbCell(Document& d, int ban, int weekday, int period, int kind, const QString& value,
                  const QString& mode) {
  if (kind < kCellKm || kind > kCellLt || ban < 0 || ban >= static_cast<int>(d.Ban.size()) || d.WeekNum < 1)
    return QString();
  std::vector<BanSlot>& kb = d.Ban[static_cast<size_t>(ban)].Kb;
  // The cell's weeks are consecutive slots from base: WeekNum 2, weekday 3 and period 1 give base
  // 2 × (3 + 7) = 20, so the slots are 20 and 21.
  const long long base = static_cast<long long>(d.WeekNum) * (weekday + 7LL * period);
  if (weekday < 0 || period < 0 || base + d.WeekNum > static_cast<long long>(kb.size())) return QString();
  auto slot = [&kb, base](int w) -> BanSlot& { return kb[static_cast<size_t>(base + w)]; };

  if (mode == QLatin1String("write")) {
    QStringList weeks;
    for (int w = 0; w < d.WeekNum; ++w) {
      BanSlot& s = slot(w);
      weeks << (kind == kCellLt ? QString::number(s.Lt) : *TextField(s, kind));
    }
    for (const QString& t : weeks) {
      // Equal weeks read as one value; any difference returns every week, one per line.
      if (t != weeks.front()) return weeks.join(kWeekBreak);
    }
    return weeks.front();
  }

  const QStringList lines = WeekLines(value);
  for (int w = 0; w < d.WeekNum; ++w) {
    QString line;
    if (!value.isEmpty()) {
      // A single line goes to every week, and several lines go one per week; once the lines run
      // out, the remaining weeks keep their old values.
      if (lines.size() == 1) line = lines.front();
      else if (w < lines.size()) line = lines[w];
      else break;
    }
    BanSlot& s = slot(w);
    if (kind == kCellLt) {
      // A line that does not parse stops the write, and the earlier weeks stay changed.
      if (!ParseInt16(line, &s.Lt)) break;
    } else {
      *TextField(s, kind) = line;
    }
  }
  return QString();
}

QStringList WeekLines(const QString& value) {
  if (value.isEmpty()) return {};
  QString text = value;
  text.replace(kWeekBreak, QStringLiteral("\n"));
  return text.split(u'\n');
}

bool SplitsIntoWeeks(const QString& value) {
  // Every CR must begin a CR LF; a line feed always separates.
  for (qsizetype i = value.indexOf(u'\r'); i >= 0; i = value.indexOf(u'\r', i + 1)) {
    if (i + 1 >= value.size() || value[i + 1] != u'\n') return false;
  }
  return true;
}

}  // namespace kb
