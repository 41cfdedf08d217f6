/*
 * Holds the preset subject of every weekly cell and week in a buffer laid out like YsKb, for the
 * cycle fixed when the buffer was built. YsLoaded keeps the values as loaded, so GoneYsChoice and
 * FollowYsRemoved can tell the user's choices from loaded entries. Every click goes through
 * SaveYsCell, which writes all weeks of a cell at once. ApplyPresets copies the buffer into YsKb
 * slot by slot and derives the school days from the cells that hold a lesson.
 */
#include "settings/settings_presets.h"

#include <algorithm>

#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {

// 210 weekly cells, 7 weekdays times kMaxPeriods, whatever DayKs is.
constexpr int kCellsPerWeek = 7 * kMaxPeriods;

int BufIndex(const SystemSetState& s, int cell, int week) {
  if (cell < 0 || cell >= kCellsPerWeek || week < 0 || week >= s.YsWeeks) return -1;
  // With two weeks, week 1 of cell 8 sits at 17.
  const int i = cell * s.YsWeeks + week;
  return i < static_cast<int>(s.YsBuf.size()) ? i : -1;
}

}  // namespace

void BuildYsBuf(const Document& d, SystemSetState& s) {
  s.YsWeeks = WeekDiv(d);
  s.YsBuf.assign(static_cast<size_t>(s.YsWeeks * kCellsPerWeek), QString());
  // The copy stops at the shortest of the slot count, YsKb and the buffer, so a short YsKb leaves
  // the later entries empty.
  const size_t n = std::min({SlotCount(d), d.YsKb.size(), s.YsBuf.size()});
  for (size_t i = 0; i < n; ++i) s.YsBuf[i] = d.YsKb[i];
  // Everything just read counts as loaded, so no entry is a user choice yet.
  s.YsLoaded = s.YsBuf;
}

void FollowYsRemoved(SystemSetState& s, const QString& name) {
  for (size_t i = 0; i < s.YsBuf.size() && i < s.YsLoaded.size(); ++i) {
    // Only entries loaded with the name move to "自动"; an entry the user has since changed keeps
    // its value, and it still differs from YsLoaded.
    if (s.YsLoaded[i] != name) continue;
    s.YsLoaded[i] = AutoYs();
    if (s.YsBuf[i] == name) s.YsBuf[i] = AutoYs();
  }
}

QString GoneYsChoice(const Document& d, const SystemSetState& s) {
  for (size_t i = 0; i < s.YsBuf.size(); ++i) {
    const QString& ys = s.YsBuf[i];
    // Empty, automatic and unchanged entries are skipped; a name the user set must still be a
    // subject entry (IsKm) of Gp.
    if (ys.isEmpty() || ys == AutoYs() || (i < s.YsLoaded.size() && ys == s.YsLoaded[i])) continue;
    const int g = FindGp(d, ys);
    if (g < 0 || !d.Gp[static_cast<size_t>(g)].IsKm) return ys;
  }
  return QString();
}

QString YsBufAt(const SystemSetState& s, int cell, int week) {
  const int i = BufIndex(s, cell, week);
  return i >= 0 ? s.YsBuf[static_cast<size_t>(i)] : QString();
}

void SaveYsCell(SystemSetState& s, int cell, const QString& caption) {
  for (int w = 0; w < s.YsWeeks; ++w) {
    const int i = BufIndex(s, cell, w);
    if (i >= 0) s.YsBuf[static_cast<size_t>(i)] = caption;
  }
}

void NoteYsGridBuilt(SystemSetState& s) {
  s.YsRowsBuilt = std::max(s.YsRowsBuilt, std::min(static_cast<int>(s.Rows.size()), kMaxPeriods));
}

QStringList YsCycle(const Document& d) {
  QStringList cycle;
  for (const GpRec& g : d.Gp)
    if (g.IsKm && !g.Name.isEmpty()) cycle << g.Name;
  cycle << QString() << AutoYs();
  return cycle;
}

QString NextYsCaption(const Document& d, const QString& caption) {
  const QStringList cycle = YsCycle(d);
  const qsizetype i = cycle.indexOf(caption);
  // Also wraps after "自动", the last entry, to the first subject, or to "" when there is no
  // subject.
  if (i < 0 || i + 1 >= cycle.size()) return cycle.front();
  return cycle[i + 1];
}

QString ToggleYsCaption(const QString& caption) { return caption.isEmpty() ? AutoYs() : QString(); }

void ClickYsCell(const Document& d, SystemSetState& s, int cell, bool left) {
  const QString old = YsCaption(s, cell);
  SaveYsCell(s, cell, left ? NextYsCaption(d, old) : ToggleYsCaption(old));
}

void ClickYsRowHeading(SystemSetState& s, int row) {
  if (row < 0 || row >= kMaxPeriods) return;
  const QString now = ToggleYsCaption(YsCaption(s, 7 * row));
  for (int c = 7 * row; c < 7 * row + 7; ++c) SaveYsCell(s, c, now);
}

void ClickYsColumnHeading(SystemSetState& s, int weekday) {
  if (weekday < 0 || weekday > 6) return;
  const QString now = ToggleYsCaption(YsCaption(s, weekday));
  for (int c = weekday; c < 7 * s.YsRowsBuilt; c += 7) SaveYsCell(s, c, now);
}

void ApplyPresets(Document& d, const SystemSetState& s) {
  const size_t n = SlotCount(d);
  d.YsKb.resize(n);
  d.KbXZ.resize(n, 0);
  const int weeks = WeekDiv(d);
  for (size_t i = 0; i < n; ++i) {
    // Slot i splits into cell i / weeks and week i % weeks: with three weeks, slot 10 is week 1 of
    // cell 3.
    const int cell = static_cast<int>(i) / weeks;
    const int week = static_cast<int>(i) % weeks;
    // A cycle changed elsewhere meanwhile: an added week takes the buffer's week 0.
    d.YsKb[i] = YsBufAt(s, cell, week < s.YsWeeks ? week : 0);
  }

  // start begins at the last weekday and only shrinks; days run in order, so last ends at the
  // latest day holding a lesson. Lessons on days 1 and 5 give StartWeekDay 1 and WeekDays 5.
  int start = 6;
  int last = -1;
  for (int day = 0; day <= 6; ++day)
    for (int p = 0; p < d.DayKs; ++p)
      for (int w = 0; w < weeks; ++w) {
        const size_t i = static_cast<size_t>(MakeNjs(d, p, day, w));
        if (i < n && !d.YsKb[i].isEmpty()) {
          start = std::min(start, day);
          last = day;
        }
      }
  // With no lesson anywhere the span would be negative: the school days stay.
  if (last < 0) return;
  d.StartWeekDay = start;
  d.WeekDays = last - start + 1;
}

}  // namespace kb
