/*
 * Text helpers for the subject dialog: the count box choices, the split fields of a settings text,
 * the class key of field 0, the checks of the input, and the text handed back. That text follows
 * KmsetToStr's field order but leaves the class field empty.
 */
#include "editors/set_km_fields.h"

#include "editors/kmset.h"
#include "editors/name_entry.h"
#include "model/entity_lists.h"
#include "model/lookups.h"
#include "model/storable_text.h"

namespace kb {

QStringList CountChoices(int weekNum) {
  // A weekNum of zero or less counts as 1 so that the loop advances. For example, 3 gives 0, 3, …,
  // 99.
  const int w = weekNum > 0 ? weekNum : 1;
  QStringList c;
  for (int v = 0; v <= 100; v += w) c << QString::number(v);
  return c;
}

QStringList KmsetFields(const Document& d, const QString& theSet) {
  QStringList f = (theSet.isEmpty() ? BlankKmset(d) + u',' : theSet).split(u',');
  while (f.size() < static_cast<int>(d.KeXZ.size()) + 7) f << QString();
  return f;
}

QString KmsetClassKey(const Document& d, const QStringList& fields) {
  if (fields.isEmpty()) return {};
  bool ok = false;
  const int ban = fields[0].toInt(&ok);
  if (!ok || ban < 0 || ban >= static_cast<int>(d.Ban.size())) return {};
  const BanRec& b = d.Ban[static_cast<size_t>(ban)];
  // An unnamed class gives "" rather than a key.
  return b.Name.isEmpty() ? QString() : BanKey(b);
}

QString CheckKmInput(const KmInput& in) {
  if (in.subject == AutoYs()) return QStringLiteral("“自动”不能作为科目的名字！");
  for (const QString* s : {&in.subject, &in.teacher, &in.room})
    if (const QString refused = NameRefusal(*s, false); !refused.isEmpty()) return refused;
  if (!ValidEntityName(in.subject)) return SeparatorInNameMessage();
  if (in.ts.contains(u',')) return SeparatorInNameMessage();
  if (const QString refused = UncarriedRefusal(in.ts, QStringLiteral("特殊要求")); !refused.isEmpty()) return refused;
  for (const QString& c : in.counts) {
    // Empty count boxes pass; StrtoKmset reads them as 0.
    if (c.isEmpty()) continue;
    bool ok = false;
    const int v = c.toInt(&ok);
    if (!ok || v < 0 || v > 32767) return QStringLiteral("课时数必须是0到32767之间的整数！");
  }
  return {};
}

QString CheckKmTeacher(const Document& d, const QString& teacher) {
  if (teacher.isEmpty() || FindTea(d, teacher) >= 0) return {};
  return QStringLiteral("没有找到教师“%1”！").arg(teacher);
}

QString BuildKmset(const KmInput& in, int km) {
  // Field 0 is left empty, so the class is not in the text handed back.
  QStringList f{QString(), QString::number(km), in.subject, in.teacher, in.room, in.ts};
  f << in.counts;
  return f.join(u',');
}

}  // namespace kb
