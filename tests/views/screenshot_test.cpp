// Renders the class and teacher views on the template school after a
// whole-school run, to PNG files a person can look at: build/views-class-all.png,
// build/views-class-expanded.png, build/views-teacher-all.png,
// build/views-teacher-expanded.png and build/views-class-drag.png (a pressed
// grid with a ghost mid-drag and a highlighted card), and the main window as a
// class is first chosen in its tree, build/views-mainwin-class.png, or into
// KB_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "engine/whole_school_run.h"
#include "fixtures/template_school.h"
#include "mainwin/mainwin_support.h"
#include "platform/random_source.h"
#include "model/lookups.h"
#include "views/BanKB.h"
#include "views/TeaKB.h"
#include "views/screenshot_support.h"

namespace kb {
namespace {

using test::OutPath;

// The view as shown, its grid in week mode `weekButton`.
void Save(ViewControl& v, KBGrid& grid, int weekButton, const QString& file) {
  grid.ComZouClick(weekButton);
  QApplication::processEvents();
  const QPixmap pm = v.grab();
  ASSERT_FALSE(pm.isNull());
  EXPECT_TRUE(pm.save(OutPath(file))) << file.toStdString();
}

TEST(Screenshot, ClassAndTeacherViewsAfterARun) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  SeededRandom random(7);
  d.Random = &random;
  SilentRunSink sink;
  doTarvo(d, sink);

  BanKB ban(d);
  ban.resize(820, 560);
  ban.czStr = QStringLiteral("Sba一年级一班");
  ban.ReWrite();
  ban.show();
  Save(ban, *ban.KBGrid1(), 1, QStringLiteral("views-class-all.png"));
  Save(ban, *ban.KBGrid1(), 0, QStringLiteral("views-class-expanded.png"));

  TeaKB tea(d);
  tea.resize(820, 560);
  tea.czStr = QStringLiteral("Ste") + d.Tea[0].Name;
  tea.ReWrite();
  tea.show();
  tea.KBGrid1()->Command2Click(1);
  Save(tea, *tea.KBGrid1(), 1, QStringLiteral("views-teacher-all.png"));
  Save(tea, *tea.KBGrid1(), 0, QStringLiteral("views-teacher-expanded.png"));

  // A card pressed, then a lesson pressed and dragged two cells to the right
  // and half a row down.
  KBGrid& g = *ban.KBGrid1();
  g.ComZouClick(2);  // 1周
  g.Labkc_MouseDown(1, 1, 0, 10, 10);
  int lesson = -1;
  for (int s = 0; s < static_cast<int>(g.Surface().LabKB.size()) && lesson < 0; ++s)
    if (g.LabKB(s).Visible && !g.LabKB(s).Caption().isEmpty()) lesson = s;
  ASSERT_GE(lesson, 0);
  g.LabKB_MouseDown(lesson, 1, 0, 200, 100);
  g.LabKB_MouseMove(lesson, 1, 0, 200 + 1400, 100 + 180);
  ASSERT_TRUE(g.LabMove()->isVisible());
  QApplication::processEvents();
  EXPECT_TRUE(ban.grab().save(OutPath(QStringLiteral("views-class-drag.png"))));
}

TEST(Screenshot, MainWindowAsAClassIsFirstChosen) {
  test::ScriptedPrompt prompt;
  Document d;
  auto w = test::TemplateWindow(d, prompt);
  SeededRandom random(7);
  d.Random = &random;
  SilentRunSink sink;
  doTarvo(d, sink);
  auto* ban = new BanKB(d);
  w->InstallView(KbMain::View::BanKB1, ban);
  w->show();
  w->TreeMouseUp(QStringLiteral("Sba") + BanKey(d.Ban[0]), Qt::LeftButton, QPoint());
  QApplication::processEvents();
  ASSERT_TRUE(ban->isVisible());
  EXPECT_TRUE(w->grab().save(OutPath(QStringLiteral("views-mainwin-class.png"))));
}

}  // namespace
}  // namespace kb
