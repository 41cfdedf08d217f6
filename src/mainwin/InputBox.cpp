#include "mainwin/InputBox.h"

#include <QInputDialog>
#include <QLabel>

#include "mainwin/AppTitle.h"

namespace kb {

QString QtInputBox::Ask(const QString& prompt, const QString& text) {
  QInputDialog box(owner_);
  box.setWindowTitle(AppTitle());
  box.setInputMode(QInputDialog::TextInput);
  box.setLabelText(prompt);
  box.setTextValue(text);
  box.setOkButtonText(QStringLiteral("确定"));
  box.setCancelButtonText(QStringLiteral("取消"));
  // The prompt is the program's own, but keep it from ever reading as markup.
  for (QLabel* l : box.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
  return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

}  // namespace kb
