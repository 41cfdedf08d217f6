#pragma once
// The assignment chooser "选择科目": grade by grade, the class subjects a
// teacher is to teach, ticked in a list. The caller sets Sstr (an assignment
// text), shows it modally and reads Sstr back; 取消 leaves it unchanged.
#include <QDialog>
#include <QString>

#include "editors/km_choice.h"
#include "model/document.h"

class QListWidget;
class QTabBar;

namespace kb {

class SelectKM4 : public QDialog {
  Q_OBJECT
 public:
  explicit SelectKM4(const Document& d, QWidget* parent = nullptr);

  QString Sstr;

  // Rebuilds the tabs, reads Sstr and shows the first grade (run when the window shows).
  void Load();
  void TabStrip1_Click(int tab);
  void Command1_Click();  // 确定
  void Command2_Click();  // 取消
  void Command3_Click();  // 全清: the visible tab

  QTabBar* TabStrip1() const { return tabs_; }
  QListWidget* List1() const { return list_; }
  KmChoice& Choice() { return choice_; }

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowItems();
  void TakeTicks();

  const Document& d_;
  KmChoice choice_;
  bool loaded_ = false;
  QTabBar* tabs_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace kb
