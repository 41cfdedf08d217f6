// Renders each page of the new-timetable wizard on its defaults, over the main
// window on the template school, to build/wizard-page1.png .. wizard-page5.png;
// wizard-small-screen.png the first page fitted to a small screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPushButton>

#include "mainwin/KbMain.h"
#include "mainwin/mainwin_support.h"
#include "mainwin/screen_fit.h"
#include "settings/NewSystemForm.h"

namespace kb {
namespace {

QString OutPath(const QString& file) {
  const QByteArray dir = qgetenv("KB_SCREENSHOT_DIR");
  if (!dir.isEmpty()) return QDir(QString::fromLocal8Bit(dir)).filePath(file);
  // The test program lives in build/tests; the pictures go to build/.
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(file);
}

TEST(Screenshot, WizardPages) {
  Document d;
  test::ScriptedPrompt prompt;
  auto win = test::TemplateWindow(d, prompt);
  d.SchoolName = QStringLiteral("示例中学");
  NewSystemForm f(d, win.get());
  f.show();
  for (int page = 0; page < 5; ++page) {
    if (page == 3) {
      // A teacher with two assignments, one ticked.
      f.List1->setCurrentRow(0);
      f.List1_Click();
      f.List3->setCurrentRow(1);
      f.List4->setCurrentRow(1);
      f.List4_Click();
      f.List4->setCurrentRow(5);
      f.List4_Click();
      f.List2->item(0)->setCheckState(Qt::Checked);
    }
    QApplication::processEvents();
    const QPixmap pm = f.grab();
    ASSERT_FALSE(pm.isNull());
    EXPECT_TRUE(pm.save(OutPath(QStringLiteral("wizard-page%1.png").arg(page + 1))));
    f.Command2->click();
  }
  EXPECT_TRUE(prompt.asked.empty());
}

TEST(Screenshot, WizardLongPages) {
  // Thirty periods and fourteen subjects scroll: wizard-page2-long.png and
  // wizard-page3-long.png.
  Document d;
  test::ScriptedPrompt prompt;
  auto win = test::TemplateWindow(d, prompt);
  NewSystemForm f(d, win.get());
  f.Text6->setText(QStringLiteral("30"));
  f.Text8->setText(QStringLiteral("12"));
  f.Text5->setPlainText(QStringLiteral("语文,数学,英语,物理,化学,生物,政治,历史,地理,音乐,美术,体育,信息技术,通用技术"));
  f.show();
  f.Command2->click();
  QApplication::processEvents();
  EXPECT_TRUE(f.grab().save(OutPath(QStringLiteral("wizard-page2-long.png"))));
  f.Command2->click();
  QApplication::processEvents();
  EXPECT_TRUE(f.grab().save(OutPath(QStringLiteral("wizard-page3-long.png"))));
  EXPECT_TRUE(prompt.asked.empty());
}

TEST(Screenshot, WizardOnASmallScreen) {
  // A scale factor of 2 on a 1024 x 600 screen: the page scrolls, the buttons stay.
  Document d;
  test::ScriptedPrompt prompt;
  auto win = test::TemplateWindow(d, prompt);
  NewSystemForm f(d, win.get());
  f.show();
  ASSERT_TRUE(FitToScreen(f, QRect(0, 0, 512, 300)));
  QApplication::processEvents();
  EXPECT_TRUE(f.grab().save(OutPath(QStringLiteral("wizard-small-screen.png"))));
}

}  // namespace
}  // namespace kb
