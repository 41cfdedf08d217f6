#pragma once
// The name-entry boxes 新建班 (NewBan), 新建教研组 (NewGp) and 新增一个教师
// (NewTeacher): one window family, parameterised by the kind of name. Opened
// modeless from the navigation tree and modally from the editors.
#include <QDialog>
#include <QString>

#include "editors/name_entry.h"
#include "model/document.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kb {

class NewNameBox : public QDialog {
  Q_OBJECT
 public:
  NewNameBox(Document& d, NameKind kind, QWidget* parent = nullptr);

  NameKind Kind() const { return kind_; }

  // NewBan: in, the grade shown when the box loads.
  QString ljStr;
  // NewBan: the index of the last class made or found; NewTeacher: the last
  // teacher. Left alone when nothing is added; the box never resets it.
  int NewBanid = 0;
  int NewTeaid = 0;

  // Fills the grade box (NewBan) and empties the name box.
  void Load();
  // 创建, also run by Enter in the name box.
  void Command1_Click();

  QLineEdit* Text1() const { return text1_; }
  QComboBox* Combo1() const { return combo1_; }  // null except in NewBan

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Document& d_;
  NameKind kind_;
  bool loaded_ = false;
  QLineEdit* text1_ = nullptr;
  QComboBox* combo1_ = nullptr;
};

}  // namespace kb
