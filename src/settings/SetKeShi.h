#pragma once
// The limits table 课时和连堂设置: per weekly lesson count 1..40 the most lessons
// a day, a morning and an afternoon, the double lessons and the days between;
// edited in the boxes under the list, written on 确定, recomputed by 计算.
#include <QDialog>
#include <array>
#include <functional>

#include "model/document.h"
#include "settings/settings_limits_table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kb {

class SetKeShi final : public QDialog {
  Q_OBJECT
 public:
  // Loads the table from the document; shown modeless by the caller.
  SetKeShi(Document& d, QWidget* owner);

  // The help pop-up; tests replace it.
  std::function<void(const QString&)> ShowHelp;

  const LimitsTable& Table() const { return table_; }
  QTableWidget* ListView1() const { return list_; }
  QLineEdit* Text1(int k) const { return text1_.at(static_cast<size_t>(k)); }
  QLabel* Label2() const { return label2_; }
  QCheckBox* Check1() const { return check1_; }

  // A click on the list's row of weekly count `row` (1..40).
  void SelectRow(int row);
  void Command3Click();  // 计算
  void Command1Click();  // 确定
  void Command4Click();  // 帮助

 private:
  void FillList();
  void ShowSelected();
  void TextEdited(int k, const QString& text);

  Document& d_;
  LimitsTable table_;
  QTableWidget* list_;
  std::array<QLineEdit*, kKeShiColumns> text1_{};
  QLabel* label2_;
  QCheckBox* check1_;
};

}  // namespace kb
