#pragma once
// What the two cell pickers share: the icon list with a verdict line above it
// and a three-panel status bar below, the row under the pointer becoming the
// selected row, a release of any button but the right one choosing it, and the
// context menu 选取 / 新建 / 删除 / 编辑. Chosen tells a caller whether a row was
// chosen or the window was closed.
#include <QDialog>
#include <QString>
#include <vector>

#include "editors/km_choices.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QStatusBar;

namespace kb {

class Editors;

class PickerDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PickerDialog(Editors& ed, QWidget* parent = nullptr);

  // True only after 选取; false again on every loading.
  bool Chosen = false;

  // Fills the list from the document (run when the window shows).
  virtual void Load() = 0;
  bool Loaded() const { return loaded_; }

  // The pointer rests on row `row` (from 0; nothing for a row outside the list).
  void HoverRow(int row);
  // A mouse button was released over the list: the right one opens the menu at
  // globalPos, any other chooses the selected row.
  void ListMouseUp(Qt::MouseButton button, const QPoint& globalPos);
  // Sets the menu's items for the selected row (before it pops up).
  virtual void PrepareMenu() = 0;

  virtual void Menu_R_select_Click() = 0;
  virtual void Menu_R_Add_Click() = 0;
  virtual void Menu_R_Del_Click() = 0;
  virtual void Menu_R_Edit_Click() = 0;

  QListWidget* ListView1() const { return list_; }
  QLabel* Label1() const { return label1_; }
  QStatusBar* StatusBar1() const { return status_; }
  // Status panel 1..3.
  QLabel* Panel(int i) const { return panels_[i >= 1 && i <= 3 ? i - 1 : 0]; }
  QMenu* Menu_R() const { return menu_; }
  QAction* Menu_R_select() const { return select_; }
  QAction* Menu_R_Add() const { return add_; }
  QAction* Menu_R_Del() const { return del_; }
  QAction* Menu_R_Edit() const { return edit_; }
  // The selected row, -1 for none.
  int SelectedRow() const;

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  // The texts of a hovered row.
  virtual PickHover Hover(int row) = 0;
  // Puts the rows in the list and selects `selected` (-1: none).
  void ShowRows(const std::vector<PickRow>& rows, int selected);
  // The subject dialog shown modally on `theSet`; its text afterwards.
  QString EditKmset(const QString& theSet);

  Editors& ed_;
  bool loaded_ = false;

 private:
  QListWidget* list_ = nullptr;
  QLabel* label1_ = nullptr;
  QStatusBar* status_ = nullptr;
  QLabel* panels_[3] = {nullptr, nullptr, nullptr};
  QMenu* menu_ = nullptr;
  QAction* select_ = nullptr;
  QAction* add_ = nullptr;
  QAction* del_ = nullptr;
  QAction* edit_ = nullptr;
};

}  // namespace kb
