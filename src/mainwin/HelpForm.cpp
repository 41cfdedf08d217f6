#include "mainwin/HelpForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "label/song_ti.h"
#include "platform/colors.h"
#include "platform/twips.h"

namespace kb {

namespace {

QColor Bgr(std::uint32_t bgr) {
  const Rgb c = FromBgr(bgr);
  return QColor(c.r, c.g, c.b);
}

}  // namespace

HelpForm::HelpForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("HelpForm"));
  setWindowTitle(QStringLiteral("HelpWindow"));
  setFixedSize(TwipsToPx(5415), TwipsToPx(3735));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  // The painted panel behind the text: the label's banded face in theme 0.
  kbLable1_ = new KBLable(HelpPanelSettings(), this);
  kbLable1_->setObjectName(QStringLiteral("KBLable1"));
  kbLable1_->setGeometry(0, 0, TwipsToPx(5415), TwipsToPx(3735));
  kbLable1_->installEventFilter(this);

  label1_ = new QLabel(kbLable1_);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(TwipsToPx(120), TwipsToPx(240), TwipsToPx(5175), TwipsToPx(3255));
  label1_->setTextFormat(Qt::PlainText);  // help texts are shown as written
  label1_->setWordWrap(true);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label1_->setFont(SongTi(9));
  label1_->setAutoFillBackground(true);
  QPalette lp = label1_->palette();
  lp.setColor(QPalette::Window, Bgr(0x00E2AA6B));
  lp.setColor(QPalette::WindowText, Bgr(0x00FFFFFF));
  label1_->setPalette(lp);
  label1_->installEventFilter(this);

  ForegroundWindow = [] { return QApplication::activeWindow(); };
  timer1_.setInterval(300);
  connect(&timer1_, &QTimer::timeout, this, &HelpForm::Timer1Tick);
}

HelpForm::~HelpForm() {
  if (loop_) loop_->quit();
}

void HelpForm::ShowHelp(const QString& txtStr) {
  label1_->setText(txtStr);
  if (loop_) return;  // already up: the new text shows in it
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  setWindowModality(Qt::ApplicationModal);
  // The window in front when help was asked for is not "another" window; only a
  // change from it counts, so a late activation of the pop-up never closes it.
  lastFgWnd_ = ForegroundWindow();
  wasActive_ = false;
  show();
  raise();
  activateWindow();
  timer1_.start();
  QEventLoop loop;
  loop_ = &loop;
  if (isVisible()) loop.exec();
  loop_ = nullptr;
}

void HelpForm::Pop(const QString& txtStr) {
  HelpForm f;
  f.ShowHelp(txtStr);
}

void HelpForm::Timer1Tick() {
  QWidget* fg = ForegroundWindow();
  if (fg == lastFgWnd_) return;
  lastFgWnd_ = fg;
  if (fg != this) close();
}

bool HelpForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched != kbLable1_ && watched != label1_) return QWidget::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(e);
      drag0_ = mapFromGlobal(me->globalPosition().toPoint());
      dragged_ = false;
      return true;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (me->buttons() != Qt::LeftButton) return true;
      const QPoint at = mapFromGlobal(me->globalPosition().toPoint());
      if (at != drag0_) {
        move(pos() + at - drag0_);
        dragged_ = true;
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // Over the frame any button's release closes it; on the text only a
      // click, the left button's release over it. The end of a drag leaves it
      // where it was put.
      auto* me = static_cast<QMouseEvent*>(e);
      const bool click = watched == kbLable1_ ||
                         (me->button() == Qt::LeftButton && label1_->rect().contains(me->position().toPoint()));
      if (click && !dragged_) close();
      dragged_ = false;
      return true;
    }
    default:
      return QWidget::eventFilter(watched, e);
  }
}

void HelpForm::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      wasActive_ = true;
    } else if (wasActive_ && isVisible()) {
      close();
    }
  }
  QWidget::changeEvent(e);
}

void HelpForm::closeEvent(QCloseEvent* e) {
  e->accept();
  timer1_.stop();
  if (loop_) loop_->quit();
}

void HelpForm::hideEvent(QHideEvent* e) {
  timer1_.stop();
  if (loop_) loop_->quit();
  QWidget::hideEvent(e);
}

}  // namespace kb
