#pragma once
// The period row dialog "设置课性质": the name, half of the day and double-lesson
// flag of one row of the period list, handed over and back as JsStr. It writes
// nothing into the document.
#include <QDialog>
#include <QString>

#include "model/document.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kb {

class SetKeJs : public QDialog {
  Q_OBJECT
 public:
  explicit SetKeJs(Document& d, QWidget* parent = nullptr);

  // In: the row; out: the edited row (seven fields) after 确定, unchanged otherwise.
  QString JsStr;

  // Fills the controls from JsStr (run when the window is shown).
  void ReadJsStr();
  // 确定: a name holding "|" or a character the saved document cannot carry
  // is refused with a message and the window stays open.
  void Command1_Click();
  void Command2_Click();

  QLineEdit* Text1() const { return text1_; }
  QCheckBox* Check1() const { return check1_; }
  QRadioButton* Option1(int i) const { return option1_[i == 0 ? 0 : 1]; }

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Document& d_;
  bool loaded_ = false;
  QString number_, start_, end_, spare_;
  QLineEdit* text1_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QRadioButton* option1_[2] = {nullptr, nullptr};
};

}  // namespace kb
