/*
 * Builds the shared frame of a grid control around a scrolled GridSurfaceView. The top bar holds
 * six content and settings buttons and a title label, the bottom bar holds the print button, the
 * week buttons and the horizontal scroll bar, and a vertical scroll bar sits at the right.
 * Positions are designed in twips and converted to pixels through Tw and TwipsToPx. Scroll values
 * are twips offsets that move the surface to negative positions. UserControl_Resize runs on every
 * resize to lay out the bars and set the scroll ranges. Clicks go to pure virtual handlers that
 * subclasses implement.
 */
#include "views/GridControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "label/song_ti.h"
#include "platform/twips.h"
#include "views/grid_colors.h"

namespace kb {

namespace {

// Button size in twips, used by NewButton; UserControl_Resize also uses the width to find where
// the horizontal scroll bar starts.
constexpr int kButtonW = 495, kButtonH = 300;
// Both scroll maxima are clamped to this, so a surface 40000 twips taller than the control still
// scrolls only 32767.
constexpr int kScrollMax = 32767;  // a 16-bit range

// Each field is converted on its own, so the width and height are rounded separately from the left
// and top.
QRect Tw(int l, int t, int w, int h) { return QRect(TwipsToPx(l), TwipsToPx(t), TwipsToPx(w), TwipsToPx(h)); }

// A white, auto-filled child, so the surface scrolling underneath does not show through the bar.
QWidget* WhiteBar(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Qt::white);
  w->setPalette(p);
  return w;
}

}  // namespace

// Only the surface reference is passed on here; the view does not read it until Refresh.
GridControl::GridControl(Document& d, const GridSurface& surface, QWidget* parent) : QWidget(parent), d_(d) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  // The designed size is 5925 x 4815 twips.
  resize(TwipsToPx(5925), TwipsToPx(4815));

  picture1_ = new GridSurfaceView(surface, this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->move(0, 0);

  picture3_ = WhiteBar(this);
  picture3_->setObjectName(QStringLiteral("Picture3"));
  picture3_->setGeometry(Tw(0, 0, 5415, 300));
  // Button 5 sits at the left edge, and the five content buttons follow at 480-twip steps (index 0
  // at 480, index 4 at 2400), each 495 wide.
  command2_[5] = NewButton(picture3_, QStringLiteral("设置"), 0);
  const char16_t* captions[] = {u"课程", u"教师", u"教室", u"班级", u"预设"};
  for (int i = 0; i < 5; ++i)
    command2_[static_cast<size_t>(i)] = NewButton(picture3_, QString::fromUtf16(captions[i]), 480 * (i + 1));
  for (int i = 0; i < 6; ++i) {
    QPushButton* b = command2_[static_cast<size_t>(i)];
    b->setObjectName(QStringLiteral("Command2_%1").arg(i));
    // i is captured by value, so each lambda reports its own button index.
    connect(b, &QPushButton::clicked, this, [this, i] { Command2Click(i); });
  }
  label1_ = new QLabel(picture3_);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setTextFormat(Qt::PlainText);
  // The title starts at 3120, to the right of the last content button, which ends at 2400 + 495 =
  // 2895.
  label1_->setGeometry(Tw(3120, 20, 2295, 285));
  QFont title = SongTi(12);
  title.setBold(true);
  title.setUnderline(true);
  label1_->setFont(title);
  QPalette lp = label1_->palette();
  lp.setColor(QPalette::WindowText, QColor(0, 0, 255));
  label1_->setPalette(lp);
  // A left-button release on the label is caught in eventFilter and becomes Label1Click.
  label1_->installEventFilter(this);

  picture2_ = WhiteBar(this);
  picture2_->setObjectName(QStringLiteral("Picture2"));
  picture2_->setGeometry(Tw(120, 3480, 4695, 300));
  command1_ = NewButton(picture2_, QStringLiteral("打印"), 0);
  command1_->setObjectName(QStringLiteral("Command1"));
  connect(command1_, &QPushButton::clicked, this, [this] { Command1Click(); });
  // Week button 0 is made here; the buttons from index 1 on are added later by SetZouButtons.
  QPushButton* zou0 = NewButton(picture2_, QStringLiteral("展开"), 480);
  zou0->setObjectName(QStringLiteral("ComZou_0"));
  connect(zou0, &QPushButton::clicked, this, [this] { ComZouClick(0); });
  comZou_.push_back(zou0);
  hscroll1_ = new QScrollBar(Qt::Horizontal, picture2_);
  hscroll1_->setObjectName(QStringLiteral("HScroll1"));
  // 3120 is only the starting place; UserControl_Resize moves the bar to the right of the week
  // buttons.
  hscroll1_->setGeometry(Tw(3120, 0, 1575, 300));
  vscroll1_ = new QScrollBar(Qt::Vertical, this);
  vscroll1_->setObjectName(QStringLiteral("VScroll1"));
  vscroll1_->setGeometry(Tw(4920, 600, 300, 2655));
  // The steps are in twips, the same unit as the value. The range stays 0..0 until
  // UserControl_Resize sets a maximum.
  for (QScrollBar* s : {hscroll1_, vscroll1_}) {
    s->setSingleStep(100);
    s->setPageStep(1000);
    s->setRange(0, 0);
  }
  // A value of 1000 moves the surface left by TwipsToPx(1000) pixels and keeps its top unchanged.
  connect(hscroll1_, &QScrollBar::valueChanged, this,
          [this](int v) { picture1_->move(-TwipsToPx(v), picture1_->y()); });
  connect(vscroll1_, &QScrollBar::valueChanged, this,
          [this](int v) { picture1_->move(picture1_->x(), -TwipsToPx(v)); });

  // The bars lie over the surface, which scrolls under them.
  picture3_->raise();
  // The raise order sets the stacking: the bottom bar goes over the top bar, and the vertical
  // scroll bar over both.
  picture2_->raise();
  vscroll1_->raise();
  // Empty hooks disable print and settings until the program supplies them. This must come after
  // the buttons and the label exist.
  SetHooks({});
}

