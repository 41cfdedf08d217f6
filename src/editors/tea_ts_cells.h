#pragma once
// The cell model of the teacher requirement grid: one entry per weekly cell,
// allowed (""), forbidden ("1") or naming a teacher who may not teach at the
// same time. A click designates a cell, a period row or a weekday column; the
// menu's choice then applies to all of them.
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace kb {

class TeaTsCells {
 public:
  enum class Target { Cell, Period, Weekday };

  // Entries from a requirement text, cut or padded to dayKs x 7.
  void Load(const QString& tsString, int dayKs);
  int DayKs() const { return dayKs_; }
  int Count() const { return static_cast<int>(cells_.size()); }
  const QString& Entry(int k) const;

  // Designates the targets of the next choice; false for an index outside the grid.
  bool Designate(Target target, int index);
  const std::vector<int>& Targets() const { return sel_; }

  void Allow();   // 允许
  void Forbid();  // 禁止
  // The preselection of 互斥教师: the first target's entry, "" when it is forbidden.
  QString PickerPreset() const;
  // 互斥教师 with the picker's answer: every target names it. An answer
  // holding "|" or "," would shift the entries: false, nothing changed.
  bool SetTeacher(const QString& name);

  // The caption of a cell: "", "×" or "?".
  QString Caption(int k) const;
  // The hover look of a cell: its background and the status text.
  QColor HoverColor(int k) const;
  QString HoverText(int k) const;

  // The entries joined by "|", or "" when every entry is empty.
  QString Result() const;

 private:
  void SetAll(const QString& value);

  int dayKs_ = 0;
  QStringList cells_;
  std::vector<int> sel_;
};

// The grid's answer made fit for teacher `self`: an entry naming the teacher
// itself becomes "" (a teacher cannot exclude itself).
QString DropOwnName(const QString& tsString, const QString& self, int dayKs);

}  // namespace kb
