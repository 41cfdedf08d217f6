// Renders the views with their lower panes and the timetable window on the
// template school after a whole-school run, to PNG files a person can look at
// (build/, or KB_SCREENSHOT_DIR): views-class-panel.png, views-teacher-panel.png,
// views-group.png, views-room.png, views-window-class.png, views-window-teacher.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "engine/whole_school_run.h"
#include "fixtures/template_school.h"
#include "mainwin/Resizer.h"
#include "mainwin/mainwin_support.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "platform/random_source.h"
#include "platform/twips.h"
#include "views/BanKB.h"
#include "views/GPKB.h"
#include "views/GpKBGrid.h"
#include "views/ShowKB.h"
#include "views/TeaKB.h"
#include "views/screenshot_support.h"

namespace kb {
namespace {

using test::OutPath;

// processEvents runs pending layout and paint before grab. A null pixmap stops the test, and a
// failed save reports the file name.
void Save(QWidget& w, const QString& file) {
  QApplication::processEvents();
  const QPixmap pm = w.grab();
  ASSERT_FALSE(pm.isNull());
  EXPECT_TRUE(pm.save(OutPath(file))) << file.toStdString();
}


// Each test builds the template school and runs doTarvo with SeededRandom seed 7, so the
// timetable, and with it each picture, comes out the same on every run. d.Random points at the
// member random, which lives as long as the fixture.
class Screenshots : public ::testing::Test {
 protected:
  Document d;
  SeededRandom random{7};
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.Random = &random;
    SilentRunSink sink;
    doTarvo(d, sink);
  }
  // Returns the first slot of the class that has a subject and falls on day 2 by GetNjsDay.
  // Returns 0 when no slot qualifies.
  int FirstLesson(int ban) const {
    const auto& kb = d.Ban[static_cast<size_t>(ban)].Kb;
    for (size_t s = 0; s < kb.size(); ++s)
      if (!kb[s].Km.isEmpty() && GetNjsDay(d, static_cast<int>(s)) == 2) return static_cast<int>(s);
    return 0;
  }
};

TEST_F(Screenshots, ClassAndTeacherViewsWithTheDetailPanel) {
  BanKB ban(d);
  ban.resize(860, 620);
  ban.czStr = QStringLiteral("Sba一年级一班");
  ban.ReWrite();
  ban.show();
  // Emitting the grid's click opens the lower detail pane for that slot, so the picture shows it
  // filled.
  emit ban.KBGrid1()->KBClick(0, FirstLesson(0), true, 0);
  Save(ban, QStringLiteral("views-class-panel.png"));

  TeaKB tea(d);
  tea.resize(860, 620);
  tea.czStr = QStringLiteral("Ste") + d.Tea[0].Name;
  tea.ReWrite();
  tea.show();
  emit tea.KBGrid1()->KBClick(1, FirstLesson(1), false, 0);
  Save(tea, QStringLiteral("views-teacher-panel.png"));
}

TEST_F(Screenshots, GroupAndClassroomView) {
  GPKB v(d);
  v.resize(860, 620);
  v.show();
  v.czStr = QStringLiteral("Sgp语文");
  v.ReWrite();
  // Picks week mode 0 before the slot is clicked.
  v.GpKBGrid1()->ComZouClick(0);
  const int s = FirstLesson(0);
  v.GpKBGrid1()->LabKB_Click(s);
  Save(v, QStringLiteral("views-group.png"));

  v.czStr = QStringLiteral("Sjs微机室");
  v.ReWrite();
  v.GpKBGrid1()->ComZouClick(1);
  // Finds the first slot with a non-empty count for 微机室. slot - slot % WeekNum gives the cell's
  // first-week slot; for example, with WeekNum 2, slot 7 becomes 6.
  for (int slot = 0; slot <= MaxNjs(d); ++slot)
    if (!v.GpKBGrid1()->Model().Counts.KeCount[static_cast<size_t>(slot)].isEmpty()) {
      v.GpKBGrid1()->LabKB_Click(slot - slot % d.WeekNum);
      break;
    }
  Save(v, QStringLiteral("views-room.png"));
}

TEST_F(Screenshots, TimetableWindows) {
  ShowKB cls(d, nullptr);
  cls.ban = 0;
  cls.Open();
  QApplication::processEvents();  // the activation's re-read comes before the click
  // The window is clicked by cell, so the slot is converted with GetKsDay first.
  cls.LabKB_Click(GetKsDay(d, FirstLesson(0)));
  Save(cls, QStringLiteral("views-window-class.png"));

  ShowKB tea(d, nullptr);
  tea.tea = 0;
  tea.Open();
  tea.Command2_Click(1);
  Save(tea, QStringLiteral("views-window-teacher.png"));
}

}  // namespace
}  // namespace kb
