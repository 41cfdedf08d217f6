/*
 * Keeps the requirement grid as one string per cell, indexed period*7+weekday. Load fills the
 * cells and clears the targets. Designate chooses the targets, and Allow, Forbid or SetTeacher
 * then write one value into each of them. The display helpers read each cell as allowed (""),
 * forbidden ("1") or a teacher's name, and Result joins the cells back into a text.
 */
#include "editors/tea_ts_cells.h"

#include <algorithm>

#include "model/ts_string.h"

namespace kb {

void TeaTsCells::Load(const QString& tsString, int dayKs) {
  // A negative period count gives an empty grid. For example, 6 periods give 42 cells.
  dayKs_ = std::max(0, dayKs);
  cells_ = SplitTs(tsString, dayKs_ * 7);
  sel_.clear();
}

const QString& TeaTsCells::Entry(int k) const {
  // Out-of-range indexes get a reference to this static empty string.
  static const QString empty;
  return k >= 0 && k < cells_.size() ? cells_[k] : empty;
}

bool TeaTsCells::Designate(Target target, int index) {
  // Cleared first, so a failed Designate leaves no targets and the next write changes nothing.
  sel_.clear();
  switch (target) {
    case Target::Cell:
      if (index < 0 || index >= cells_.size()) return false;
      sel_.push_back(index);
      break;
    case Target::Period:
      if (index < 0 || index >= dayKs_) return false;
      // Period p covers cells p*7 to p*7+6; for example, period 2 covers 14 to 20.
      for (int w = 0; w < 7; ++w) sel_.push_back(index * 7 + w);
      break;
    case Target::Weekday:
      if (index < 0 || index >= 7) return false;
      // With 4 periods, weekday 3 covers cells 3, 10, 17 and 24.
      for (int p = 0; p < dayKs_; ++p) sel_.push_back(p * 7 + index);
      break;
  }
  return true;
}

void TeaTsCells::SetAll(const QString& value) {
  for (int k : sel_)
    if (k >= 0 && k < cells_.size()) cells_[k] = value;
}

void TeaTsCells::Allow() { SetAll(QString()); }
void TeaTsCells::Forbid() { SetAll(QStringLiteral("1")); }

QString TeaTsCells::PickerPreset() const {
  if (sel_.empty()) return QString();
  const QString& e = Entry(sel_.front());
  // A forbidden cell names no teacher, so it gives no preselection.
  return e == QLatin1String("1") ? QString() : e;
}

bool TeaTsCells::SetTeacher(const QString& name) {
  // Either separator in a name would split into extra entries when the cells are joined.
  if (name.contains(u'|') || name.contains(u',')) return false;
  SetAll(name);
  return true;
}

QString TeaTsCells::Caption(int k) const {
  const QString& e = Entry(k);
  if (e.isEmpty()) return QString();
  return e == QLatin1String("1") ? QStringLiteral("×") : QStringLiteral("?");
}

QColor TeaTsCells::HoverColor(int k) const {
  const QString& e = Entry(k);
  if (e.isEmpty()) return QColor(0, 255, 0);
  return e == QLatin1String("1") ? QColor(255, 0, 0) : QColor(255, 255, 0);
}

QString TeaTsCells::HoverText(int k) const {
  const QString& e = Entry(k);
  if (e.isEmpty()) return QStringLiteral("可以上课");
  if (e == QLatin1String("1")) return QStringLiteral("禁止上课");
  return QStringLiteral("不能和") + e + QStringLiteral("同时上课");
}

QString TeaTsCells::Result() const { return JoinTs(cells_); }

QString DropOwnName(const QString& tsString, const QString& self, int dayKs) {
  // An empty name matches nothing and returns the text unchanged.
  if (self.isEmpty()) return tsString;
  QStringList e = SplitTs(tsString, std::max(0, dayKs) * 7);
  bool changed = false;
  for (QString& s : e)
    if (s == self) {
      s.clear();
      changed = true;
    }
  // With no match the text is returned as given, not re-joined.
  return changed ? JoinTs(e) : tsString;
}

}  // namespace kb
