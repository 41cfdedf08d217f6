#pragma once
// The class sheet "设置…": a thin window over BanSheet, which holds the rows,
// the pending edits, the load, the save and every command. The window reads
// its boxes into the sheet before each command and shows the sheet after it;
// it closes when a command closed the sheet.
#include <QDialog>
#include <optional>

#include "editors/ban_sheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace kb {

class Editors;

class SetBan : public QDialog {
  Q_OBJECT
 public:
  explicit SetBan(Editors& ed, QWidget* parent = nullptr);

  BanSheet& Sheet() { return sheet_; }
  // Opening for class ban (the previous class when none is given): a sheet
  // already open stores its class first, then shows the other one.
  void OpenFor(std::optional<int> ban);

  // The commands, as the buttons, the grade box and the list's menu run them.
  void Run(void (BanSheet::*command)());
  void Combo1_Activated(int index);

  QTableWidget* ListView1() const { return list_; }
  QComboBox* Combo1() const { return combo1_; }
  QLineEdit* Text1() const { return text1_; }
  QLineEdit* Text2() const { return text2_; }
  QLabel* Label5() const { return label5_; }
  QLabel* Label4() const { return label4_; }
  QCheckBox* Check1() const { return check1_; }
  QCheckBox* Check2() const { return check2_; }
  QMenu* Menu_R() const { return menu_; }
  // Button by its name ("Command1" 确定 ... "Command16" 帮助); null when none.
  QPushButton* Button(const QString& name) const;
  // Mouse released over the list: the right button opens the menu while there are rows.
  void ListMouseUp(Qt::MouseButton button, const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Pull();  // boxes -> sheet
  void Push();  // sheet -> window
  void BuildColumns();
  QPushButton* AddButton(const char* name, const QString& caption, void (BanSheet::*command)());

  Editors& ed_;
  BanSheet sheet_;
  QTableWidget* list_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* label4_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QMenu* menu_ = nullptr;
  std::vector<QPushButton*> buttons_;
};

}  // namespace kb
