#include "printing/settings_task_names.h"

#include "model/entity_lists.h"
#include "model/grade_class_ops.h"

namespace kb {

QString MsgSeparatorInCell(const QString& cell, const QString& name) {
  const QChar sep = name.contains(u',') ? u',' : u'|';
  return QStringLiteral("%1：名字“%2”中有“%3”，名字中不能有“,”或“|”，不能读入。").arg(cell, name, QString(sep));
}

namespace {
// The first text and cell that gave `key`, recording this one when it is the first.
template <class Hash, class First>
const First& FirstOf(Hash& h, const QString& key, const First& now) {
  auto it = h.find(key);
  if (it == h.end()) it = h.insert(key, now);
  return *it;
}
}  // namespace

QString TaskRowNames::Take(const QString& lj, const QString& ljCell, const QString& ban, const QString& banCell) {
  const QString grade = lj.trimmed();
  if (!ValidEntityName(grade)) return QString();
  const QString ljKey = LjStoredName(grade);
  const First g = FirstOf(lj_, ljKey, First{lj, ljCell});
  if (g.text != lj)
    return QStringLiteral("%1的年级名“%2”和%3的年级名“%4”不同，读入后却是同一个年级“%5”，不能读入。")
        .arg(g.cell, g.text, ljCell, lj, ljKey);
  const QString cls = ban.trimmed();
  if (!ValidEntityName(cls)) return QString();
  // The import finds a class by its grade's stored name followed by its own.
  const QString banName = BanStoredName(cls);
  const First c = FirstOf(ban_, ljKey + banName, First{ban, banCell});
  if (c.text != ban)
    return QStringLiteral("%1的班名“%2”和%3的班名“%4”不同，读入后却是%5的同一个班“%6”，不能读入。")
        .arg(c.cell, c.text, banCell, ban, ljKey, banName);
  return QString();
}

}  // namespace kb
