// Renders the class sheet and the two cell pickers on the template school to
// PNGs a person can look at (build/editors-setban.png, editors-selectkm2.png,
// editors-selectkm3.png, or KB_SCREENSHOT_DIR).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTableWidget>

#include "editors/Editors.h"
#include "editors/SelectKM2.h"
#include "editors/SelectKM3.h"
#include "editors/SetBan.h"
#include "editors_support.h"
#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {
namespace {

// SetUp runs in a fixed order: the application object must exist before any widget, and the
// template school and the scripted asker must be in the document before Editors is built on it. js
// is kept so the picker tests can point at the same cell that SetKe wrote into.
struct ClassSheetShots : ::testing::Test {
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
    js = MakeNjs(d, 1, 1, 0);
    SetKe(d, 0, js, 0, false, true);
    ed = std::make_unique<Editors>(d, nullptr);
  }
  // processEvents lets pending layout and paint events run before grab, so the PNG shows the
  // settled widget. A null pixmap stops the test before anything is saved.
  void Save(QWidget& w, const char* file) {
    QApplication::processEvents();
    const QPixmap pm = w.grab();
    ASSERT_FALSE(pm.isNull());
    EXPECT_TRUE(pm.save(test::ShotPath(QString::fromLatin1(file))));
  }
  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<Editors> ed;
  int js = 0;
};

TEST_F(ClassSheetShots, ClassSheet) {
  ed->OpenSetBan(0);
  SetBan& s = ed->setBan();
  s.ListView1()->selectRow(1);
  Save(s, "editors-setban.png");
}

TEST_F(ClassSheetShots, CellSubjectPicker) {
  SelectKM2& p = ed->selectKM2();
  // The picker's fields are set directly and before show, so its first paint already uses class 0,
  // cell js and the subject that GetBanKbKm reads from the document for that cell.
  p.ban = 0;
  p.js = js;
  p.km = GetBanKbKm(d, 0, js, false);
  p.show();
  p.HoverRow(2);
  Save(p, "editors-selectkm2.png");
}

TEST_F(ClassSheetShots, TeacherCellPicker) {
  SelectKM3& p = ed->selectKM3();
  // ban is -1 and a teacher found by name is set, so this picker works from Aldren with no class
  // and no subject (km -1).
  p.ban = -1;
  p.js = js;
  p.tea = FindTea(d, QStringLiteral("Aldren"));
  p.km = -1;
  p.show();
  p.HoverRow(3);
  Save(p, "editors-selectkm3.png");
}

}  // namespace
}  // namespace kb
