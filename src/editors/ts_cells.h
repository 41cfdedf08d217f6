#pragma once
// The cell model of the time-cell grids: one entry per weekly cell (period x 7
// + weekday), toggled by clicks on cells and headers and by the grid's context
// menu. Only "1" counts as marked; any other text (a teacher's name) shows as
// an empty cell but is kept until the cell is clicked.
#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

namespace kb {

class TsCells {
 public:
  enum class Target { Cell, Period, Weekday };

  // Entries from a requirement text, resized to dayKs x 7 (missing ones empty).
  void Load(const QString& tsString, int dayKs);

  int DayKs() const { return dayKs_; }
  int Count() const { return static_cast<int>(cells_.size()); }
  const QString& Entry(int k) const;
  // True when the entry is "1", the only text the grid draws.
  bool Marked(int k) const { return Entry(k) == QLatin1String("1"); }

  // A mouse button released over a cell (index k), a period header (row) or a
  // weekday header (column). Designates the cells the context menu acts on and,
  // when the button toggles that target, toggles them and returns true; false
  // means the context menu opens. Cells changed are appended to `changed`.
  bool Click(Target target, int index, Qt::MouseButton button, std::vector<int>* changed = nullptr);

  // The context menu's 允许 (empty) and 禁止 ("1") on the designated cells.
  void Allow(std::vector<int>* changed = nullptr);
  void Forbid(std::vector<int>* changed = nullptr);

  const std::vector<int>& SelKsDay() const { return sel_; }

  // The entries joined by "|", or "" when every entry is empty.
  QString Result() const;

 private:
  void SetAll(const QString& value, std::vector<int>* changed);

  int dayKs_ = 0;
  QStringList cells_;
  std::vector<int> sel_;
};

}  // namespace kb
