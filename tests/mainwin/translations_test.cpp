// The platform's own texts in Chinese: Qt's translation loaded as the program
// loads it at start-up, a file dialog of the program and the standard buttons.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "mainwin/FileDialog.h"
#include "mainwin/QtTranslations.h"
#include "mainwin_support.h"

namespace kb {
namespace {

// A text with an English word in it (the mnemonic "(&O)" is not one).
bool HasEnglishWord(const QString& text) {
  QString t = text;
  t.remove(QRegularExpression(QStringLiteral("\\(&[A-Za-z]\\)")));
  return t.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
}

TEST(QtChinese, TheProgramsFileDialogsReadChinese) {
  test::App();
  ASSERT_TRUE(InstallQtChinese());
  EXPECT_TRUE(InstallQtChinese());  // once is enough; a second call changes nothing
  for (bool save : {false, true}) {
    SCOPED_TRACE(save);
    auto dialog = QtFileDialog::MakeDialog(nullptr, QStringLiteral("打开"), QStringLiteral("所有文件 (*)"), save);
    // The dialog as the platform without a native one draws it.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    const QList<QAbstractButton*> buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 2);
    QStringList texts;
    for (QAbstractButton* b : buttons) texts << b->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("取消"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(save ? QStringLiteral("保存(&S)") : QStringLiteral("打开(&O)")))
        << texts.join(u'|').toStdString();
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
      auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(label, nullptr) << name;
      EXPECT_FALSE(HasEnglishWord(label->text())) << label->text().toStdString();
    }
    dialog->hide();
  }
  QDialogButtonBox standard(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                            QDialogButtonBox::No | QDialogButtonBox::Close);
  for (QAbstractButton* b : standard.buttons()) EXPECT_FALSE(HasEnglishWord(b->text())) << b->text().toStdString();
}

}  // namespace
}  // namespace kb
