#pragma once
// The group picker "选择科目/组": several teacher groups, or (ShowGs 1) one entry
// of the subjects and groups. The caller sets GpTxt (and ShowGs), shows it
// modally and reads GpTxt back. Every close sets ShowGs back to 0.
#include <QDialog>
#include <QListWidget>
#include <QString>
#include <functional>

class QLineEdit;
class QMenu;

namespace kb {

class Editors;

// The picker's list: buttons other than the left one leave the selection alone
// (they pick in single mode or open the menu); every release is reported with
// the item under the pointer.
class GroupListView : public QListWidget {
  Q_OBJECT
 public:
  using QListWidget::QListWidget;
  // True while a press of another button than the left one should select as well.
  bool selectOnAnyButton = false;

 signals:
  void Released(QListWidgetItem* item, Qt::MouseButton button, const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class SelectGroup : public QDialog {
  Q_OBJECT
 public:
  explicit SelectGroup(Editors& ed, QWidget* parent = nullptr);

  // In: the names shown chosen; out: the chosen names ("|"-joined).
  QString GpTxt;
  // 1: one entry of every subject and group; anything else: several teacher groups.
  int ShowGs = 0;

  // The subject and group sheet behind 编辑 (opened on an index of Gp); until
  // one is set the item stays disabled.
  void SetGroupEditor(std::function<void(int gp)> edit) { editGroup_ = std::move(edit); }

  // Fills the list from the document and selects the entries named in GpTxt.
  void WriteGpList();
  // A mouse button released over the list at `item` (null for none).
  void ListView1_MouseUp(QListWidgetItem* item, Qt::MouseButton button, const QPoint& globalPos);

  // 确定: a text the saved document cannot carry is told and the picker stays.
  void Command1_Click();
  void Command2_Click();  // 取消
  void Menu_R_Select_Click();
  void Menu_R_Cancel_Click();
  void Menu_R_New_Click();
  void Menu_R_Edit_Click();

  GroupListView* ListView1() const { return list_; }
  QLineEdit* Text1() const { return text1_; }
  QMenu* Menu_R() const { return menu_; }
  QAction* MenuItem(const QString& name) const;  // "Menu_R_Select", ...
  int MenuRow() const { return menuRow_; }

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void SelGpByTxt();
  void TextFromSelection();

  Editors& ed_;
  bool loaded_ = false;
  int menuRow_ = -1;
  std::function<void(int)> editGroup_;
  GroupListView* list_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace kb
