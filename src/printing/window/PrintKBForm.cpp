/*
 * Implements the frameless progress window. The constructor lays out its single label in twips and
 * leaves the window hidden. Load shows it over the owner with ShowTxt, SetText repaints each new
 * line at once, and Unload hides it and restores the waiting text.
 */
#include "printing/window/PrintKBForm.h"

#include <QLinearGradient>
#include <QPainter>

#include "platform/twips.h"
#include "progress/paint_now.h"

namespace kb {

namespace {
const QString kDesignText = QStringLiteral("请稍候......");
}

PrintKBForm::PrintKBForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), owner_(owner) {
  setWindowTitle(QStringLiteral("课表打印设置"));
  setFixedSize(TwipsToPx(5400), TwipsToPx(1800));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(TwipsToPx(240), TwipsToPx(1140), TwipsToPx(4920), TwipsToPx(420));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label1->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
  // The window starts in the same hidden, design-text state that each Unload leaves, so Load can
  // follow either one.
  Unload();
}

void PrintKBForm::paintEvent(QPaintEvent*) {
  // The background picture: a deep blue band with the window's caption.
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(40, 70, 150));
  g.setColorAt(1, QColor(20, 30, 90));
  p.fillRect(rect(), g);
  p.setPen(QColor(200, 215, 255));
  QFont f = font();
  f.setPixelSize(18);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(TwipsToPx(240), TwipsToPx(240), width() - TwipsToPx(480), TwipsToPx(600)),
             Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
  p.setPen(QColor(120, 150, 220));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PrintKBForm::Load() {
  Label1->setText(ShowTxt);
  // Label1 is set before the window is shown, so the first frame it paints already holds ShowTxt.
  ShowPaintedNow(*this, owner_);
}

void PrintKBForm::SetText(const QString& text) {
  Label1->setText(text);
  PaintNow(*this);
}

void PrintKBForm::Unload() {
  hide();
  Label1->setText(kDesignText);
}

}  // namespace kb
