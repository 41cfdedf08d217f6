/*
 * Keeps the teaching assignments in each teacher's Rk list inside the wizard state, finding a
 * teacher by name through FindTeacher. ClassRows builds the page's class list with grade header
 * rows. SaveTeaRk replaces one teacher's list and blanks the same texts in every other teacher's
 * list. Blanked entries stay where they are, and TeacherAssignments filters them out.
 */
#include "settings/wizard_assignments.h"

namespace kb {

namespace {
// A header row both starts and ends with this mark, and IsHeaderRow tests only the end.
const QString kStars = QStringLiteral("★★");

TeaRkRec* FindTeacher(WizardState& s, const QString& name) {
  if (name.isEmpty()) return nullptr;
  for (TeaRkRec& t : s.TeaList)
    if (t.Name == name) return &t;
  return nullptr;
}
}  // namespace

QStringList ClassRows(const WizardState& s) {
  QStringList rows;
  for (size_t g = 0; g < s.LjList.size(); ++g) {
    rows << kStars + s.LjList[g].Name + kStars;
    // A class is listed under grade g through BanLj. Entries past BanLj's end, and empty entries,
    // are skipped.
    for (int b = 0; b < s.BanList.size(); ++b)
      if (static_cast<size_t>(b) < s.BanLj.size() && s.BanLj[static_cast<size_t>(b)] == static_cast<int>(g) &&
          !s.BanList[b].isEmpty())
        rows << s.BanList[b];
  }
  return rows;
}

bool IsHeaderRow(const QString& row) { return row.endsWith(kStars); }

QString AssignmentText(const QString& subject, const QString& className) {
  return subject + QLatin1Char(' ') + className;
}

QStringList TeacherAssignments(const WizardState& s, const QString& teacher) {
  QStringList out;
  if (const TeaRkRec* t = FindTeacher(const_cast<WizardState&>(s), teacher))
    for (const QString& r : t->Rk)
      if (!r.isEmpty()) out << r;
  return out;
}

void SaveTeaRk(WizardState& s, const QString& teacher, const QStringList& rows) {
  TeaRkRec* t = FindTeacher(s, teacher);
  if (!t) return;
  if (rows.isEmpty()) {
    // One empty entry rather than an empty list, the same shape CheckStep gives each new teacher.
    t->Rk = QStringList{QString()};
    return;
  }
  t->Rk = rows;
  for (TeaRkRec& other : s.TeaList) {
    if (&other == t) continue;
    // Texts are cleared, not erased, so other lists keep their length. Given rows {"语文 1班"},
    // another teacher's "语文 1班" becomes "".
    for (QString& r : other.Rk)
      if (rows.contains(r)) r.clear();
  }
}

}  // namespace kb
