// The wizard's second page: the kind of every period and the weekday cells
// holding lessons, drawn by one painted grid from the working state.
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "settings/NewSystemForm.h"
#include "settings/wizard_schedule.h"

namespace kb {

namespace {
const QString kLesson = QStringLiteral("有课");
constexpr int kMorningGap = 7;  // pixels between the morning and the afternoon rows
}  // namespace

QWidget* NewSystemForm::BuildSchedulePage() {
  auto* page = new QFrame;
  // Of the five pages only this one is drawn with a border.
  page->setFrameShape(QFrame::Box);
  auto* hint = new QLabel(QStringLiteral("修改请单击这些按钮"), page);
  hint->setTextFormat(Qt::PlainText);
  hint->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 0, 0); }"));
  Grid = new CellGrid(page);
  Grid->setObjectName(QStringLiteral("Picture2"));
  Grid->SetHeaderLook(CellGrid::Look::Button);
  Grid->SetCellLook(CellGrid::Look::Button);
  Grid->SetCellSize(QSize(64, 24));
  Grid->SetRowHeaderWidth(80);
  Grid->SetColumnHeaderHeight(24);
  Grid->setFrameShape(QFrame::NoFrame);
  connect(Grid, &CellGrid::Released, this, &NewSystemForm::OnGridReleased);
  auto* lay = new QVBoxLayout(page);
  lay->addWidget(hint);
  lay->addWidget(Grid, 1);
  return page;
}

void NewSystemForm::InitZxStep() {
  kb::InitZxStep(state_);
  DrawSchedule();
}

void NewSystemForm::DrawSchedule() {
  const int periods = state_.KsNum;
  Grid->SetShape(periods, 7);
  for (int d = 0; d < 7; ++d)
    Grid->SetColumnHeader(d, d < d_.XqName.size() ? d_.XqName[d] : QString());
  for (int i = 0; i < periods; ++i) {
    Grid->SetRowHeader(i, KindCaption(state_, i));
    for (int d = 0; d < 7; ++d) Grid->SetCellText(i, d, HasLesson(state_, d + 7 * i) ? kLesson : QString());
  }
  // A gap marks the end of the morning.
  if (state_.SwKsNum > 0 && state_.SwKsNum < periods) Grid->SetGapAfterRow(state_.SwKsNum - 1, kMorningGap);
}

void NewSystemForm::OnGridReleased(const CellGrid::Click& click) {
  if (click.button != Qt::LeftButton) return;
  const CellGrid::Hit& h = click.hit;
  switch (h.part) {
    case CellGrid::Part::Cell:
      ToggleCell(state_, h.column + 7 * h.row);
      Grid->SetCellText(h.row, h.column, HasLesson(state_, h.column + 7 * h.row) ? kLesson : QString());
      break;
    case CellGrid::Part::RowHeader:
      CycleKind(state_, h.row);
      Grid->SetRowHeader(h.row, KindCaption(state_, h.row));
      break;
    case CellGrid::Part::ColumnHeader:
      ToggleDay(state_, h.column);
      for (int i = 0; i < state_.KsNum; ++i)
        Grid->SetCellText(i, h.column, HasLesson(state_, h.column + 7 * i) ? kLesson : QString());
      break;
    default:
      break;
  }
}

}  // namespace kb
