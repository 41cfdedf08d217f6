/*
 * Builds the import's refusal messages and checks the grade and class texts of the task rows.
 * TaskRowNames remembers, for each stored grade name and each joined grade-and-class key, the
 * first text and row that gave it. A later, different text that lands on the same key is refused
 * before anything is added.
 */
#include "printing/settings_task_names.h"

#include "model/entity_lists.h"
#include "model/grade_class_ops.h"
#include "printing/settings_workbook.h"
#include "sheet/address.h"

namespace kb {

namespace {
QString SeparatorIn(const QString& cell, const QString& what, const QString& name) {
  // A name holding both separators is reported with ",".
  const QChar sep = name.contains(u',') ? u',' : u'|';
  return QStringLiteral("%1：%2“%3”中有“%4”，%2中不能有“,”或“|”，不能读入。").arg(cell, what, name, QString(sep));
}
}  // namespace

QString MsgSeparatorInCell(const QString& cell, const QString& name) {
  return SeparatorIn(cell, QStringLiteral("名字"), name);
}

QString MsgSeparatorInKindCell(const QString& cell, const QString& kind) {
  return SeparatorIn(cell, QStringLiteral("课的类型"), kind);
}

QString MsgEmptyKindInCell(const QString& cell) {
  return QStringLiteral("%1：课的类型中有空的名字，不能读入。").arg(cell);
}

QString MsgRepeatedKindInCell(const QString& cell, const QString& kind) {
  return QStringLiteral("%1：课的类型中有重复的名字“%2”，不能读入。").arg(cell, kind);
}

QString TaskGradeName(const QString& lj) {
  const QString trimmed = lj.trimmed();
  return ValidEntityName(trimmed) ? LjStoredName(trimmed) : QString();
}

QString TaskClassName(const QString& ban) {
  const QString trimmed = ban.trimmed();
  return ValidEntityName(trimmed) ? BanStoredName(trimmed) : QString();
}

namespace {
QString TaskCell(int r, int c) { return kSheetTasks + u'!' + sheet::CellAddress(r, c); }

// The first text and row that gave `key`, recording this one when it is the first.
template <class First>
First FirstOf(QHash<QString, First>& h, const QString& key, const First& now) {
  // Only the first call for a key stores `now`; later calls get that first entry back unchanged.
  auto it = h.find(key);
  if (it == h.end()) it = h.insert(key, now);
  return *it;
}
}  // namespace

QString TaskRowNames::Take(const QString& lj, const QString& ban, int r) {
  const QString ljKey = TaskGradeName(lj);
  if (ljKey.isEmpty()) return QString();
  const First g = FirstOf(lj_, ljKey, First{lj, r});
  // Same key, different text: "高一" in B3 and " 高一" in B5 trim to one grade, so row 5 is refused
  // naming both cells.
  if (g.text != lj)
    return QStringLiteral("%1的年级名“%2”和%3的年级名“%4”不同，读入后却是同一个年级“%5”，不能读入。")
        .arg(TaskCell(g.row, 2), g.text, TaskCell(r, 2), lj, ljKey);
  const QString banName = TaskClassName(ban);
  // A row whose class would not be added still leaves its grade recorded.
  if (banName.isEmpty()) return QString();
  // The import finds a class by its grade's stored name followed by its own.
  const First c = FirstOf(ban_, ljKey + banName, First{ban, r, ljKey});
  // Keys join two names, so classes of different grades can meet: a class of another grade with
  // the same joined key is refused before the texts are compared.
  if (c.grade != ljKey)
    return QStringLiteral("%1的班名“%2”（年级“%3”）和%4的班名“%5”（年级“%6”）不同，读入后却是同一个班“%7”，不能读入。")
        .arg(TaskCell(c.row, 3), c.text, c.grade, TaskCell(r, 3), ban, ljKey, ljKey + banName);
  if (c.text != ban)
    return QStringLiteral("%1的班名“%2”和%3的班名“%4”不同，读入后却是%5的同一个班“%6”，不能读入。")
        .arg(TaskCell(c.row, 3), c.text, TaskCell(r, 3), ban, ljKey, banName);
  return QString();
}

}  // namespace kb
