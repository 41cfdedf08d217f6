// Pictures of the settings windows on the template school, for a person to
// look at: build/settings-page1.png .. settings-page5.png (the five tabs of the
// system settings dialog), build/settings-keshi.png (the limits table) and
// build/settings-kinds.png (the lesson-kind grid); settings-small-screen.png the
// dialog fitted to a small screen.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "editors/editors_support.h"
#include "mainwin/screen_fit.h"
#include "settings/KeXZForm.h"
#include "settings/SetKeShi.h"
#include "settings/SystemSet.h"
#include "settings_support.h"

namespace kb {
namespace {

bool Shoot(QWidget* w, const QString& file) {
  w->show();
  QApplication::processEvents();
  return w->grab().save(test::ShotPath(file));
}

TEST(Screenshot, SettingsWindows) {
  Document d;
  test::ScriptedPrompt prompt;
  auto win = test::TemplateWindow(d, prompt);
  d.KbName = QStringLiteral("2024秋季课表");
  SystemSet* s = SystemSet::Open(d, *win);
  s->ListView1()->selectRow(2);
  for (int tab = 0; tab < 5; ++tab) {
    s->TabStrip1()->setCurrentIndex(tab);
    EXPECT_TRUE(Shoot(s, QStringLiteral("settings-page%1.png").arg(tab + 1))) << tab;
  }
  s->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
  ASSERT_NE(s->LimitsForm(), nullptr);
  EXPECT_TRUE(Shoot(s->LimitsForm(), QStringLiteral("settings-keshi.png")));
  s->findChild<QPushButton*>(QStringLiteral("Command7"))->click();
  ASSERT_NE(s->KindForm(), nullptr);
  EXPECT_TRUE(Shoot(s->KindForm(), QStringLiteral("settings-kinds.png")));
  delete s;
}

TEST(Screenshot, SettingsOnASmallScreen) {
  // A scale factor of 2 on a 1024 x 600 screen: the tabs scroll, the buttons stay.
  Document d;
  test::ScriptedPrompt prompt;
  auto win = test::TemplateWindow(d, prompt);
  SystemSet* s = SystemSet::Open(d, *win);
  ASSERT_TRUE(FitToScreen(*s, QRect(0, 0, 512, 300)));
  EXPECT_TRUE(Shoot(s, QStringLiteral("settings-small-screen.png")));
  delete s;
}

}  // namespace
}  // namespace kb
