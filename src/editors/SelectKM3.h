#pragma once
// The picker of one teacher cell "选择科目": 清空, 自动 and every (class,
// subject) pair the teacher teaches, each marked by whether the cell accepts
// it. Only a pair row gives a class: 清空 and 自动 leave ban at -1, so the
// teacher grid changes nothing for them.
#include "editors/PickerDialog.h"

namespace kb {

class SelectKM3 : public PickerDialog {
  Q_OBJECT
 public:
  explicit SelectKM3(Editors& ed, QWidget* parent = nullptr);

  int js = 0;    // the slot
  int tea = 0;   // the teacher
  int ban = -1;  // in -1; out: the class of the chosen pair
  int km = -1;   // in -1; out: the pair's entry in that class's subject list

  void Load() override;
  void PrepareMenu() override;
  void Menu_R_select_Click() override;
  void Menu_R_Add_Click() override;
  void Menu_R_Del_Click() override;
  void Menu_R_Edit_Click() override;

  const PairChoices& Choices() const { return choices_; }

 protected:
  PickHover Hover(int row) override;

 private:
  // Fills the list again and selects the row of pair (b, e) when it is listed.
  void WriteKmList(int b, int e);

  PairChoices choices_;
};

}  // namespace kb
