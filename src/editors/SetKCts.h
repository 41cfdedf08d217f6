#pragma once
// The merged-lesson editor "设置大课（合班课）": steps through the merged
// lessons and edits the one shown, its subject, teachers, classes, cells and
// week. A thin view over HbSheet.
#include <QDialog>
#include <array>

#include "editors/hb_sheet.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kb {

class ClickLineEdit;
class Editors;

class SetKCts : public QDialog {
  Q_OBJECT
 public:
  explicit SetKCts(Editors& ed, QWidget* parent = nullptr);

  HbSheet& Sheet() { return sheet_; }
  // Opens on the record of its last use; an editor already open comes to the front.
  void Open(bool modal = false);
  void ShowSheet();
  void TakeEdits();

  void Command1_Click();   // 确定
  void Command2_Click();   // 取消
  void Command3_Click();   // 帮助
  void Command11_Click();  // ↓
  void Command12_Click();  // ↑
  void Command13_Click();  // 新建
  void Command14_Click();  // 删除
  void List1_Click();
  void List2_Click();
  void Text2_Click();

  QLabel* Label4() const { return label4_; }
  QLineEdit* Text1() const { return text1_; }
  QListWidget* List1() const { return list1_; }
  QListWidget* List2() const { return list2_; }
  ClickLineEdit* Text2() const { return text2_; }
  QRadioButton* Option1(int i) const { return options_.at(static_cast<size_t>(i)); }

 private:
  void Run(void (HbSheet::*command)());

  Editors& ed_;
  HbSheet sheet_;
  QLabel* label4_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  ClickLineEdit* text2_ = nullptr;
  std::array<QRadioButton*, 5> options_{};
};

}  // namespace kb
