/*
 * Turns a name-entry box's text into new or found classes, teacher groups or teachers. Class entry
 * first needs some named grade and a grade that FindLj finds. The whole text then goes through
 * NameRefusal, and each non-blank "|" part goes to the add operation of its kind.
 */
#include "editors/name_entry.h"

#include <QStringList>
#include <algorithm>

#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/room_teacher_ops.h"
#include "model/subject_group_ops.h"

namespace kb {

bool AnyGrade(const Document& d) {
  return std::any_of(d.Lj.begin(), d.Lj.end(), [](const LjRec& l) { return !l.Name.isEmpty(); });
}

QString MsgMakeGradeFirst() { return QStringLiteral("请先建立年级，再在年级中新建班。"); }

NameEntryOutcome CreateNames(Document& d, NameKind kind, const QString& grade, const QString& text, int* result) {
  if (kind == NameKind::Ban) {
    // Empty class text returns close false with no message, so the box stays open. For the other
    // kinds, empty text closes the box below.
    if (text.isEmpty()) return {};
    if (!AnyGrade(d)) return {false, MsgMakeGradeFirst()};
    if (FindLj(d, grade) < 0) return {false, QStringLiteral("没有找到你提供的年级！")};
  }
  // The document refuses such a name silently; say so instead of dropping it.
  if (const QString refused = NameRefusal(text, true); !refused.isEmpty()) return {false, refused};
  if (text.isEmpty()) return {true, {}};
  for (const QString& part : text.split(u'|')) {
    if (part.trimmed().isEmpty()) continue;
    int r = -1;
    switch (kind) {
      case NameKind::Ban:
        r = AddBan(d, grade, part);
        break;
      case NameKind::Gp:
        r = AddGp(d, part, QString(), 0, false);
        break;
      case NameKind::Teacher:
        r = AddTea(d, part, QString());
        break;
    }
    // `result` keeps the last non-negative index: for "A|B" it is B's.
    if (r >= 0 && result) *result = r;
  }
  return {true, {}};
}

}  // namespace kb
