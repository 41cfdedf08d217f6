#pragma once
// The subject picker of one class cell "选择科目": 清空, 自动 and the class's
// subjects, each marked by whether the cell accepts it, the verdict, teacher
// and remaining count of the row under the pointer, and a menu that creates,
// deletes and edits the class's subjects. It never changes the cell: the
// calling grid reads km (and Chosen) back and applies the choice.
#include "editors/PickerDialog.h"

namespace kb {

class SelectKM2 : public PickerDialog {
  Q_OBJECT
 public:
  explicit SelectKM2(Editors& ed, QWidget* parent = nullptr);

  int ban = 0;   // the class; never changed here
  int js = 0;    // the slot
  int tea = -1;  // not read
  int km = -1;   // in: the cell's KmCode; out: the chosen one (unchanged unless Chosen)

  void Load() override;
  void PrepareMenu() override;
  void Menu_R_select_Click() override;
  void Menu_R_Add_Click() override;
  void Menu_R_Del_Click() override;
  void Menu_R_Edit_Click() override;

  const KmChoices& Choices() const { return choices_; }

 protected:
  PickHover Hover(int row) override;

 private:
  // Fills the list again and selects the row of KmCode `code` when it exists.
  void WriteKmList(int code);

  KmChoices choices_;
};

}  // namespace kb
