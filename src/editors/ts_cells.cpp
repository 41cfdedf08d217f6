#include "editors/ts_cells.h"

#include <algorithm>

#include "model/ts_string.h"

namespace kb {

void TsCells::Load(const QString& tsString, int dayKs) {
  dayKs_ = std::max(0, dayKs);
  cells_ = SplitTs(tsString, dayKs_ * 7);
  sel_.clear();
}

const QString& TsCells::Entry(int k) const {
  static const QString empty;
  return k >= 0 && k < cells_.size() ? cells_[k] : empty;
}

void TsCells::SetAll(const QString& value, std::vector<int>* changed) {
  for (int k : sel_) {
    if (k < 0 || k >= cells_.size() || cells_[k] == value) continue;
    cells_[k] = value;
    if (changed) changed->push_back(k);
  }
}

bool TsCells::Click(Target target, int index, Qt::MouseButton button, std::vector<int>* changed) {
  sel_.clear();
  bool toggles = button == Qt::LeftButton;
  switch (target) {
    case Target::Cell:
      if (index < 0 || index >= cells_.size()) return false;
      sel_.push_back(index);
      break;
    case Target::Period:
      if (index < 0 || index >= dayKs_) return false;
      for (int d = 0; d < 7; ++d) sel_.push_back(index * 7 + d);
      // A period header toggles on every button but the right one.
      toggles = button != Qt::RightButton;
      break;
    case Target::Weekday:
      if (index < 0 || index >= 7) return false;
      for (int p = 0; p < dayKs_; ++p) sel_.push_back(p * 7 + index);
      break;
  }
  if (!toggles) return false;
  if (sel_.empty()) return true;
  // The whole target takes the opposite of the state of its first cell; a
  // single cell holding a name is emptied, not marked.
  SetAll(cells_[sel_.front()].isEmpty() ? QStringLiteral("1") : QString(), changed);
  return true;
}

void TsCells::Allow(std::vector<int>* changed) { SetAll(QString(), changed); }

void TsCells::Forbid(std::vector<int>* changed) { SetAll(QStringLiteral("1"), changed); }

QString TsCells::Result() const { return JoinTs(cells_); }

}  // namespace kb
