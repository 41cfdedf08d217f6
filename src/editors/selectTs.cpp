/*
 * A dialog that edits a requirement text as a period-by-weekday grid. Load hands TsString and the
 * periods per day to TsCells, sizes the grid and writes each cell's mark. Clicks on cells and
 * headers go to TsCells, which reports the changed cell indexes for redrawing; a click it does not
 * toggle opens the 允许/禁止 menu, which also acts through TsCells. 确定 copies cells_.Result() back
 * into TsString. done resets goORca and loaded_, so the next show loads again.
 */
#include "editors/selectTs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editors/CellGrid.h"
#include "editors/dialog_look.h"
#include "mainwin/screen_fit.h"

namespace kb {

namespace {
const QString& DefaultMark() {
  static const QString mark = QStringLiteral("×");
  return mark;
}
}  // namespace

selectTs::selectTs(Document& d, QWidget* parent) : QDialog(parent), d_(d) {
  SetFixedDialogFlags(*this);
  grid_ = new CellGrid(this);
  grid_->SetCellSize(QSize(64, 24));  // rows 360 twips apart
  grid_->SetRowHeaderWidth(72);
  QFont bold = grid_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  grid_->SetCellFont(bold);
  connect(grid_, &CellGrid::Released, this, &selectTs::OnReleased);

  label2_ = new QLabel(QStringLiteral("说明：画叉表示不能排课(单击表头操作整行、整列)。"), this);
  label2_->setTextFormat(Qt::PlainText);
  ok_ = new QPushButton(QStringLiteral("确定"), this);
  cancel_ = new QPushButton(QStringLiteral("取消"), this);
  connect(ok_, &QPushButton::clicked, this, &selectTs::Command1_Click);
  connect(cancel_, &QPushButton::clicked, this, &selectTs::Command2_Click);

  auto* bottom = new QHBoxLayout;  // the bottom panel under the last row
  bottom->addWidget(label2_, 1);
  bottom->addWidget(ok_);
  bottom->addWidget(cancel_);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(grid_, 1);
  lay->addLayout(bottom);
  lay->setSizeConstraint(QLayout::SetFixedSize);
  FitOnShow(*this);

  menu_ = new QMenu(this);
  connect(menu_->addAction(QStringLiteral("允许")), &QAction::triggered, this, &selectTs::Menu_R_Yes_Click);
  connect(menu_->addAction(QStringLiteral("禁止")), &QAction::triggered, this, &selectTs::Menu_R_No_Click);
}

void selectTs::Load() {
  cells_.Load(TsString, d_.DayKs);
  // An empty mark falls back to ×, so after each close the mark is × unless the caller sets
  // another before loading.
  if (goORca.isEmpty()) goORca = DefaultMark();
  setWindowTitle(QStringLiteral("不能上课的特殊安排"));
  const int rows = cells_.DayKs();
  // One column per weekday; cell index k = row * 7 + column, so k = 9 is row 1, column 2.
  grid_->SetShape(rows, 7);
  for (int w = 0; w < 7; ++w)
    grid_->SetColumnHeader(w, w < d_.XqName.size() ? d_.XqName[w] : QString());
  for (int p = 0; p < rows; ++p)
    grid_->SetRowHeader(p, p < static_cast<int>(d_.Ks.size()) ? d_.Ks[static_cast<size_t>(p)].Name : QString());
  for (int k = 0; k < cells_.Count(); ++k) WriteTsCell(k);
  // The window grows with the periods, up to what the screen holds; past that the grid scrolls.
  const QSize content = grid_->ContentSize();
  int maxHeight = 600;
  // With a screen, the height cap is its available height less 160, but never below 200; without
  // one it is 600.
  if (const QScreen* s = screen()) maxHeight = std::max(200, s->availableGeometry().height() - 160);
  // The width grows by 20 only when the height is capped.
  grid_->setFixedSize(content.width() + (content.height() > maxHeight ? 20 : 0), std::min(content.height(), maxHeight));
  loaded_ = true;
}

void selectTs::WriteTsCell(int k) {
  grid_->SetCellText(k / 7, k % 7, cells_.Marked(k) ? goORca : QString());
}

void selectTs::Redraw(const std::vector<int>& changed) {
  for (int k : changed) WriteTsCell(k);
}

void selectTs::OnReleased(const CellGrid::Click& c) {
  const int row = c.hit.row, column = c.hit.column;
  const Qt::MouseButton button = c.button;
  std::vector<int> changed;
  bool toggled = false;
  switch (c.hit.part) {
    case CellGrid::Part::Cell:
      // The index uses the same row * 7 + column layout that WriteTsCell reads with k / 7 and k %
      // 7.
      toggled = cells_.Click(TsCells::Target::Cell, row * 7 + column, button, &changed);
      break;
    case CellGrid::Part::RowHeader:
      toggled = cells_.Click(TsCells::Target::Period, row, button, &changed);
      break;
    case CellGrid::Part::ColumnHeader:
      toggled = cells_.Click(TsCells::Target::Weekday, column, button, &changed);
      break;
    default:
      return;
  }
  Redraw(changed);
  // Changed cells are redrawn first; the menu opens only when Click reports no toggle.
  if (!toggled) menu_->popup(c.globalPos);
}

void selectTs::Menu_R_Yes_Click() {
  std::vector<int> changed;
  cells_.Allow(&changed);
  Redraw(changed);
}

void selectTs::Menu_R_No_Click() {
  std::vector<int> changed;
  cells_.Forbid(&changed);
  Redraw(changed);
}

void selectTs::Command1_Click() {
  TsString = cells_.Result();
  accept();
}

void selectTs::Command2_Click() { reject(); }

void selectTs::showEvent(QShowEvent* e) {
  // A caller that already loaded, and then set its own mark or title, is not loaded over by the
  // show.
  if (!loaded_) Load();
  QDialog::showEvent(e);
}

void selectTs::done(int r) {
  // A mark one caller chose must not carry over to the next opening.
  goORca.clear();
  loaded_ = false;
  // Hides the context menu if it is still open when the dialog closes.
  menu_->hide();
  QDialog::done(r);
}

}  // namespace kb
