/*
 * Builds the grade grid widget from three parts. Picture1 is a painted surface carrying the
 * content and settings buttons and the title. Picture2 is a bottom bar with print, the week
 * buttons and the horizontal scroll bar, and a vertical scroll bar sits at the right. table_ holds
 * the state: the buttons and the horizontal bar change DispLR, DispZou or StartL and call
 * WriteCells, while ReWrite lays the whole table out again. resizeEvent sizes the parts through
 * PlaceParts and calls ReWrite only when the width changes, and the hooks decide whether the print
 * and settings buttons are enabled and what they do.
 */
#include "views/LjKBGrid.h"

#include <QApplication>
#include <QResizeEvent>
#include <algorithm>

#include "label/song_ti.h"
#include "platform/bounded_text.h"
#include "platform/twips.h"
#include "views/GridControl.h"

namespace kb {

namespace {

// Every button is 495 by 300 twips, and buttons sit side by side at multiples of kButtonW.
constexpr int kButtonW = 495, kButtonH = 300;
constexpr int kPicture1Margin = 80;  // Picture1 leaves this much of the control's width
constexpr int kBottomGap = 120;      // between the table's bottom line and the bottom bar

QRect Tw(int l, int t, int w, int h) { return QRect(TwipsToPx(l), TwipsToPx(t), TwipsToPx(w), TwipsToPx(h)); }

}  // namespace

LjKBGrid::LjKBGrid(Document& d, QWidget* parent) : QWidget(parent), d_(d) {
  setObjectName(QStringLiteral("LjKBGrid1"));
  resize(TwipsToPx(9000), TwipsToPx(4815));

  picture1_ = new GridSurfaceView(table_.Surface, this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->OnMouse = [this](QMouseEvent* e, QPoint at) { OnSurfaceMouse(e, at); };

  // The top row: "设置", the five content buttons, the title.
  command2_[5] = NewButton(picture1_, QStringLiteral("设置"), 0);
  const char16_t* captions[] = {u"课程", u"教师", u"教室", u"全部", u"预设"};
  for (int i = 0; i < 5; ++i)
    command2_[static_cast<size_t>(i)] = NewButton(picture1_, QString::fromUtf16(captions[i]), kButtonW * (i + 1));
  for (int i = 0; i < 6; ++i) {
    QPushButton* b = command2_[static_cast<size_t>(i)];
    b->setObjectName(QStringLiteral("Command2_%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { Command2Click(i); });
  }
  title_ = new QLabel(picture1_);
  title_->setObjectName(QStringLiteral("LabelLJname"));
  title_->setTextFormat(Qt::PlainText);
  // The title starts 120 twips to the right of the six buttons, at 6*495 + 120 = 3090.
  title_->setGeometry(Tw(kButtonW * 6 + 120, 20, 4000, 285));
  QFont font = SongTi(12);
  font.setBold(true);
  title_->setFont(font);
  QPalette lp = title_->palette();
  lp.setColor(QPalette::WindowText, QColor(0, 0, 255));
  title_->setPalette(lp);

  // The bottom bar: print, the week buttons, the scroll bar. It stays at the
  // control's bottom while the table scrolls vertically under it.
  picture2_ = new QWidget(this);
  picture2_->setObjectName(QStringLiteral("Picture2"));
  picture2_->setAutoFillBackground(true);
  QPalette wp = picture2_->palette();
  wp.setColor(QPalette::Window, Qt::white);
  picture2_->setPalette(wp);
  command1_ = NewButton(picture2_, QStringLiteral("打印"), 0);
  command1_->setObjectName(QStringLiteral("Command1"));
  connect(command1_, &QPushButton::clicked, this, [this] { Command1Click(); });
  // Week button 0 means all weeks; SetZouButtons creates the numbered ones.
  QPushButton* all = NewButton(picture2_, QStringLiteral("全部"), kButtonW);
  all->setObjectName(QStringLiteral("ComZou_0"));
  connect(all, &QPushButton::clicked, this, [this] { ComZouClick(0); });
  comZou_.push_back(all);
  hscroll1_ = new QScrollBar(Qt::Horizontal, picture2_);
  hscroll1_->setObjectName(QStringLiteral("HScroll1"));
  hscroll1_->setSingleStep(1);
  hscroll1_->setPageStep(5);
  hscroll1_->setRange(0, 0);
  // Scrolling only refills the heads and cells from the new StartL; it does not lay the table out
  // again.
  connect(hscroll1_, &QScrollBar::valueChanged, this, [this](int v) {
    table_.st.StartL = v;
    WriteCells();
  });
  vscroll1_ = new QScrollBar(Qt::Vertical, this);
  vscroll1_->setObjectName(QStringLiteral("VScroll1"));
  vscroll1_->setRange(0, 0);
  // One step scrolls one grade row, and the bar's value in pixels moves picture1_ upward.
  vscroll1_->setSingleStep(TwipsToPx(kGradeRowH));
  vscroll1_->hide();
  connect(vscroll1_, &QScrollBar::valueChanged, this, [this](int v) { picture1_->move(0, -v); });
  // With empty hooks, print and settings start disabled.
  SetHooks({});
}

QPushButton* LjKBGrid::NewButton(QWidget* parent, const QString& caption, int leftTwips) {
  auto* b = new QPushButton(caption, parent);
  b->setFont(SongTi(9));
  b->setGeometry(Tw(leftTwips, 0, kButtonW, kButtonH));
  b->setFocusPolicy(Qt::NoFocus);
  GridControl::SetYellow(b, false);
  return b;
}

// An out-of-range index gives null, which lets ReWrite skip marking when DispZou matches no
// button.
QPushButton* LjKBGrid::ComZou(int i) const {
  return i >= 0 && i < static_cast<int>(comZou_.size()) ? comZou_[static_cast<size_t>(i)] : nullptr;
}

void LjKBGrid::SetHooks(GradeGridHooks hooks) {
  hooks_ = std::move(hooks);
  UpdateButtonsEnabled();
}

void LjKBGrid::UpdateButtonsEnabled() {
  command1_->setEnabled(static_cast<bool>(hooks_.Print));
  // Settings depends on SystemSet while the whole school is shown and on SetLj otherwise.
  command2_[5]->setEnabled(table_.IsSchool() ? static_cast<bool>(hooks_.SystemSet) : static_cast<bool>(hooks_.SetLj));
}

// Buttons are never deleted. Those past the week count are hidden, and missing ones are created to
// the right of the previous button. With WeekNum 0, one week button is still shown.
void LjKBGrid::SetZouButtons() {
  for (size_t k = 1; k < comZou_.size(); ++k) comZou_[k]->hide();
  const int weeks = std::max(d_.WeekNum, 1);
  for (int k = 1; k <= weeks; ++k) {
    if (k >= static_cast<int>(comZou_.size())) {
      QPushButton* prev = comZou_.back();
      QPushButton* b = NewButton(picture2_, QString(), 0);
      b->move(prev->x() + prev->width(), 0);
      b->setObjectName(QStringLiteral("ComZou_%1").arg(k));
      connect(b, &QPushButton::clicked, this, [this, k] { ComZouClick(k); });
      comZou_.push_back(b);
    }
    QPushButton* b = comZou_[static_cast<size_t>(k)];
    b->setText(QString::number(k) + QStringLiteral("周"));
    b->show();
    b->raise();
  }
  comZou_[0]->setText(QStringLiteral("全部"));
  QPushButton* last = comZou_[static_cast<size_t>(weeks)];
  const int left = last->x() + last->width();
  // The scroll bar fills the rest of the bar to the right of the last week button, with zero width
  // if no room is left.
  hscroll1_->setGeometry(left, 0, std::max(picture2_->width() - left, 0), TwipsToPx(kButtonH));
}

// The table's bottom plus the gap and the bar; for example, a bottom of 4000 twips gives
// TwipsToPx(4420).
int LjKBGrid::WholeHeight() const { return TwipsToPx(table_.Bottom(d_) + kBottomGap + kButtonH); }

// The vertical bar appears only when WholeHeight exceeds the control's height, and its width then
// comes out of the table width before the 80-twip margin is taken off. picture1_ is always at
// least as tall as the control.
int LjKBGrid::PlaceParts() {
  const int need = WholeHeight();
  const bool scroll = need > height();
  const int barW = scroll ? vscroll1_->sizeHint().width() : 0;
  const int w = std::max(PxToTwips(width() - barW) - kPicture1Margin, 0);
  table_.Surface.Size = QSize(w, PxToTwips(std::max(height(), need)));
  picture1_->resize(TwipsToPx(w), std::max(height(), need));
  const int barTop = std::max(height() - TwipsToPx(kButtonH), 0);
  vscroll1_->setGeometry(width() - barW, 0, barW, barTop);
  vscroll1_->setPageStep(std::max(barTop, 1));
  // The range is the overflow in pixels, so at the end of the range the surface's bottom meets the
  // control's bottom and the table's last row sits just above the bottom bar.
  vscroll1_->setRange(0, scroll ? need - height() : 0);
  vscroll1_->setVisible(scroll);
  // Reapplies the current value because the range may just have shrunk.
  picture1_->move(0, -vscroll1_->value());
  picture2_->setGeometry(0, barTop, picture1_->width(), TwipsToPx(kButtonH));
  // Raised so the bottom bar and the vertical bar stay above the surface as it scrolls under them.
  picture2_->raise();
  vscroll1_->raise();
  // Finds the last visible week button, since hidden ones remain in comZou_.
  QPushButton* last = comZou_[0];
  for (QPushButton* b : comZou_)
    if (!b->isHidden()) last = b;
  const int left = last->x() + last->width();
  hscroll1_->setGeometry(left, 0, std::max(picture2_->width() - left, 0), TwipsToPx(kButtonH));
  title_->resize(std::max(picture1_->width() - title_->x(), 0), title_->height());
  return w;
}

void LjKBGrid::ReWrite() {
  SetZouButtons();
  // Another grade may have more header rows: the vertical bar may come or go.
  if (widthTwips_ >= 0) widthTwips_ = PlaceParts();
  table_.ReWrite(d_, std::max(widthTwips_, 0));
  title_->setText(BoundedText(table_.Title, kShownLabelChars));
  for (QPushButton* b : command2_) GridControl::SetYellow(b, false);
  for (QPushButton* b : comZou_) GridControl::SetYellow(b, false);
  // Only content values 0 to 4 have a button to mark.
  if (table_.st.DispLR >= 0 && table_.st.DispLR < 5) GridControl::SetYellow(command2_[static_cast<size_t>(table_.st.DispLR)], true);
  if (QPushButton* b = ComZou(table_.st.DispZou)) GridControl::SetYellow(b, true);
  // The range and position are set without a second fill.
  {
    const QSignalBlocker block(hscroll1_);
    // The range is the column count, so StartL can go up to ColNum.
    hscroll1_->setRange(0, table_.ColNum);
    hscroll1_->setValue(table_.st.StartL);
  }
  UpdateButtonsEnabled();
  picture1_->Refresh();
}

void LjKBGrid::WriteCells() {
  table_.WriteCells(d_);
  picture1_->update();
}

void LjKBGrid::ShowChange(int i) {
  table_.ShowChange(d_, i);
  picture1_->update();
}

// Index 5 calls a hook and changes no display state; 0 to 4 set DispLR and refill the cells; any
// other index is ignored.
void LjKBGrid::Command2Click(int i) {
  if (i == 5) {
    if (table_.IsSchool()) {
      if (hooks_.SystemSet) hooks_.SystemSet();
    } else if (hooks_.SetLj) {
      hooks_.SetLj(table_.st.lj);
    }
    return;
  }
  if (i < 0 || i > 4) return;
  for (int k = 0; k < 5; ++k) GridControl::SetYellow(command2_[static_cast<size_t>(k)], k == i);
  table_.st.DispLR = i;
  WriteCells();
}

// Marks only button i, sets DispZou and refills; an index beyond the created buttons is ignored.
void LjKBGrid::ComZouClick(int i) {
  if (i < 0 || i >= ComZouCount()) return;
  for (int k = 0; k < ComZouCount(); ++k) GridControl::SetYellow(comZou_[static_cast<size_t>(k)], k == i);
  table_.st.DispZou = i;
  WriteCells();
}

void LjKBGrid::Command1Click() {
  // The grade table is printed with subjects whatever the grid shows.
  if (hooks_.Print) hooks_.Print(2, table_.IsSchool() ? 9999 : table_.st.lj, 0);
}

void LjKBGrid::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Only a new width lays the table out again; a new height only scrolls.
  const int w = PlaceParts();
  if (w != widthTwips_) {
    widthTwips_ = w;
    // ReWrite calls PlaceParts again, which also places the vertical bar if the new layout's row
    // count needs it.
    ReWrite();
  }
}

}  // namespace kb
