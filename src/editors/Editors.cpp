#include "editors/Editors.h"

#include "editors/NewNameBox.h"
#include "editors/SelectGroup.h"
#include "editors/SelectKM4.h"
#include "editors/SelectTea.h"
#include "editors/SelectTsTea.h"
#include "editors/SetClassRom.h"
#include "editors/SetGroup.h"
#include "editors/SetKCts.h"
#include "editors/SetLj.h"
#include "editors/SetTea.h"
#include "mainwin/KbMain.h"
#include "editors/SetKeJs.h"
#include "editors/SetKm.h"
#include "editors/selectTs.h"

namespace kb {

Editors::Editors(Document& d, QWidget* owner) : d_(d), owner_(owner), qtInput_(owner) {}

Editors::~Editors() {
  // The dialogs belong to the owner; without one they are ours.
  if (owner_) return;
  for (QDialog* w : std::initializer_list<QDialog*>{selectTsSJ_, selectTsHB_, setKeJs_, selectTea_, selectGroup_,
                                                    setKm_, newBan_, newGp_, newTeacher_, selectKM4_,
                                                    selectTsTea_, setTea_, setClassRom_, setLj_, setGroup_, setKCts_})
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
SelectGroup& Editors::selectGroup() {
  if (!selectGroup_) Get(selectGroup_, *this).SetGroupEditor([this](int gp) { OpenSetGroup(gp, true); });
  return *selectGroup_;
}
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

SelectKM4& Editors::selectKM4() { return Get(selectKM4_, d_); }
SelectTsTea& Editors::selectTsTea() { return Get(selectTsTea_, *this); }
SetTea& Editors::setTea() { return Get(setTea_, *this); }

void Editors::OpenSetTea(int tea, bool modal) { setTea().Open(tea, modal); }
SetClassRom& Editors::setClassRom() { return Get(setClassRom_, *this); }
void Editors::OpenSetClassRom(int crom, bool modal) { setClassRom().Open(crom, modal); }
SetLj& Editors::setLj() { return Get(setLj_, *this); }
void Editors::OpenSetLj(int lj, bool modal) { setLj().Open(lj, modal); }
SetGroup& Editors::setGroup() { return Get(setGroup_, *this); }
void Editors::OpenSetGroup(int gp, bool modal) { setGroup().Open(gp, modal); }
SetKCts& Editors::setKCts() { return Get(setKCts_, *this); }
void Editors::OpenSetKCts(bool modal) { setKCts().Open(modal); }

void Editors::SelectTreeNode(const QString& name, const QString& act) {
  if (auto* main = qobject_cast<KbMain*>(owner_.data())) main->TreeView1Select(name, act);
}

}  // namespace kb
