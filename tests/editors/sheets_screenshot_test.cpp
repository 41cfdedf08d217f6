// Renders the property sheets and their pickers on the template school to PNGs
// a person can look at (build/editors-*.png, or KB_SCREENSHOT_DIR).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

#include "editors/Editors.h"
#include "editors/SelectKM4.h"
#include "editors/SelectTsTea.h"
#include "editors/SetClassRom.h"
#include "editors/SetGroup.h"
#include "editors/SetKCts.h"
#include "editors/SetLj.h"
#include "editors/SetTea.h"
#include "editors_support.h"
#include "model/lookups.h"

namespace kb {
namespace {

// Teacher 0 gets a Sex of 1, and teachers 0 and 1 get requirement strings, so the teacher sheet
// and the requirement grid draw non-empty content.
struct SheetShots : ::testing::Test {
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
    d.Tea[0].Sex = 1;
    d.Tea[0].TsStr = QStringLiteral("1|1|||||Besko");
    d.Tea[1].TsStr = QStringLiteral("||||||Aldren");
  }
  // This Save shows the widget itself and hides it afterwards, so a test can pass a sheet or
  // picker that was never shown and leaves nothing open for the next test.
  void Save(QWidget& w, const char* file) {
    w.show();
    QApplication::processEvents();
    const QPixmap pm = w.grab();
    ASSERT_FALSE(pm.isNull());
    EXPECT_TRUE(pm.save(test::ShotPath(QString::fromLatin1(file))));
    w.hide();
  }
  Document d;
  test::ScriptedPrompt prompt;
};

TEST_F(SheetShots, TeacherSheet) {
  Editors ed(d, nullptr);
  ed.OpenSetTea(0);
  Save(ed.setTea(), "editors-SetTea.png");
}

TEST_F(SheetShots, TeacherSheetOverbooked) {
  Editors ed(d, nullptr);
  // A count of 99 on class 0's first subject gives the teacher more lessons than there are slots.
  // That way the sheet is captured in its red, overbooked state.
  d.Ban[0].Kms[0].XZ[1].Ks = 99;
  ed.OpenSetTea(0);
  Save(ed.setTea(), "editors-SetTea-red.png");
}

TEST_F(SheetShots, AssignmentChooser) {
  Editors ed(d, nullptr);
  // A windowless TeaSheet on teacher 0 produces the assignment text. The chooser is filled from it
  // the same way the teacher sheet fills it.
  TeaSheet s(d);
  s.tea = 0;
  s.Open();
  SelectKM4& c = ed.selectKM4();
  c.Sstr = s.BuildSzStr();
  Save(c, "editors-SelectKM4.png");
}

TEST_F(SheetShots, RequirementGrid) {
  Editors ed(d, nullptr);
  SelectTsTea& g = ed.selectTsTea();
  // The grid loads teacher 0's requirement string set in SetUp, "1|1|||||Besko". Hover(6) runs
  // after Load so the hover applies to the loaded cells.
  g.TsString = d.Tea[0].TsStr;
  g.Load();
  g.Hover(6);
  Save(g, "editors-SelectTsTea.png");
}

TEST_F(SheetShots, ClassroomSheet) {
  Editors ed(d, nullptr);
  ed.OpenSetClassRom(0);
  Save(ed.setClassRom(), "editors-SetClassRom.png");
}

TEST_F(SheetShots, GradeSheet) {
  // The head teacher name is written before Editors is built, so the grade sheet opens on a
  // document that already holds it.
  d.Ban[0].BZR = QStringLiteral("Aldren");
  Editors ed(d, nullptr);
  ed.OpenSetLj(0);
  Save(ed.setLj(), "editors-SetLj.png");
}

TEST_F(SheetShots, SubjectAndGroupSheet) {
  Editors ed(d, nullptr);
  ed.OpenSetGroup(FindGp(d, QStringLiteral("语文")));
  Save(ed.setGroup(), "editors-SetGroup.png");
}

TEST_F(SheetShots, MergedLessonEditor) {
  // Merged record 0 is filled by hand: 音乐 with two teachers and one class. Its Kb has DayKs*7
  // zeroed cells with only cell 8 set, and Week is -1.
  d.Hb[0].Km = QStringLiteral("音乐");
  d.Hb[0].Teas = QStringList{QStringLiteral("Corvel"), QStringLiteral("Dumira")};
  d.Hb[0].Bans = QStringList{QStringLiteral("一年级一班")};
  d.Hb[0].Kb.assign(static_cast<size_t>(d.DayKs * 7), 0);
  d.Hb[0].Kb[8] = 1;
  d.Hb[0].Week = -1;
  Editors ed(d, nullptr);
  ed.OpenSetKCts();
  Save(ed.setKCts(), "editors-SetKCts.png");
}

}  // namespace
}  // namespace kb
