#pragma once
// The teacher sheet "教师属性": a teacher's assignments with their lessons per
// lesson kind, the count summary, pinyin code, sex, groups and requirements;
// it creates, deletes, renames and steps through the teachers. A thin view
// over TeaSheet, which holds the state and does every write.
#include <QDialog>

#include "editors/tea_sheet.h"

class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTreeWidget;

namespace kb {

class ClickLineEdit;
class Editors;

class SetTea : public QDialog {
  Q_OBJECT
 public:
  explicit SetTea(Editors& ed, QWidget* parent = nullptr);

  TeaSheet& Sheet() { return sheet_; }
  // Opens the sheet on teacher `index` (-1: the one of its last use), modeless
  // or modally. A sheet already open keeps its teacher and comes to the front.
  void Open(int index, bool modal);

  // Shows the sheet's state in the controls, and takes the edits back.
  void ShowSheet();
  void TakeEdits();

  void Command1_Click();  // 任课情况
  void Command2_Click();  // 确定
  void Command3_Click();  // 取消
  void Command4_Click();  // 新建
  void Command5_Click();  // 删除
  void Command6_Click();  // 改名
  void Command7_Click();  // ↑
  void Command8_Click();  // ↓
  void Text2_Click();     // the group picker
  void Text3_Click();     // the requirement grid
  void Menu_R_Del_Click();
  void Menu_R_Edit_Click();

  QTreeWidget* ListView1() const { return list_; }
  QLabel* Label4() const { return label4_; }
  QLineEdit* Text1() const { return text1_; }
  QLineEdit* Text4() const { return text4_; }
  ClickLineEdit* Text2() const { return text2_; }
  ClickLineEdit* Text3() const { return text3_; }
  QRadioButton* Option1(int i) const { return i == 0 ? male_ : female_; }
  QLabel* Image1() const { return image_; }

 private:
  void Run(void (TeaSheet::*command)());
  void ShowSexPicture();

  Editors& ed_;
  TeaSheet sheet_;
  QTreeWidget* list_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text4_ = nullptr;
  ClickLineEdit* text2_ = nullptr;
  ClickLineEdit* text3_ = nullptr;
  QRadioButton* male_ = nullptr;
  QRadioButton* female_ = nullptr;
  QLabel* image_ = nullptr;
  QLabel* label4_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace kb
