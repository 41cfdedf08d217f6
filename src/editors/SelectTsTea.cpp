/*
 * Edits a teacher's special-arrangement text as a grid with cells_.DayKs() period rows and 7
 * weekday columns; cell index k is row * 7 + column. TeaTsCells reads TsString and keeps each
 * cell's state and the current targets. A release on a cell, a period header or a weekday header
 * designates targets, and the menu then allows them, forbids them or sets a teacher on them.
 * AfterChoice redraws each target. 确定 writes cells_.Result() back to TsString.
 */
#include "editors/SelectTsTea.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/SelectTea.h"
#include "editors/dialog_look.h"
#include "mainwin/screen_fit.h"
#include "platform/bounded_text.h"

namespace kb {

SelectTsTea::SelectTsTea(Editors& ed, QWidget* parent) : QDialog(parent), ed_(ed) {
  SetFixedDialogFlags(*this);
  setWindowTitle(QStringLiteral("不能上课的特殊安排"));
  grid_ = new CellGrid(this);
  grid_->SetCellSize(QSize(64, 24));
  grid_->SetRowHeaderWidth(72);
  QFont bold = grid_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  grid_->SetCellFont(bold);
  connect(grid_, &CellGrid::Released, this, [this](const CellGrid::Click& c) {
    // The menu opens only when Designate reports that something was designated.
    if (Designate(c.hit)) menu_->popup(c.globalPos);
  });
  connect(grid_, &CellGrid::HoverChanged, this, [this](const CellGrid::Hit& h) {
    // For example, row 2 and column 3 give k = 17. Leaving the cells gives -1, which clears the
    // highlight and keeps the label.
    Hover(h.part == CellGrid::Part::Cell ? h.row * 7 + h.column : -1);
  });
  label1_ = new QLabel(this);
  label1_->setTextFormat(Qt::PlainText);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  connect(ok, &QPushButton::clicked, this, &SelectTsTea::Command3_Click);
  connect(cancel, &QPushButton::clicked, this, &SelectTsTea::Command2_Click);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(label1_, 1);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(grid_, 1);
  lay->addLayout(bottom);
  lay->setSizeConstraint(QLayout::SetFixedSize);
  FitOnShow(*this);
  menu_ = new QMenu(this);
  connect(menu_->addAction(QStringLiteral("允许")), &QAction::triggered, this, &SelectTsTea::Menu_R_Yes_Click);
  connect(menu_->addAction(QStringLiteral("禁止")), &QAction::triggered, this, &SelectTsTea::Menu_R_No_Click);
  connect(menu_->addAction(QStringLiteral("互斥教师")), &QAction::triggered, this, &SelectTsTea::Menu_R_Tea_Click);
}

void SelectTsTea::Load() {
  const Document& d = ed_.Doc();
  cells_.Load(TsString, d.DayKs);
  grid_->SetShape(cells_.DayKs(), 7);
  // If the weekday names are fewer than 7, the remaining headers are left blank.
  for (int w = 0; w < 7; ++w) grid_->SetColumnHeader(w, w < d.XqName.size() ? d.XqName[w] : QString());
  for (int p = 0; p < cells_.DayKs(); ++p)
    grid_->SetRowHeader(p, p < static_cast<int>(d.Ks.size()) ? d.Ks[static_cast<size_t>(p)].Name : QString());
  for (int k = 0; k < cells_.Count(); ++k) WriteCell(k);
  // The grid is fixed to its content size, and the layout's fixed-size constraint sizes the dialog
  // to match.
  grid_->setFixedSize(grid_->ContentSize());
  label1_->clear();
  loaded_ = true;
}

// This is the inverse of the index formula: k = 17 gives row 2 and column 3.
void SelectTsTea::WriteCell(int k) { grid_->SetCellText(k / 7, k % 7, cells_.Caption(k)); }

bool SelectTsTea::Designate(const CellGrid::Hit& hit) {
  switch (hit.part) {
    case CellGrid::Part::Cell:
      return cells_.Designate(TeaTsCells::Target::Cell, hit.row * 7 + hit.column);
    case CellGrid::Part::RowHeader:
      return cells_.Designate(TeaTsCells::Target::Period, hit.row);
    case CellGrid::Part::ColumnHeader:
      return cells_.Designate(TeaTsCells::Target::Weekday, hit.column);
    // Any other part of the grid designates nothing, so no menu opens.
    default:
      return false;
  }
}

void SelectTsTea::Hover(int k) {
  // Every cell is first reset to a white background, so at most one cell is highlighted.
  for (int i = 0; i < cells_.Count(); ++i) grid_->SetCellColors(i / 7, i % 7, QColor(), Qt::white);
  if (k < 0 || k >= cells_.Count()) return;
  grid_->SetCellColors(k / 7, k % 7, QColor(), cells_.HoverColor(k));
  label1_->setText(BoundedText(cells_.HoverText(k), kShownLabelChars));
}

void SelectTsTea::AfterChoice() {
  // Each target is redrawn. Because Hover runs for each target, the last target ends up
  // highlighted, with its text in the label.
  for (int k : cells_.Targets()) {
    WriteCell(k);
    Hover(k);
  }
}

void SelectTsTea::Menu_R_Yes_Click() {
  cells_.Allow();
  AfterChoice();
}

void SelectTsTea::Menu_R_No_Click() {
  cells_.Forbid();
  AfterChoice();
}

void SelectTsTea::Menu_R_Tea_Click() {
  SelectTea& pick = ed_.selectTea();
  // The teacher picker is switched to single mode for each call, because its own done leaves teaGs
  // unchanged.
  pick.teaGs = 1;
  pick.teaString = cells_.PickerPreset();
  // If that picker is cancelled, its teaString keeps the preset, and SetTeacher receives the
  // preset.
  ed_.RunModal(pick);
  // A text naming several teachers (or typed with a comma) is no teacher: refused.
  cells_.SetTeacher(pick.teaString);
  AfterChoice();
}

void SelectTsTea::Command3_Click() {
  // Only 确定 copies the edited cells back to TsString; 取消 leaves it as it was.
  TsString = cells_.Result();
  accept();
}

void SelectTsTea::Command2_Click() { reject(); }

void SelectTsTea::showEvent(QShowEvent* e) {
  if (!loaded_) Load();
  QDialog::showEvent(e);
}

void SelectTsTea::done(int r) {
  // Clearing the flag makes the next show run Load again from the current TsString.
  loaded_ = false;
  menu_->hide();
  QDialog::done(r);
}

}  // namespace kb
