#include "editors/Editors.h"

#include "editors/NewNameBox.h"
#include "editors/SelectGroup.h"
#include "editors/SelectTea.h"
#include "editors/SetKeJs.h"
#include "editors/SetKm.h"
#include "editors/selectTs.h"

namespace kb {

Editors::Editors(Document& d, QWidget* owner) : d_(d), owner_(owner) {}

Editors::~Editors() {
  // The dialogs belong to the owner; without one they are ours.
  if (owner_) return;
  for (QDialog* w : std::initializer_list<QDialog*>{selectTsSJ_, selectTsHB_, setKeJs_, selectTea_, selectGroup_,
                                                    setKm_, newBan_, newGp_, newTeacher_})
    delete w;
}

int Editors::RunModal(QDialog& dlg) {
  if (run_) return run_(dlg);
  // A box open modeless becomes modal only when shown anew.
  if (dlg.isVisible() && !dlg.isModal()) dlg.hide();
  return dlg.exec();
}

template <class T, class... Args>
T& Editors::Get(QPointer<T>& slot, Args&&... args) {
  if (!slot) slot = new T(std::forward<Args>(args)..., owner_.data());
  return *slot;
}

selectTs& Editors::selectTsSJ() { return Get(selectTsSJ_, d_); }
selectTs& Editors::selectTsHB() { return Get(selectTsHB_, d_); }
SetKeJs& Editors::setKeJs() { return Get(setKeJs_, d_); }
SelectTea& Editors::selectTea() { return Get(selectTea_, *this); }
SelectGroup& Editors::selectGroup() { return Get(selectGroup_, *this); }
SetKm& Editors::setKm() { return Get(setKm_, *this); }
NewNameBox& Editors::newBan() { return Get(newBan_, d_, NameKind::Ban); }
NewNameBox& Editors::newGp() { return Get(newGp_, d_, NameKind::Gp); }
NewNameBox& Editors::newTeacher() { return Get(newTeacher_, d_, NameKind::Teacher); }

void Editors::ShowModeless(NewNameBox& box) {
  if (box.isVisible() && box.isModal()) return;  // held by a modal caller
  box.setModal(false);
  box.Load();
  box.show();
  box.raise();
  box.activateWindow();
}

void Editors::OpenNewBan(const QString& grade) {
  NewNameBox& box = newBan();
  box.ljStr = grade;
  ShowModeless(box);
}

void Editors::OpenNewTeacher() { ShowModeless(newTeacher()); }

}  // namespace kb
