#include "model/history_restore.h"

#include "model/cell_primitives.h"
#include "model/lookups.h"

namespace kb {

RestoredLesson LessonToRestore(const Document& d, const RecItem& it, bool redo) {
  RestoredLesson r;
  const QString& name = redo ? it.KmC : it.OldKmC;
  // FindBanKm alone would find the empty entry of a class without subjects.
  r.km = name.isEmpty() ? kKmAuto : FindBanKm(d, it.ban, name);
  if (r.km < 0) return r;
  const BanKm& sub = d.Ban[static_cast<size_t>(it.ban)].Kms[static_cast<size_t>(r.km)];
  r.tea = sub.Tea;
  r.js = sub.Js;
  if (it.HasCell) {
    const QString& tea = redo ? it.TeaC : it.OldTea;
    const QString& js = redo ? it.JsC : it.OldJs;
    if ((redo ? it.OwnTeaC : it.OldOwnTea) && (tea.isEmpty() || FindTea(d, tea) >= 0)) r.tea = tea;
    if ((redo ? it.OwnJsC : it.OldOwnJs) && (js.isEmpty() || FindJs(d, js) >= 0)) r.js = js;
  }
  // Left as it was, the cell would keep what the step put there, perhaps past
  // that lesson's count.
  if (HeldByMerged(d, r.tea, it.njs)) r.km = kKmClear;
  return r;
}

}  // namespace kb
