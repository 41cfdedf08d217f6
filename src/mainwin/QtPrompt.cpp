#include "mainwin/QtPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <utility>
#include <memory>

#include "mainwin/AppTitle.h"
#include "platform/bounded_text.h"

namespace kb {

int QtPrompt::TitleWidth() {
  QFont f = QApplication::font("QMdiSubWindowTitleBar");
  f.setBold(true);
  return QFontMetrics(f).horizontalAdvance(AppTitle()) + kTitleBarRoom;
}

QMessageBox* QtPrompt::MakeBox(QWidget* owner, const QString& text, Buttons buttons) {
  auto* box = new QMessageBox(owner);
  box->setIcon(QMessageBox::NoIcon);
  box->setWindowTitle(AppTitle());
  box->setTextFormat(Qt::PlainText);
  // A message may quote a name of any length; the box shows it bounded.
  box->setText(BoundedText(text, 40 * kShownNameChars));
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
  // A short message makes a narrow box whose frame cuts the title; a strut in
  // the box's layout keeps it wide enough for the whole title.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(TitleWidth(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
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
