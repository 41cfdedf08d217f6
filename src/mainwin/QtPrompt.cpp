#include "mainwin/QtPrompt.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <utility>
#include <memory>

#include "mainwin/AppTitle.h"

namespace kb {

QMessageBox* QtPrompt::MakeBox(QWidget* owner, const QString& text, Buttons buttons) {
  auto* box = new QMessageBox(owner);
  box->setIcon(QMessageBox::NoIcon);
  box->setWindowTitle(AppTitle());
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  switch (buttons) {
    case Buttons::OK:
      box->setStandardButtons(QMessageBox::Ok);
      box->setDefaultButton(QMessageBox::Ok);
      box->setEscapeButton(QMessageBox::Ok);
      break;
    case Buttons::YesNo:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box->setDefaultButton(QMessageBox::Yes);
      box->setEscapeButton(QMessageBox::No);
      break;
    case Buttons::YesNoCancel:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box->setDefaultButton(QMessageBox::Yes);
      box->setEscapeButton(QMessageBox::Cancel);
      break;
  }
  // The platform's own captions of the buttons are those of the user's language.
  const std::pair<QMessageBox::StandardButton, const char16_t*> captions[] = {
      {QMessageBox::Ok, u"确定"}, {QMessageBox::Yes, u"是"}, {QMessageBox::No, u"否"}, {QMessageBox::Cancel, u"取消"}};
  for (const auto& [which, caption] : captions) {
    if (QAbstractButton* b = box->button(which)) b->setText(QString::fromUtf16(caption));
  }
  return box;
}

Answer QtPrompt::Ask(const QString& text, Buttons buttons) {
  std::unique_ptr<QMessageBox> box(MakeBox(owner_, text, buttons));
  const int r = box->exec();
  switch (r) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Ok:
      return Answer::OK;
    default:
      // Closed by the window's close button: the box's escape answer.
      return buttons == Buttons::OK ? Answer::OK : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  }
}

}  // namespace kb
