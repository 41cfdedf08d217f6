#pragma once
// The classroom sheet "设置教室": one special classroom's name, capacity,
// requirement and the class subjects using it; creates, deletes, renames and
// steps through the classrooms. A thin view over RoomSheet.
#include "editors/RecordSheetWindow.h"
#include "editors/room_sheet.h"

class QLineEdit;
class QTreeWidget;

namespace kb {

class ClickLineEdit;

class SetClassRom : public RecordSheetWindow<RoomSheet> {
  Q_OBJECT
 public:
  explicit SetClassRom(Editors& ed, QWidget* parent = nullptr);

  void ShowSheet() override;
  void TakeEdits() override;

  void Command1_Click();   // 确定
  void Command2_Click();   // 取消
  void Command4_Click();   // 新建
  void Command5_Click();   // 删除
  void Command6_Click();   // 改名
  void Command11_Click();  // ↓
  void Command12_Click();  // ↑
  void Text2_Click();      // the requirement grid

  QTreeWidget* ListView1() const { return list_; }
  QLineEdit* Text1() const { return text1_; }
  ClickLineEdit* Text2() const { return text2_; }
  QLineEdit* Text3() const { return text3_; }

 private:
  QTreeWidget* list_ = nullptr;
  QLineEdit* text1_ = nullptr;
  ClickLineEdit* text2_ = nullptr;
  QLineEdit* text3_ = nullptr;
};

}  // namespace kb
