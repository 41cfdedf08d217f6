// The preset grid page of the system settings dialog: one painted grid of the
// period rows by the seven weekdays over the preset buffer, rebuilt whenever
// its tab is selected.
#include <QScrollBar>
#include <QVBoxLayout>

#include "editors/CellGrid.h"
#include "platform/twips.h"
#include "settings/SystemSet.h"
#include "settings/settings_presets.h"

namespace kb {

QWidget* SystemSet::BuildPresetsPage() {
  auto* page = new QWidget;
  ysGrid_ = new CellGrid(page);
  ysGrid_->setObjectName(QStringLiteral("Picture2"));
  ysGrid_->SetHeaderLook(CellGrid::Look::Button);
  ysGrid_->SetCellLook(CellGrid::Look::Button);
  ysGrid_->SetCellSize(QSize(64, 24));
  ysGrid_->SetRowHeaderWidth(72);
  ysGrid_->SetColumnHeaderHeight(24);
  ysGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ysGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vScroll1_ = ysGrid_->verticalScrollBar();
  vScroll1_->setObjectName(QStringLiteral("VScroll1"));
  // Room for the seven columns and the scroll bar beside them.
  ysGrid_->setMinimumSize(72 + 7 * 64 + vScroll1_->sizeHint().width() + 4, TwipsToPx(4200));
  connect(ysGrid_, &CellGrid::Released, this, [this](const CellGrid::Click& c) {
    switch (c.hit.part) {
      case CellGrid::Part::Cell:
        YsCellClick(c.hit.column + 7 * c.hit.row, c.button);
        break;
      case CellGrid::Part::RowHeader:
        if (c.button == Qt::LeftButton) YsRowHeadingClick(c.hit.row);
        break;
      case CellGrid::Part::ColumnHeader:
        if (c.button == Qt::LeftButton) YsColumnHeadingClick(c.hit.column);
        break;
      default:
        break;
    }
  });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(ysGrid_);
  return page;
}

void SystemSet::ShowYsGrid() {
  NoteYsGridBuilt(s_);
  const int rows = std::min(static_cast<int>(s_.Rows.size()), kMaxPeriods);
  ysGrid_->SetShape(rows, 7);
  for (int day = 0; day < 7; ++day) ysGrid_->SetColumnHeader(day, day < d_.XqName.size() ? d_.XqName[day] : QString());
  int mornings = 0;
  for (int r = 0; r < rows; ++r) {
    ysGrid_->SetRowHeader(r, s_.Rows[static_cast<size_t>(r)].Name);
    if (s_.Rows[static_cast<size_t>(r)].Time == QStringLiteral("上午课")) ++mornings;
  }
  PlaceYsGrid();
  // The afternoon rows stand a little apart from the morning rows.
  if (mornings > 0 && mornings < rows) ysGrid_->SetGapAfterRow(mornings - 1, TwipsToPx(100));
  vScroll1_->setSingleStep(TwipsToPx(100));
  vScroll1_->setPageStep(TwipsToPx(400));
}

void SystemSet::PlaceYsGrid() {
  for (int r = 0; r < ysGrid_->Rows(); ++r)
    for (int day = 0; day < 7; ++day) ysGrid_->SetCellText(r, day, YsCaption(s_, day + 7 * r));
}

void SystemSet::YsCellClick(int cell, Qt::MouseButton button) {
  ClickYsCell(d_, s_, cell, button == Qt::LeftButton);
  PlaceYsGrid();
}

void SystemSet::YsRowHeadingClick(int row) {
  ClickYsRowHeading(s_, row);
  PlaceYsGrid();
}

void SystemSet::YsColumnHeadingClick(int day) {
  ClickYsColumnHeading(s_, day);
  PlaceYsGrid();
}

}  // namespace kb
