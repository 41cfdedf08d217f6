// The wizard and the settings dialog on a screen smaller than they are (a
// scale factor of 2 on a 1024 x 600 screen): shown within it, their pages
// scrolling under buttons kept in view; at ordinary sizes nothing changes.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>

#include "mainwin/small_screen.h"
#include "settings/NewSystemForm.h"
#include "settings/SetKeShi.h"
#include "settings/SystemSet.h"
#include "settings_support.h"

namespace kb {
namespace {

void PressReturn(QWidget* w) {
  w->setFocus();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &key);
}

struct SmallScreen : ::testing::Test {
  void SetUp() override { win = test::TemplateWindow(d, prompt); }
  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<KbMain> win;
};

TEST_F(SmallScreen, WizardPagesScrollUnderItsButtons) {
  NewSystemForm f(d, win.get());
  f.ShowHelp = [](const QString&) {};
  f.show();
  const QSize page = f.Picture1->size();
  test::ExpectFitsSmallScreen(f, {f.Command1, f.Command2, f.Command3, f.Command8});
  ASSERT_TRUE(test::FitScroll(f)->isAncestorOf(f.Picture1));
  // The pages keep the size they are laid out for.
  EXPECT_EQ(f.Picture1->size(), page);
  // Return in a box presses nothing; on a button it presses that button.
  PressReturn(f.Text1);
  EXPECT_EQ(f.Page(), 0);
  // A page scrolled to its end: the next opens at its top left.
  QScrollArea* scroll = test::FitScroll(f);
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
  PressReturn(f.Command2);
  EXPECT_EQ(f.Page(), 1);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
  EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
  PressReturn(f.Command1);
  EXPECT_EQ(f.Page(), 0);
  for (int step = 0; step < 4; ++step) PressReturn(f.Command2);
  EXPECT_EQ(f.Page(), 4);
  EXPECT_EQ(f.Command3->text(), QStringLiteral("完成"));
  EXPECT_TRUE(test::InView(f, *f.Command3));
  EXPECT_TRUE(prompt.asked.empty());
  // Shown again it stays fitted, once.
  f.hide();
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.findChildren<QScrollArea*>(QStringLiteral("ScreenFitScroll")).size(), 1);
}

TEST_F(SmallScreen, SettingsDialogTabsScrollUnderItsButtons) {
  SystemSet* s = SystemSet::Open(d, *win);
  s->ShowHelp = [](const QString&) {};
  QList<QPushButton*> kept;
  for (const char* name : {"Command1", "Command2", "Command8"})
    kept << s->findChild<QPushButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  test::ExpectFitsSmallScreen(*s, kept);
  EXPECT_TRUE(test::FitScroll(*s)->isAncestorOf(s->TabStrip1()));
  for (int tab = 0; tab < 5; ++tab) s->TabStrip1()->setCurrentIndex(tab);
  // Return on 取消 closes it.
  PressReturn(kept[1]);
  EXPECT_FALSE(s->isVisible());
  delete s;
}

TEST_F(SmallScreen, LimitsTableFits) {
  SystemSet* s = SystemSet::Open(d, *win);
  s->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
  ASSERT_NE(s->LimitsForm(), nullptr);
  test::ExpectFitsSmallScreen(*s->LimitsForm(), {});
  delete s;
}

TEST_F(SmallScreen, OrdinaryScreensChangeNothing) {
  NewSystemForm f(d, win.get());
  f.show();
  QApplication::processEvents();
  const QRect before = f.geometry();
  for (const QRect& area : {QRect(0, 0, 800, 600), QRect(0, 0, 1024, 768), QRect(-1280, 0, 1280, 1024)}) {
    EXPECT_FALSE(FitToScreen(f, area));
    EXPECT_EQ(f.geometry(), before);
    EXPECT_EQ(test::FitScroll(f), nullptr);
  }
  EXPECT_EQ(f.size(), QSize(640, 500));
  SystemSet* s = SystemSet::Open(d, *win);
  QApplication::processEvents();
  const QSize size = s->size();
  EXPECT_FALSE(FitToScreen(*s, QRect(0, 0, 800, 600)));
  EXPECT_EQ(s->size(), size);
  EXPECT_EQ(test::FitScroll(*s), nullptr);
  delete s;
}

TEST_F(SmallScreen, FittedWithinAnAreaAwayFromTheOrigin) {
  // A second screen to the left, its panel at the top.
  const QRect area(-512, 24, 512, 276);
  NewSystemForm f(d, win.get());
  f.show();
  ASSERT_TRUE(FitToScreen(f, area));
  EXPECT_TRUE(area.contains(f.frameGeometry()));
}

}  // namespace
}  // namespace kb
