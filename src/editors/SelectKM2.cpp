/*
 * Implements the class-cell subject picker on top of PickerDialog. Its rows come from
 * FillKmChoices for class ban, slot js and code km, and hovering hands off to HoverKmChoice.
 * Choosing a row copies that row's code into km, sets Chosen and closes. Adding, deleting and
 * editing change the class's subject list in the document, then rebuild the rows through
 * WriteKmList, which selects again by code.
 */
#include "editors/SelectKM2.h"

#include <QAction>
#include <QLabel>

#include "editors/Editors.h"
#include "editors/ban_sheet.h"
#include "editors/kmset.h"
#include "model/class_subjects.h"
#include "model/lookups.h"
#include "platform/bounded_text.h"

namespace kb {

SelectKM2::SelectKM2(Editors& ed, QWidget* parent) : PickerDialog(ed, parent) { setObjectName(QStringLiteral("SelectKM2")); }

void SelectKM2::Load() {
  // Chosen is cleared on each load, so a picker closed without a choice leaves km as the caller
  // gave it.
  Chosen = false;
  loaded_ = true;
  choices_ = FillKmChoices(ed_.Doc(), ban, js, km);
  ShowRows(choices_.Rows, choices_.Selected);
  Label1()->setText(BoundedText(choices_.Label1, kShownLabelChars));
  QPalette pal = Label1()->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  Label1()->setPalette(pal);
  Panel(1)->setText(BoundedText(choices_.Panel1, kShownLabelChars));
  Panel(2)->clear();
  Panel(3)->clear();
}

void SelectKM2::WriteKmList(int code) {
  choices_ = FillKmChoices(ed_.Doc(), ban, js, km);
  int row = -1;
  // If no row carries the code, row stays -1 and nothing is selected; if several do, the last one
  // wins.
  for (size_t i = 0; i < choices_.Rows.size(); ++i)
    if (choices_.Rows[i].Km == code) row = static_cast<int>(i);
  ShowRows(choices_.Rows, row);
  Label1()->setText(BoundedText(choices_.Label1, kShownLabelChars));
  Panel(1)->setText(BoundedText(choices_.Panel1, kShownLabelChars));
}

PickHover SelectKM2::Hover(int row) { return HoverKmChoice(ed_.Doc(), choices_, js, row); }

void SelectKM2::PrepareMenu() {
  const int row = SelectedRow();
  Menu_R_select()->setEnabled(row >= 0);
  // The subject dialog has no entry to edit behind 清空.
  Menu_R_Edit()->setEnabled(row >= 1);
  Menu_R_Del()->setEnabled(row >= 0);
}

void SelectKM2::Menu_R_select_Click() {
  const int row = SelectedRow();
  // The bounds check covers a stale selection left after the rows have been rebuilt.
  if (row < 0 || row >= static_cast<int>(choices_.Rows.size())) return;
  km = choices_.Rows[static_cast<size_t>(row)].Km;
  Chosen = true;
  accept();
}

void SelectKM2::Menu_R_Add_Click() {
  // The whole-school grid lists the blank class of no grade too: it takes no subjects.
  if (NoGradeSubjectsRefused(ed_.Doc(), ban)) return;
  const QString set = EditKmset(QString());
  // An empty result from EditKmset means the editor was left without a subject, so the document is
  // not touched.
  if (set.isEmpty()) return;
  // Passing -1 creates a new subject; the code it returns is then selected in the rebuilt list.
  WriteKmList(StrtoKmset(ed_.Doc(), ban, -1, set));
}

void SelectKM2::Menu_R_Del_Click() {
  const int row = SelectedRow();
  // Rows 0 and 1 are the fixed entries and name no subject, so only rows from 2 onward can be
  // deleted.
  if (row < 2 || row >= static_cast<int>(choices_.Rows.size())) return;
  // DelBanKm returns the removed code, or a negative value. For example, deleting code 2 while km
  // is 4 leaves km at 3, because later codes move down by one.
  const int gone = DelBanKm(ed_.Doc(), ban, choices_.Rows[static_cast<size_t>(row)].Caption);
  // The incoming code follows its subject, or names none once it is deleted.
  if (gone >= 0 && km == gone) km = kKmUnknown;
  else if (gone >= 0 && km > gone) --km;
  WriteKmList(kKmClear);
}

void SelectKM2::Menu_R_Edit_Click() {
  const int row = SelectedRow();
  if (row < 1 || row >= static_cast<int>(choices_.Rows.size())) return;
  const int k = choices_.Rows[static_cast<size_t>(row)].Km;  // -1 on 自动: a new subject
  const QString set = EditKmset(KmsetToStr(ed_.Doc(), ban, k));
  // If the edit is abandoned, the rebuilt list selects code 0.
  WriteKmList(set.isEmpty() ? 0 : StrtoKmset(ed_.Doc(), ban, k, set));
}

}  // namespace kb
