#pragma once
// The names a settings workbook gives, checked before the import adds anything:
// a separator in a name, and two different texts that the adds would store as
// one grade, or as one class of a grade.
#include <QHash>
#include <QString>

namespace kb {

// The refusal of `name` in `cell` ("sheet!C5") for the "," or "|" it holds: the
// saved document's lists are joined by them.
QString MsgSeparatorInCell(const QString& cell, const QString& name);
// The same for a lesson kind: the workbook joins the kinds by "|" (系统设置!B7)
// and a saved document by ",".
QString MsgSeparatorInKindCell(const QString& cell, const QString& kind);
// The refusal of the kinds in `cell` (系统设置!B7) for an empty one among them.
QString MsgEmptyKindInCell(const QString& cell);
// The same for a kind named twice among them.
QString MsgRepeatedKindInCell(const QString& cell, const QString& kind);

// The name the import stores a grade text under (as AddLj: trimmed, "级"
// appended when missing), or "" when it adds no grade for it.
QString TaskGradeName(const QString& lj);
// The same for a class text (as AddBan: "班"), without its grade's name.
QString TaskClassName(const QString& ban);

// The grades and classes of the task rows ("课程任务": grade in B, class in C),
// each under the name the import stores it by (trimmed, "级" or "班" appended
// when missing), with the text and row that first gave it.
class TaskRowNames {
 public:
  // Takes the grade and class texts of task row r. Returns the refusal, naming
  // both cells, when either would be stored as a grade or class that an earlier,
  // different text already gives; "" otherwise. Classes of two grades can meet
  // too: the grade's name followed by the class's is the key the import finds a
  // class by. A grade or class the import would not add is not taken.
  QString Take(const QString& lj, const QString& ban, int r);

 private:
  struct First {
    QString text;
    int row = 0;
    QString grade;  // for a class: the stored name of its grade
  };
  QHash<QString, First> lj_, ban_;
};

}  // namespace kb
