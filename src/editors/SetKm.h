#pragma once
// The class subject dialog "科目设置": subject, teacher, room, requirement and
// the lessons per cycle of every lesson kind of one class subject, handed over
// and back as a subject settings text in TheSet. It writes only one thing into
// the document: a subject typed in that is not listed yet.
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <vector>

class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;

namespace kb {

class Editors;

// A line box that reports a click (the teacher and requirement boxes).
class ClickLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class SetKm : public QDialog {
  Q_OBJECT
 public:
  explicit SetKm(Editors& ed, QWidget* parent = nullptr);

  // In: the text to show ("" for a new entry); out: the text built by 确定, ""
  // for a blank subject; unchanged after 取消.
  QString TheSet;
  // 1 makes the teacher box read-only for this opening; back to 0 on every close.
  int EditTea = 0;
  // Field [1] of the result.
  int km = 0;

  // Builds the kind rows and fills every box from TheSet (run when the window shows).
  void Load();
  void Command1_Click();  // 确定
  void Command2_Click();  // 取消
  void Text2_Click();     // the teacher picker
  void Text1_Click();     // the requirement grid

  QLabel* Label1() const { return label1_; }
  QComboBox* Combo1() const { return combo1_; }
  ClickLineEdit* Text2() const { return text2_; }
  QComboBox* Combo3() const { return combo3_; }
  ClickLineEdit* Text1() const { return text1_; }
  QGroupBox* Frame1() const { return frame1_; }
  int KindRows() const { return static_cast<int>(combo2_.size()); }
  QComboBox* Combo2(int k) const { return combo2_.at(static_cast<size_t>(k)); }
  QLabel* Label6(int k) const { return label6_.at(static_cast<size_t>(k)); }

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildKindRows();

  Editors& ed_;
  bool loaded_ = false;
  QLabel* label1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  ClickLineEdit* text2_ = nullptr;
  QComboBox* combo3_ = nullptr;
  ClickLineEdit* text1_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QGridLayout* kinds_ = nullptr;
  std::vector<QLabel*> label6_;
  std::vector<QComboBox*> combo2_;
};

}  // namespace kb
