#include "mainwin/InputBox.h"

#include <QBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <memory>

#include "mainwin/AppTitle.h"
#include "mainwin/QtPrompt.h"

namespace kb {

QInputDialog* QtInputBox::MakeBox(QWidget* owner, const QString& prompt, const QString& text) {
  auto* box = new QInputDialog(owner);
  box->setWindowTitle(AppTitle());
  box->setInputMode(QInputDialog::TextInput);
  box->setLabelText(prompt);
  box->setTextValue(text);
  box->setOkButtonText(QStringLiteral("确定"));
  box->setCancelButtonText(QStringLiteral("取消"));
  // The prompt is the program's own, but keep it from ever reading as markup.
  for (QLabel* l : box->findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
  // The box's layout sets its least size, so the room goes into the layout.
  if (auto* layout = qobject_cast<QBoxLayout*>(box->layout()))
    layout->addSpacerItem(new QSpacerItem(QtPrompt::TitleWidth(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
  return box;
}

QString QtInputBox::Ask(const QString& prompt, const QString& text) {
  std::unique_ptr<QInputDialog> box(MakeBox(owner_, prompt, text));
  return box->exec() == QDialog::Accepted ? box->textValue() : QString();
}

}  // namespace kb
