#pragma once
// The editors' dialogs, one instance each for the life of the program, created
// on first use with the main window as owner (so a run holds them) and keeping
// their public fields between openings. Dialogs that open other dialogs reach
// them here. Modal showing goes through one seam that tests script. When the
// document is replaced every dialog open closes without writing.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "mainwin/InputBox.h"
#include "model/document.h"
#include "model/document_follower.h"

namespace kb {

class NewNameBox;
class SelectKM4;
class SelectTsTea;
class SetClassRom;
class SetGroup;
class SetKCts;
class SetLj;
class SetTea;
class SelectGroup;
class SelectKM2;
class SelectKM3;
class SetBan;
class SelectTea;
class SetKeJs;
class SetKm;
class selectTs;

class Editors {
 public:
  Editors(Document& d, QWidget* owner);
  ~Editors();
  Editors(const Editors&) = delete;
  Editors& operator=(const Editors&) = delete;

  Document& Doc() const { return d_; }
  QWidget* Owner() const { return owner_; }

  // Shows a dialog modally and returns its result; Qt's exec() unless a test
  // installed its own runner (which answers the dialog without an event loop).
  using ModalRunner = std::function<int(QDialog&)>;
  void SetModalRunner(ModalRunner run) { run_ = std::move(run); }
  int RunModal(QDialog& dlg);
  // A record sheet asked for while open keeps its record and comes to the
  // front: true when dlg was open (and nothing more is to be done).
  static bool RaiseIfOpen(QDialog& dlg);
  // Shows a loaded record sheet modally (through RunModal) or modeless in front.
  void ShowSheet(QDialog& dlg, bool modal);

  selectTs& selectTsSJ();
  selectTs& selectTsHB();
  SetKeJs& setKeJs();
  SelectTea& selectTea();
  SelectGroup& selectGroup();
  SetKm& setKm();
  NewNameBox& newBan();
  NewNameBox& newGp();
  NewNameBox& newTeacher();
  SetBan& setBan();
  SelectKM2& selectKM2();
  SelectKM3& selectKM3();

  // The class sheet from the main window: modeless, for class ban (the class
  // of the previous use when none is given); a sheet already open stores the
  // class it shows and moves to ban.
  void OpenSetBan(std::optional<int> ban);
  // The class sheet from a class grid: modal for class ban; returns when it closes.
  void ShowSetBanModal(int ban);

  // The cell pickers, modal. A class cell: true when a row was chosen, km then
  // the KmCode chosen. A teacher cell: true when a row was chosen, ban and km
  // then the class and subject (ban -1 for 清空 and 自动).
  bool PickClassCell(int ban, int njs, int& km);
  bool PickTeacherCell(int tea, int njs, int& ban, int& km);

  // The navigation tree's 新建 on a grade and on the teachers folder: the box
  // opens modeless (a box already open comes to the front, loaded afresh).
  void OpenNewBan(const QString& grade);
  void OpenNewTeacher();

  // The property sheets, each opened on a record index (-1: the record of its
  // last use), modeless with the main window as owner or modally. A sheet
  // already open keeps its record and comes to the front.
  SelectKM4& selectKM4();
  SelectTsTea& selectTsTea();
  SetTea& setTea();
  void OpenSetTea(int tea, bool modal = false);
  SetClassRom& setClassRom();
  void OpenSetClassRom(int crom, bool modal = false);
  SetLj& setLj();
  void OpenSetLj(int lj, bool modal = false);
  SetGroup& setGroup();
  void OpenSetGroup(int gp, bool modal = false);
  SetKCts& setKCts();
  // The merged-lesson editor has no index to set: it shows the record of its last use.
  void OpenSetKCts(bool modal = false);

  // The sheets' input boxes (改名, 新建): Qt's unless a test installed its own.
  void SetInputBox(InputBox* box) { input_ = box; }
  InputBox& Input() { return input_ ? *input_ : qtInput_; }
  // Selects the navigation tree's node of a name (Act "Ste", ...) when the
  // owner is the main window.
  void SelectTreeNode(const QString& name, const QString& act);

 private:
  template <class T, class... Args>
  T& Get(QPointer<T>& slot, Args&&... args);
  std::vector<QDialog*> Dialogs() const;
  void ShowModeless(NewNameBox& box);

  Document& d_;
  QPointer<QWidget> owner_;
  ModalRunner run_;
  QPointer<selectTs> selectTsSJ_, selectTsHB_;
  QPointer<SetKeJs> setKeJs_;
  QPointer<SelectTea> selectTea_;
  QPointer<SelectGroup> selectGroup_;
  QPointer<SetKm> setKm_;
  QPointer<NewNameBox> newBan_, newGp_, newTeacher_;
  QPointer<SetBan> setBan_;
  QPointer<SelectKM2> selectKM2_;
  QPointer<SelectKM3> selectKM3_;
  QPointer<SelectKM4> selectKM4_;
  QPointer<SelectTsTea> selectTsTea_;
  QPointer<SetTea> setTea_;
  QPointer<SetClassRom> setClassRom_;
  QPointer<SetLj> setLj_;
  QPointer<SetGroup> setGroup_;
  QPointer<SetKCts> setKCts_;
  QtInputBox qtInput_;
  InputBox* input_ = nullptr;
  DocumentFollower replaced_;
};

}  // namespace kb
