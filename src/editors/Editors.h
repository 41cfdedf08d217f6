#pragma once
// The editors' dialogs, one instance each for the life of the program, created
// on first use with the main window as owner (so a run holds them) and keeping
// their public fields between openings. Dialogs that open other dialogs reach
// them here. Modal showing goes through one seam that tests script.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

#include "model/document.h"

namespace kb {

class NewNameBox;
class SelectGroup;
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

  selectTs& selectTsSJ();
  selectTs& selectTsHB();
  SetKeJs& setKeJs();
  SelectTea& selectTea();
  SelectGroup& selectGroup();
  SetKm& setKm();
  NewNameBox& newBan();
  NewNameBox& newGp();
  NewNameBox& newTeacher();

  // The navigation tree's 新建 on a grade and on the teachers folder: the box
  // opens modeless (a box already open comes to the front, loaded afresh).
  void OpenNewBan(const QString& grade);
  void OpenNewTeacher();

 private:
  template <class T, class... Args>
  T& Get(QPointer<T>& slot, Args&&... args);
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
};

}  // namespace kb
