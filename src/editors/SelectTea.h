#pragma once
// The teacher picker "选择教师": one teacher (teaGs 1) or several from the list
// of all teachers, with type-ahead on the pinyin codes; it can create teachers
// on the way. The caller sets teaString and teaGs, shows it modally and reads
// teaString back.
#include <QDialog>
#include <QListWidget>
#include <QString>
#include <QTimer>

class QLabel;
class QLineEdit;
class QMenu;

namespace kb {

class Editors;

// The picker's list: keys go to the picker's type-ahead instead of the list's
// own search; a mouse release is reported after the list has handled it.
class TeaListView : public QListWidget {
  Q_OBJECT
 public:
  using QListWidget::QListWidget;
  void keyboardSearch(const QString&) override {}

 signals:
  void Typed(const QString& text);
  void Released();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class SelectTea : public QDialog {
  Q_OBJECT
 public:
  explicit SelectTea(Editors& ed, QWidget* parent = nullptr);

  // In: the names preselected; out: the result. Names joined by "|".
  QString teaString;
  // 1: one teacher; anything else: several.
  int teaGs = 0;

  // Sets the mode from teaGs and fills the list (run when the window shows).
  void Load();
  void FillTeaList();
  // A click on the list (after the list has set its selection).
  void ListView1_Click();
  // A typed character: selects the first teacher whose code starts with the typed prefix.
  void TypeAhead(const QString& text);
  const QString& FindStr() const { return findStr_; }
  QTimer& Timer1() { return timer1_; }

  // 确定: a text the saved document cannot carry is told and the picker stays.
  void Command1_Click();
  void Command2_Click();  // 取消
  void Command3_Click();  // 新建
  void Command4_Click();  // 重置

  TeaListView* ListView1() const { return list_; }
  QLineEdit* Text1() const { return text1_; }
  QLabel* Hint() const { return hint_; }
  QMenu* Menu_R() const { return menu_; }

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Editors& ed_;
  bool loaded_ = false;
  QString findStr_;
  QTimer timer1_;
  TeaListView* list_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLabel* hint_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace kb
