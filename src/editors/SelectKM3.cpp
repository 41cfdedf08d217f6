/*
 * Implements the teacher-cell picker on top of PickerDialog. Its rows come from FillPairChoices
 * for teacher tea and slot js, and hovering hands off to HoverPairChoice. Choosing 清空 sets km to
 * -1. Choosing a pair row copies that row's class and entry into ban and km. Choosing 自动 changes
 * neither. Each of these sets Chosen and closes. Deleting and editing act on the class named by
 * the chosen row. Adding needs a valid ban, which the teacher grid's input value of -1 never is.
 */
#include "editors/SelectKM3.h"

#include <QAction>
#include <QLabel>

#include "editors/Editors.h"
#include "editors/kmset.h"
#include "model/class_subjects.h"
#include "model/lookups.h"
#include "platform/bounded_text.h"

namespace kb {

SelectKM3::SelectKM3(Editors& ed, QWidget* parent) : PickerDialog(ed, parent) { setObjectName(QStringLiteral("SelectKM3")); }

void SelectKM3::Load() {
  Chosen = false;
  loaded_ = true;
  // The first selection is the pair (ban, km) as passed in, so with both at -1 usually no pair row
  // is selected.
  WriteKmList(ban, km);
  QPalette pal = Label1()->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  Label1()->setPalette(pal);
  Panel(2)->clear();
  Panel(3)->clear();
}

void SelectKM3::WriteKmList(int b, int e) {
  choices_ = FillPairChoices(ed_.Doc(), tea, js, b, e);
  ShowRows(choices_.Rows, choices_.Selected);
  Label1()->clear();
  Panel(1)->setText(BoundedText(choices_.Panel1, kShownLabelChars));
}

PickHover SelectKM3::Hover(int row) { return HoverPairChoice(ed_.Doc(), choices_, js, row); }

void SelectKM3::PrepareMenu() {
  const int row = SelectedRow();
  Menu_R_select()->setEnabled(row >= 0);
  // From the teacher grid there is no class a new subject could join.
  Menu_R_Add()->setEnabled(ban >= 0 && ban < static_cast<int>(ed_.Doc().Ban.size()));
  // Only a pair names a subject to delete or edit.
  Menu_R_Del()->setEnabled(row >= 2);
  Menu_R_Edit()->setEnabled(row >= 2);
}

void SelectKM3::Menu_R_select_Click() {
  const int row = SelectedRow();
  if (row < 0 || row >= static_cast<int>(choices_.Rows.size())) return;
  const PickRow& r = choices_.Rows[static_cast<size_t>(row)];
  // 清空 is recognised by its code, not by its row index.
  if (r.Km == kKmClear) {
    km = -1;
  } else if (row >= 2) {
    ban = r.Ban;
    km = r.Km;
  }
  // Chosen is set for every row, 自动 included, even though no field changed.
  Chosen = true;
  accept();
}

void SelectKM3::Menu_R_Add_Click() {
  // This repeats the PrepareMenu check, so a direct call with no valid class does nothing.
  if (ban < 0 || ban >= static_cast<int>(ed_.Doc().Ban.size())) return;
  const QString set = EditKmset(QString());
  if (set.isEmpty()) return;
  // Passing -1 creates a new subject in class ban; the returned entry is selected among the
  // teacher's pairs when listed.
  const int a = StrtoKmset(ed_.Doc(), ban, -1, set);
  WriteKmList(ban, a);
}

void SelectKM3::Menu_R_Del_Click() {
  const int row = SelectedRow();
  if (row < 2 || row >= static_cast<int>(choices_.Rows.size())) return;
  const PickRow r = choices_.Rows[static_cast<size_t>(row)];
  const Document& d = ed_.Doc();
  // The row's class and entry are checked against the current document before they index the
  // subject list.
  if (r.Ban < 0 || r.Ban >= static_cast<int>(d.Ban.size()) || r.Km < 0 ||
      r.Km >= static_cast<int>(d.Ban[static_cast<size_t>(r.Ban)].Kms.size()))
    return;
  DelBanKm(ed_.Doc(), r.Ban, d.Ban[static_cast<size_t>(r.Ban)].Kms[static_cast<size_t>(r.Km)].Name);
  // After a delete, the list is rebuilt with no pair to find, and row 0 is then selected
  // explicitly.
  WriteKmList(-1, kKmClear);
  ShowRows(choices_.Rows, 0);
}

void SelectKM3::Menu_R_Edit_Click() {
  const int row = SelectedRow();
  if (row < 2 || row >= static_cast<int>(choices_.Rows.size())) return;
  const PickRow r = choices_.Rows[static_cast<size_t>(row)];
  const QString set = EditKmset(KmsetToStr(ed_.Doc(), r.Ban, r.Km));
  // The row is copied by value above, so the class and entry are still valid after choices_ is
  // replaced by the rebuild.
  if (!set.isEmpty()) StrtoKmset(ed_.Doc(), r.Ban, r.Km, set);
  // The edited pair stays selected while the teacher still teaches it.
  WriteKmList(r.Ban, r.Km);
}

}  // namespace kb
