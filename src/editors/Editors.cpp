/*
 * Creates each editor dialog on first request in a QPointer slot, with the owner widget as parent,
 * so a dialog deleted elsewhere is built anew the next time it is asked for. Openers either show a
 * dialog modeless in front or run it modally through RunModal, which hands the dialog to an
 * installed runner before falling back to exec(). The pickers' public fields are written before
 * Load and read back after the modal run. A follower on the document rejects every visible dialog
 * when the document is replaced, and the destructor deletes the dialogs itself only when there is
 * no owner.
 */
#include "editors/Editors.h"

#include "editors/NewNameBox.h"
#include "editors/SelectGroup.h"
#include "editors/SelectKM2.h"
#include "editors/SelectKM3.h"
#include "editors/SelectKM4.h"
#include "editors/SetBan.h"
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

Editors::Editors(Document& d, QWidget* owner) : d_(d), owner_(owner), qtInput_(owner), replaced_(d) {
  // What the dialogs hold belongs to the document replaced: they close unwritten.
  replaced_.Replaced = [this] {
    // A null slot (never created or already deleted) is skipped, and only shown dialogs are
    // rejected.
    for (QDialog* w : Dialogs())
      if (w && w->isVisible()) w->reject();
  };
}

Editors::~Editors() {
  // The dialogs belong to the owner; without one they are ours.
  if (owner_) return;
  // Deleting a null pointer does nothing, so slots never filled need no check here.
  for (QDialog* w : Dialogs()) delete w;
}

// Slots not yet filled come back null; the replace handler and the destructor both walk this list,
// so a new slot must be added here as well.
std::vector<QDialog*> Editors::Dialogs() const {
  return {selectTsSJ_, selectTsHB_, setKeJs_,    selectTea_,   selectGroup_, setKm_,    newBan_,
          newGp_,      newTeacher_, selectKM4_,  selectTsTea_, setTea_,      setClassRom_, setLj_,
          setGroup_,   setKCts_,    setBan_,     selectKM2_,   selectKM3_};
}

int Editors::RunModal(QDialog& dlg) {
  // An installed runner takes over completely: the hide-and-exec path below is skipped.
  if (run_) return run_(dlg);
  // A box open modeless becomes modal only when shown anew.
  if (dlg.isVisible() && !dlg.isModal()) dlg.hide();
  return dlg.exec();
}

bool Editors::RaiseIfOpen(QDialog& dlg) {
  if (!dlg.isVisible()) return false;
  dlg.raise();
  dlg.activateWindow();
  return true;
}

void Editors::ShowSheet(QDialog& dlg, bool modal) {
  dlg.setModal(modal);
  if (modal) {
    RunModal(dlg);
  } else {
    dlg.show();
    dlg.raise();
    dlg.activateWindow();
  }
}

template <class T, class... Args>
T& Editors::Get(QPointer<T>& slot, Args&&... args) {
  // The owner is passed as the last constructor argument, after the forwarded ones; a slot emptied
  // by deletion gets a fresh instance whose public fields start over.
  if (!slot) slot = new T(std::forward<Args>(args)..., owner_.data());
  return *slot;
}

selectTs& Editors::selectTsSJ() { return Get(selectTsSJ_, d_); }
selectTs& Editors::selectTsHB() { return Get(selectTsHB_, d_); }
SetKeJs& Editors::setKeJs() { return Get(setKeJs_, d_); }
SelectTea& Editors::selectTea() { return Get(selectTea_, *this); }
SelectGroup& Editors::selectGroup() {
  // The group-editor callback is attached only when the dialog is created, once per instance, and
  // opens the group sheet modally.
  if (!selectGroup_) Get(selectGroup_, *this).SetGroupEditor([this](int gp) { OpenSetGroup(gp, true); });
  return *selectGroup_;
}
SetKm& Editors::setKm() { return Get(setKm_, *this); }
NewNameBox& Editors::newBan() { return Get(newBan_, d_, NameKind::Ban); }
NewNameBox& Editors::newGp() { return Get(newGp_, d_, NameKind::Gp); }
NewNameBox& Editors::newTeacher() { return Get(newTeacher_, d_, NameKind::Teacher); }

SetBan& Editors::setBan() { return Get(setBan_, *this); }
SelectKM2& Editors::selectKM2() { return Get(selectKM2_, *this); }
SelectKM3& Editors::selectKM3() { return Get(selectKM3_, *this); }

void Editors::OpenSetBan(std::optional<int> ban) {
  SetBan& s = setBan();
  if (s.isVisible() && s.isModal()) return;  // held by a grid
  s.OpenFor(ban);
  // Cleared before show, so a sheet last run modally comes up modeless.
  s.setModal(false);
  s.show();
  s.raise();
  s.activateWindow();
}

// Unlike OpenSetBan there is no visibility check: RunModal hides a sheet that is open modeless and
// runs it anew as modal.
void Editors::ShowSetBanModal(int ban) {
  SetBan& s = setBan();
  s.OpenFor(ban);
  RunModal(s);
}

// Example: ban 3, njs 5, km 12 in; the picker loads with tea -1 and km 12, and km leaves unchanged
// at 12 unless a row was chosen.
bool Editors::PickClassCell(int ban, int njs, int& km) {
  SelectKM2& p = selectKM2();
  p.ban = ban;
  p.js = njs;
  p.tea = -1;
  p.km = km;
  p.Load();
  RunModal(p);
  if (p.Chosen) km = p.km;
  return p.Chosen;
}

bool Editors::PickTeacherCell(int tea, int njs, int& ban, int& km) {
  SelectKM3& p = selectKM3();
  p.ban = -1;
  p.js = njs;
  p.tea = tea;
  p.km = -1;
  p.Load();
  RunModal(p);
  // ban and km are copied out even when nothing was chosen, so callers should test the return
  // first.
  ban = p.ban;
  km = p.km;
  return p.Chosen;
}

void Editors::ShowModeless(NewNameBox& box) {
  if (box.isVisible() && box.isModal()) return;  // held by a modal caller
  box.setModal(false);
  // Loading before show refreshes a box that is already visible; showEvent then finds loaded_ set
  // and does not load again.
  box.Load();
  box.show();
  box.raise();
  box.activateWindow();
}

void Editors::OpenNewBan(const QString& grade) {
  NewNameBox& box = newBan();
  // Set before ShowModeless, because Load writes ljStr into the grade box.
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
  // qobject_cast gives null for an owner that is deleted or is not the main window, and then
  // nothing is selected.
  if (auto* main = qobject_cast<KbMain*>(owner_.data())) main->TreeView1Select(name, act);
}

}  // namespace kb
