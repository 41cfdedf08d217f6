/*
 * Keeps the period list as text rows between the document and the apply. LoadPeriodRows turns each
 * KsRec into a row (Type 1 becomes the afternoon text, Lt becomes "True" or "False"). The add,
 * remove and row-text functions change only the rows. ApplyPeriods resizes the document with
 * SetDayKs, copies names, halves and flags back, and then splits double lessons whose flags
 * differ.
 */
#include "settings/settings_periods.h"

#include <QStringList>

#include "model/cell_primitives.h"
#include "model/cycle_shape.h"
#include "settings/settings_texts.h"

namespace kb {

namespace {

QString Morning() { return QStringLiteral("上午课"); }
QString Afternoon() { return QStringLiteral("下午课"); }
QString TrueText() { return QStringLiteral("True"); }
QString FalseText() { return QStringLiteral("False"); }

}  // namespace

void LoadPeriodRows(const Document& d, SystemSetState& s) {
  s.Rows.clear();
  // Bounded by both DayKs and Ks, so a Ks shorter than DayKs yields fewer rows.
  for (int p = 0; p < d.DayKs && p < static_cast<int>(d.Ks.size()); ++p) {
    const KsRec& k = d.Ks[static_cast<size_t>(p)];
    PeriodRow r;
    r.Name = k.Name;
    r.Time = k.Type == 1 ? Afternoon() : Morning();
    r.Lt = k.Lt ? TrueText() : FalseText();
    s.Rows.push_back(r);
  }
}

bool AddPeriodRow(Document& d, SystemSetState& s) {
  if (static_cast<int>(s.Rows.size()) >= kMaxPeriods) {
    d.prompt().Message(msg::MaxPeriods());
    return false;
  }
  const int n = static_cast<int>(s.Rows.size()) + 1;
  PeriodRow r;
  // With three rows present, the new one is named 第4节.
  r.Name = QStringLiteral("第") + QString::number(n) + QStringLiteral("节");
  if (s.Rows.empty()) {
    r.Time = Morning();
    r.Lt = TrueText();
  } else {
    r.Time = s.Rows.back().Time;
    r.Lt = s.Rows.back().Lt;
  }
  s.Rows.push_back(r);
  return true;
}

void RemovePeriodRow(SystemSetState& s) {
  if (!s.Rows.empty()) s.Rows.pop_back();
}

QString PeriodRowText(const SystemSetState& s, int row) {
  if (row < 0 || row >= static_cast<int>(s.Rows.size())) return {};
  const PeriodRow& r = s.Rows[static_cast<size_t>(row)];
  // Row 0 named 第1节, flagged True, in the morning and with no times gives "1|第1节|True|上午课||".
  return QStringList{QString::number(row + 1), r.Name, r.Lt, r.Time, r.Start, r.End}.join(u'|');
}

void SetPeriodRowText(SystemSetState& s, int row, const QString& text) {
  if (row < 0 || row >= static_cast<int>(s.Rows.size())) return;
  QStringList f = text.split(u'|');
  while (f.size() < 6) f << QString();
  PeriodRow& r = s.Rows[static_cast<size_t>(row)];
  r.Name = f[1];
  r.Lt = f[2];
  r.Time = f[3];
  r.Start = f[4];
  r.End = f[5];
  // Any text other than the afternoon one pushes morning upward; the rows below the edited one
  // keep their halves.
  if (f[3] != Afternoon()) {
    for (int i = 0; i < row; ++i) s.Rows[static_cast<size_t>(i)].Time = Morning();
  } else {
    for (size_t i = static_cast<size_t>(row) + 1; i < s.Rows.size(); ++i) s.Rows[i].Time = Afternoon();
  }
}

void ApplyPeriods(Document& d, const SystemSetState& s) {
  const int n = static_cast<int>(s.Rows.size());
  if (n < 2) {
    d.prompt().Message(msg::TwoPeriods());
    return;
  }
  // SetDayKs runs first so that Ks holds n records before they are written; the loop bound still
  // guards a shorter Ks.
  SetDayKs(d, n);
  for (int i = 0; i < n && i < static_cast<int>(d.Ks.size()); ++i) {
    const PeriodRow& r = s.Rows[static_cast<size_t>(i)];
    KsRec& k = d.Ks[static_cast<size_t>(i)];
    k.Name = r.Name;
    k.Type = r.Time == Morning() ? 0 : 1;
    // A flag text that is neither "True" nor "False" leaves the period's flag as it was.
    if (r.Lt == TrueText()) k.Lt = true;
    if (r.Lt == FalseText()) k.Lt = false;
  }
  // Adjacent periods hold a double lesson only while their flags are equal.
  SplitLtAcrossBlocks(d);
}

}  // namespace kb