// NoFocus keeps a click from taking keyboard focus, and every new button starts out not yellow.
QPushButton* GridControl::NewButton(QWidget* parent, const QString& caption, int leftTwips) {
  auto* b = new QPushButton(caption, parent);
  b->setFont(SongTi(9));
  b->setGeometry(Tw(leftTwips, 0, kButtonW, kButtonH));
  b->setFocusPolicy(Qt::NoFocus);
  SetYellow(b, false);
  return b;
}

// Print and Settings enable or disable their buttons. TitleClick only changes the cursor; the
// label stays clickable and Label1Click decides what happens.
void GridControl::SetHooks(GridHooks hooks) {
  hooks_ = std::move(hooks);
  command1_->setEnabled(static_cast<bool>(hooks_.Print));
  command2_[5]->setEnabled(static_cast<bool>(hooks_.Settings));
  label1_->setCursor(hooks_.TitleClick ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Returns null for a negative index or one at or past the buttons created so far.
QPushButton* GridControl::ComZou(int i) const {
  return i >= 0 && i < static_cast<int>(comZou_.size()) ? comZou_[static_cast<size_t>(i)] : nullptr;
}

// The yellow state lives in a dynamic property, so it can be read without knowing the palette.
bool GridControl::IsYellow(const QPushButton* b) { return b->property("kbYellow").toBool(); }

void GridControl::SetYellow(QPushButton* b, bool yellow) {
  b->setProperty("kbYellow", yellow);
  // Starts from the application palette for the button, so clearing yellow brings back the default
  // colours rather than keeping an earlier yellow.
  QPalette p = QApplication::palette(b);
  if (yellow) p.setColor(QPalette::Button, ToQColor(kPressedButton));
  b->setPalette(p);
}

// Only turns buttons yellow here; the buttons already yellow are left as they are.
void GridControl::SetZouButtons(int dispZou, int dispLR) {
  // Hides every week button past index 0 first, so a shorter week count leaves no stale buttons
  // showing.
  for (size_t i = 1; i < comZou_.size(); ++i) comZou_[i]->hide();
  // A WeekNum of zero or less is treated as 1.
  const int weeks = std::max(d_.WeekNum, 1);
  // With WeekNum 3, buttons 1..4 are shown and captioned with i - 1 and the week suffix, and
  // button 1 is then renamed.
  for (int i = 1; i <= weeks + 1; ++i) {
    if (i >= static_cast<int>(comZou_.size())) {
      QPushButton* prev = comZou_.back();
      QPushButton* b = NewButton(picture2_, QString(), 0);
      // Each new button is chained right after the previous one, so the week buttons run at
      // 495-twip steps from button 0 at 480.
      b->move(prev->x() + prev->width(), 0);
      b->setObjectName(QStringLiteral("ComZou_%1").arg(i));
      connect(b, &QPushButton::clicked, this, [this, i] { ComZouClick(i); });
      comZou_.push_back(b);
    }
    QPushButton* b = comZou_[static_cast<size_t>(i)];
    b->setText(QString::number(i - 1) + QStringLiteral("周"));
    b->show();
    // Lowered so the horizontal scroll bar, a sibling in the bottom bar, stays above any button it
    // overlaps.
    b->lower();
  }
  // Button 1 is the all-weeks choice, which is DispZou 0.
  comZou_[1]->setText(QStringLiteral("全部"));
  // A week mode past a shortened cycle still owns its (hidden) button.
  const int zou = dispZou + 1;
  // With WeekNum 2 and dispZou 5, zou is 6, so buttons 4, 5 and 6 are created hidden, at left 0.
  while (zou >= static_cast<int>(comZou_.size())) {
    const int i = static_cast<int>(comZou_.size());
    QPushButton* b = NewButton(picture2_, QString::number(i - 1) + QStringLiteral("周"), 0);
    b->setObjectName(QStringLiteral("ComZou_%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { ComZouClick(i); });
    b->hide();
    comZou_.push_back(b);
  }
  // dispZou -1 marks button 0; anything below -1 marks no week button.
  if (zou >= 0) SetYellow(comZou_[static_cast<size_t>(zou)], true);
  // A dispLR outside 0..5 marks no content button.
  if (dispLR >= 0 && dispLR < 6) SetYellow(command2_[static_cast<size_t>(dispLR)], true);
}

// setValue only moves the surface through the signal when the value changes; the explicit move
// also covers a value that was already 0.
void GridControl::ResetSurfaceLeft() {
  hscroll1_->setValue(0);
  picture1_->move(0, picture1_->y());
}

void GridControl::UserControl_Resize() {
  const int W = PxToTwips(width()), H = PxToTwips(height());
  const int weeks = std::max(d_.WeekNum, 1);
  // L counts weeks + 2 week buttons plus one more button width. For WeekNum 3 that is 495 * 5 +
  // 495 = 2970 twips.
  const int L = kButtonW * (weeks + 2) + kButtonW;
  const int pic1W = PxToTwips(picture1_->width()), pic1H = PxToTwips(picture1_->height());

  picture3_->setGeometry(0, 0, width(), TwipsToPx(300));
  label1_->resize(std::max(picture3_->width() - label1_->x(), 0), label1_->height());
  // The bottom bar sits 330 twips above the bottom (300 high plus a 30 margin) and never goes
  // above 0.
  picture2_->setGeometry(0, std::max(TwipsToPx(H - 300 - 30), 0), width(), TwipsToPx(300));
  vscroll1_->move(std::max(TwipsToPx(W - 300 - 30), 0), 0);
  // The maximum is the surface height minus the control height in twips. A 6000-twip surface in a
  // 4815-twip control gives 1185.
  vscroll1_->setMaximum(std::clamp(pic1H - H, 0, kScrollMax));
  hscroll1_->move(TwipsToPx(L), 0);
  hscroll1_->setMaximum(std::clamp(pic1W - W, 0, kScrollMax));
  // A bar with nothing to scroll is hidden.
  vscroll1_->setVisible(vscroll1_->maximum() >= 1);
  hscroll1_->setVisible(hscroll1_->maximum() >= 1);
  vscroll1_->resize(vscroll1_->width(), std::max(TwipsToPx(H - 300), 0));
  // The width is the bottom bar width minus L and a 40-twip margin, clamped at 0.
  hscroll1_->resize(std::max(TwipsToPx(PxToTwips(picture2_->width()) - L - 40), 0), hscroll1_->height());
}

void GridControl::resizeEvent(QResizeEvent* e) {
  // The base handler runs first, so width() and height() already hold the new size when the layout
  // is computed.
  QWidget::resizeEvent(e);
  UserControl_Resize();
}

// Only a left-button release on the title is consumed; everything else goes to the base filter.
bool GridControl::eventFilter(QObject* watched, QEvent* e) {
  if (watched == label1_ && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    Label1Click();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace kb
