#include "mainwin/HelpForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "platform/colors.h"
#include "platform/twips.h"

namespace kb {

namespace {

QColor Bgr(std::uint32_t bgr) {
  const Rgb c = FromBgr(bgr);
  return QColor(c.r, c.g, c.b);
}

QFont SongTi(qreal points) {
  QFont f(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  f.setPointSizeF(points);
  return f;
}

// The grids' rounded text box look: a pale fill inside a rounded frame.
class RoundedFrame final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Bgr(0x00C0FFFF));
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(Bgr(0x00B0EFF0), 2));
    p.setBrush(Bgr(0x00E0FFFF));
    p.drawRoundedRect(box, 10, 10);
  }
};

}  // namespace

HelpForm::HelpForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("HelpForm"));
  setWindowTitle(QStringLiteral("HelpWindow"));
  setFixedSize(TwipsToPx(5415), TwipsToPx(3735));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  kbLable1_ = new RoundedFrame(this);
  kbLable1_->setObjectName(QStringLiteral("KBLable1"));
  kbLable1_->setGeometry(0, 0, TwipsToPx(5415), TwipsToPx(3735));
  kbLable1_->setFont(SongTi(8.25));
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
    case QEvent::MouseButtonRelease:
      // Any button's release closes it, a click on the text too; only the end of
      // a drag leaves it where it was put.
      if (!dragged_) close();
      dragged_ = false;
      return true;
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
