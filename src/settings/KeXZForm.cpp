/*
 * Edits the lesson kind of each period and weekday. The constructor loads a KindGrid copy from the
 * document and shows it in a CellGrid of grid_.Periods rows by seven day columns. It routes
 * left-button releases to the three click handlers. Each handler passes the document and grid_ to
 * a settings_kind_grid function, then rewrites every cell caption from grid_. Only 确定 calls
 * SaveKindGrid before closing; 取消 and the title bar close without it.
 */
#include "settings/KeXZForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/CellGrid.h"
#include "mainwin/screen_fit.h"
#include "platform/twips.h"

namespace kb {

KeXZForm::KeXZForm(Document& d, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), d_(d) {
  setObjectName(QStringLiteral("KeXZForm"));
  setWindowTitle(QStringLiteral("设置每一节课的性质"));
  // The dialog deletes itself once closed, so after 确定 or 取消 the caller must not use its pointer
  // again.
  setAttribute(Qt::WA_DeleteOnClose);

  grid_ = LoadKindGrid(d_);
  grid_view_ = new CellGrid(this);
  grid_view_->setObjectName(QStringLiteral("Picture1"));
  grid_view_->SetHeaderLook(CellGrid::Look::Button);
  grid_view_->SetCellLook(CellGrid::Look::Button);
  grid_view_->SetCellSize(QSize(64, TwipsToPx(400)));  // rows 400 twips apart
  grid_view_->SetRowHeaderWidth(72);
  grid_view_->SetColumnHeaderHeight(TwipsToPx(400));
  grid_view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_view_->SetShape(grid_.Periods, 7);
  // Days past the end of XqName get an empty header rather than an index out of range.
  for (int day = 0; day < 7; ++day) grid_view_->SetColumnHeader(day, day < d_.XqName.size() ? d_.XqName[day] : QString());
  for (int p = 0; p < grid_.Periods; ++p)
    grid_view_->SetRowHeader(p, p < static_cast<int>(d_.Ks.size()) ? d_.Ks[static_cast<size_t>(p)].Name : QString());
  ShowCaptions();
  connect(grid_view_, &CellGrid::Released, this, [this](const CellGrid::Click& c) {
    if (c.button != Qt::LeftButton) return;
    switch (c.hit.part) {
      case CellGrid::Part::Cell:
        // Cells are numbered row by row, seven per period: row 2, column 3 gives 2*7+3 = 17, the
        // order ShowCaptions reads Captions in.
        ComKbClick(c.hit.row * 7 + c.hit.column);
        break;
      case CellGrid::Part::RowHeader:
        ComJsClick(c.hit.row);
        break;
      case CellGrid::Part::ColumnHeader:
        ComXqClick(c.hit.column);
        break;
      default:
        break;
    }
  });

  // The window grows with the periods, up to what the screen holds; past that the grid scrolls.
  const QSize content = grid_view_->ContentSize();
  int maxHeight = 600;
  // Example: an available height of 1000 px allows 840 px. The floor of 200 stops a tiny screen
  // from shrinking the grid further, and 600 applies when the dialog has no screen.
  if (const QScreen* s = screen()) maxHeight = std::max(200, s->availableGeometry().height() - 160);
  const bool scrolls = content.height() > maxHeight;
  // The scroll bar's width is added only when it will show, so the seven columns fit with
  // horizontal scrolling turned off.
  grid_view_->setFixedSize(content.width() + (scrolls ? grid_view_->verticalScrollBar()->sizeHint().width() : 0),
                           std::min(content.height(), maxHeight));

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  for (QPushButton* b : {ok, cancel}) b->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &KeXZForm::Command1Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_view_);
  layout->addLayout(buttons);
  // The dialog takes its layout's size and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FitOnShow(*this);
}

void KeXZForm::ShowCaptions() {
  // c / 7 and c % 7 undo the cell numbering: caption 17 goes to row 2, column 3.
  for (int c = 0; c < static_cast<int>(grid_.Captions.size()); ++c)
    grid_view_->SetCellText(c / 7, c % 7, grid_.Captions[static_cast<size_t>(c)]);
}

void KeXZForm::ComKbClick(int cell) {
  ClickKindCell(d_, grid_, cell);
  ShowCaptions();
}

void KeXZForm::ComJsClick(int row) {
  ClickKindRow(d_, grid_, row);
  ShowCaptions();
}

void KeXZForm::ComXqClick(int day) {
  ClickKindColumn(d_, grid_, day);
  ShowCaptions();
}

void KeXZForm::Command1Click() {
  SaveKindGrid(d_, grid_);
  close();
}

}  // namespace kb
