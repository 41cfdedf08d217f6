#pragma once
// The subject and group sheet "设置科目/组": one entry's kind, pinyin code, the
// requirements of its teachers and of its class subjects, and its members;
// creates subjects, deletes entries and steps through the list. A thin view
// over GroupSheet.
#include "editors/RecordSheetWindow.h"
#include "editors/group_sheet.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kb {

class ClickLineEdit;

class SetGroup : public RecordSheetWindow<GroupSheet> {
  Q_OBJECT
 public:
  explicit SetGroup(Editors& ed, QWidget* parent = nullptr);

  void ShowSheet() override;
  void TakeEdits() override;

  void Command1_Click();  // 确定
  void Command2_Click();  // 取消
  void Command4_Click();  // 新建
  void Command5_Click();  // 删除
  void Command7_Click();  // ↑
  void Command8_Click();  // ↓
  void Command9_Click();  // 帮助
  void Option1_Click(bool isKm);
  void Text2_Click();  // subject-side requirement grid
  void Text3_Click();  // teacher-side requirement grid

  QListWidget* List1() const { return list1_; }
  QListWidget* List2() const { return list2_; }
  QLineEdit* Text1() const { return text1_; }
  QLineEdit* Text4() const { return text4_; }
  ClickLineEdit* Text2() const { return text2_; }
  ClickLineEdit* Text3() const { return text3_; }
  QRadioButton* Option1(int i) const { return i == 0 ? km_ : group_; }
  QPushButton* Command6() const { return rename_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void EditTs(ClickLineEdit* box);

  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text4_ = nullptr;
  ClickLineEdit* text2_ = nullptr;
  ClickLineEdit* text3_ = nullptr;
  QRadioButton* km_ = nullptr;
  QRadioButton* group_ = nullptr;
  QPushButton* rename_ = nullptr;
};

}  // namespace kb
