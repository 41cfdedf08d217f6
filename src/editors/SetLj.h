#pragma once
// The grade sheet "设置年级": one grade's name, short name and classes with
// their head teachers; creates, deletes, renames and steps through the grades.
// A thin view over GradeSheet.
#include "editors/RecordSheetWindow.h"
#include "editors/grade_sheet.h"

class QLineEdit;
class QTreeWidget;

namespace kb {

class SetLj : public RecordSheetWindow<GradeSheet> {
  Q_OBJECT
 public:
  explicit SetLj(Editors& ed, QWidget* parent = nullptr);

  void ShowSheet() override;
  void TakeEdits() override;

  void Command1_Click();  // 新建
  void Command2_Click();  // 删除
  void Command3_Click();  // 改名
  void Command4_Click();  // 确定
  void Command5_Click();  // 取消
  void Command7_Click();  // ↑
  void Command8_Click();  // ↓

  QTreeWidget* ListView1() const { return list_; }
  QLineEdit* Text1() const { return text1_; }
  QLineEdit* Text2() const { return text2_; }

 private:
  QTreeWidget* list_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
};

}  // namespace kb
