/*
 * Shows a white panel with a picture label in the top-left corner and a link label at a fixed
 * position given in twips. LoadLogo fills the picture and keeps the link label above it.
 * SetSiteAddress stores the address and shows it as bounded text. The panel's event filter watches
 * the link label: a button release inside it hands the stored address to the LinkOpener and emits
 * LinkClicked. The panel holds the LinkOpener by reference, so that opener must outlive it.
 */
#include "mainwin/LogoPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>

#include "mainwin/LinkOpener.h"
#include "platform/bounded_text.h"
#include "platform/twips.h"

namespace kb {

LogoPanel::LogoPanel(const LinkOpener& links, QWidget* parent) : QWidget(parent), links_(links) {
  setObjectName(QStringLiteral("PictLogo"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  picture_ = new QLabel(this);
  picture_->move(0, 0);

  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  // Fixed place inside the panel; the window's resizes do not move it.
  label1_->setGeometry(TwipsToPx(4560), TwipsToPx(4080), TwipsToPx(1695), TwipsToPx(255));
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setTextFormat(Qt::PlainText);  // an address from the settings is text, never markup
  QFont f(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  f.setPointSize(9);
  f.setUnderline(true);
  label1_->setFont(f);
  QPalette lp = label1_->palette();
  lp.setColor(QPalette::WindowText, Qt::blue);
  lp.setColor(QPalette::Window, Qt::white);
  label1_->setPalette(lp);
  label1_->setAutoFillBackground(true);
  label1_->setCursor(Qt::PointingHandCursor);
  label1_->installEventFilter(this);
}

QString LogoPanel::DefaultLogoPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("logo.jpg"));
}

bool LogoPanel::LoadLogo(const QString& path) {
  // Only a regular file is read: a fifo in its place would hold the start for good.
  if (!QFileInfo(path).isFile()) return false;
  QPixmap pm;
  if (!pm.load(path)) return false;
  picture_->setPixmap(pm);
  // The label is sized to the picture's device-independent size, so on a high-density screen it
  // takes its logical size rather than its pixel count.
  picture_->resize(pm.deviceIndependentSize().toSize());
  label1_->raise();
  return true;
}

void LogoPanel::SetSiteAddress(const QString& address) {
  // The click opens site_, the full address, not the bounded text the label shows.
  site_ = address;
  label1_->setText(BoundedText(address));
}

bool LogoPanel::eventFilter(QObject* watched, QEvent* e) {
  if (watched == label1_ && e->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(e);
    // A release outside the label, after dragging off it, opens nothing. The event is still
    // consumed below, so the label never sees it.
    if (label1_->rect().contains(me->position().toPoint())) {
      links_.Open(site_);
      // LinkClicked is emitted even when the LinkOpener refuses or fails to open the address.
      emit LinkClicked();
    }
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace kb
