#include "mainwin/frmAbout.h"

#include <QMouseEvent>
#include <QPainter>

#include "mainwin/AppTitle.h"
#include "mainwin/Icons.h"
#include "mainwin/LinkOpener.h"
#include "mainwin/screen_fit.h"
#include "platform/bounded_text.h"
#include "platform/twips.h"

namespace kb {

namespace {
const char* kTarget = "linkTarget";
}

frmAbout::frmAbout(const Document& d, const LinkOpener& links, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links_(links) {
  setObjectName(QStringLiteral("frmAbout"));
  setFixedSize(TwipsToPx(5730), TwipsToPx(3555));
  setWindowIcon(ToolbarImage(11));  // the timetable grid with its tick stands for the program
  setWindowTitle(QStringLiteral("关于 ") + AppTitle());

  picIcon_ = AddLabel("picIcon", 240, 240, 540, 540);
  picIcon_->setPixmap(ToolbarImage(11).pixmap(TwipsToPx(540), TwipsToPx(540)));
  picIcon_->setAlignment(Qt::AlignCenter);

  lblTitle_ = AddLabel("lblTitle", 1050, 240, 4485, 480);
  lblTitle_->setText(AppTitle() + QStringLiteral(" 版本 ") + AppVersion::Text());

  lblVersion_ = AddLabel("lblVersion", 1080, 720, 1965, 225);
  lblVersion_->setText(QStringLiteral("技术咨询QQ:") + BoundedText(d.SupportMessenger));
  MakeLink(lblVersion_, links_.MessengerLink(d.SupportMessenger, d.MessengerSite), false);

  label4_ = AddLabel("Label4", 3600, 720, 1935, 255);
  label4_->setText(QStringLiteral("业务联系QQ:") + BoundedText(d.BusinessMessenger));
  MakeLink(label4_, links_.MessengerLink(d.BusinessMessenger, d.MessengerSite), false);

  label2_ = AddLabel("Label2", 1080, 1080, 2055, 255);
  label2_->setText(QStringLiteral("网址:") + BoundedText(d.SiteAddress));
  MakeLink(label2_, d.SiteAddress, true);

  label3_ = AddLabel("Label3", 3600, 1080, 1815, 255);
  label3_->setText(QStringLiteral("邮箱:") + BoundedText(d.ContactMail));
  MakeLink(label3_, d.ContactMail.trimmed().isEmpty() ? QString() : QStringLiteral("mailto:") + d.ContactMail.trimmed(),
           true);

  lblDescription_ = AddLabel("lblDescription", 360, 1440, 5085, 570);
  lblDescription_->setWordWrap(true);
  lblDescription_->setText(QStringLiteral("访问") + BoundedText(d.SiteAddress) +
                           QStringLiteral(",你可以获得有关排课的最新消息。"));

  // The document lives in the store under a name, not at an address the
  // desktop could open: this label is text only.
  label1_ = AddLabel("Label1", 360, 2040, 5175, 375);
  label1_->setText(QStringLiteral("课表文件存于互联网上。"));

  lblDisclaimer_ = AddLabel("lblDisclaimer", 255, 2625, 3630, 825);
  lblDisclaimer_->setText(QStringLiteral("  学校名：") + BoundedText(d.SchoolName) + QStringLiteral("\n  用户名：") +
                          BoundedText(d.UserName) +
                          QStringLiteral("\n"));

  cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setGeometry(TwipsToPx(4125), TwipsToPx(2625), TwipsToPx(1500), TwipsToPx(345));
  cmdOK_->setDefault(true);
  cmdOK_->setAutoDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);  // Esc rejects, which closes it too

  if (owner) move(owner->frameGeometry().center() - rect().center());
  FitOnShow(*this);
}

QLabel* frmAbout::AddLabel(const char* name, int left, int top, int width, int height) {
  auto* l = new QLabel(this);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
  l->setTextFormat(Qt::PlainText);  // names and addresses from the settings are text
  return l;
}

void frmAbout::MakeLink(QLabel* label, const QString& target, bool underlined) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(p);
  if (underlined) {
    QFont f(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPointSize(9);
    f.setUnderline(true);
    label->setFont(f);
  }
  label->setProperty(kTarget, target);
  if (links_.Checked(target).isValid()) label->setCursor(Qt::PointingHandCursor);
  label->installEventFilter(this);
}

QString frmAbout::LinkOf(const QLabel* label) const { return label->property(kTarget).toString(); }

bool frmAbout::eventFilter(QObject* watched, QEvent* e) {
  auto* label = qobject_cast<QLabel*>(watched);
  if (label && e->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::LeftButton && label->rect().contains(me->position().toPoint()))
      links_.Open(LinkOf(label));  // refused links do nothing visible
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void frmAbout::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  // The etched separator: a grey line over a white one.
  QPainter p(this);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  p.drawLine(TwipsToPx(90), TwipsToPx(2445), TwipsToPx(5654), TwipsToPx(2445));
  // The white line lies one pixel below the grey one (15 twips to the pixel),
  // so at this scale it is one pixel wide to leave the grey line seen.
  p.setPen(QPen(Qt::white, 1));
  p.drawLine(TwipsToPx(105), TwipsToPx(2460), TwipsToPx(5654), TwipsToPx(2460));
}

}  // namespace kb
