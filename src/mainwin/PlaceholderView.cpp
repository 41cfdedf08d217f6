/*
 * Provides a white view holding one centred plain-text label at 1.5 times the default font size.
 * Each ReWrite counts the call and shows the kind, followed by "：" and the name taken from czStr
 * after its three-letter prefix; a bare prefix shows just the kind.
 */
#include "mainwin/PlaceholderView.h"

#include <QVBoxLayout>

namespace kb {

PlaceholderView::PlaceholderView(const QString& kind, QWidget* parent) : ViewControl(parent), kind_(kind) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  label_ = new QLabel(this);
  label_->setTextFormat(Qt::PlainText);  // names come from the document
  label_->setAlignment(Qt::AlignCenter);
  QFont f = label_->font();
  f.setPointSizeF(f.pointSizeF() * 1.5);
  label_->setFont(f);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(label_);
}

void PlaceholderView::ReWrite() {
  ++rewrites_;
  const QString name = czStr.mid(3);
  label_->setText(name.isEmpty() ? kind_ : kind_ + QStringLiteral("：") + name);
}

}  // namespace kb
