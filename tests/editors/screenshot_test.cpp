// Renders each editor window on the template school to a PNG a person can look
// at (build/editors-*.png, or KB_SCREENSHOT_DIR).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

#include "editors/Editors.h"
#include "editors/NewNameBox.h"
#include "editors/SelectGroup.h"
#include "editors/SelectTea.h"
#include "editors/SetKeJs.h"
#include "editors/SetKm.h"
#include "editors/kmset.h"
#include "model/subject_group_ops.h"
#include "editors/selectTs.h"
#include "editors_support.h"

namespace kb {
namespace {

// Each test starts from the template school, and the document's questions go to a scripted prompt,
// so no real message box can block the run.
struct Shots : ::testing::Test {
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
  }
  // The widget is shown and pending events are processed before the grab so layout and painting
  // have finished. A null pixmap stops the test at once, while a failed write to the path from
  // test::ShotPath only fails that expectation.
  void Save(QWidget& w, const char* file) {
    w.show();
    QApplication::processEvents();
    const QPixmap pm = w.grab();
    ASSERT_FALSE(pm.isNull());
    EXPECT_TRUE(pm.save(test::ShotPath(QString::fromLatin1(file))));
  }
  Document d;
  test::ScriptedPrompt prompt;
};

// TsString is set before Load so that the grid is drawn from that text.
TEST_F(Shots, TimeCellGrid) {
  selectTs dlg(d);
  dlg.TsString = QStringLiteral("|1|1||||1|Aldren");
  dlg.Load();
  Save(dlg, "editors-selectTs.png");
}

TEST_F(Shots, ButtonLookGridWithAGap) {
  CellGrid g;
  g.SetHeaderLook(CellGrid::Look::Button);
  g.SetCellLook(CellGrid::Look::Button);
  // Five rows by seven columns. Column headers come from the first seven d.XqName entries and row
  // headers from the first five d.Ks names.
  g.SetShape(5, 7);
  for (int w = 0; w < 7; ++w) g.SetColumnHeader(w, d.XqName[w]);
  for (int p = 0; p < 5; ++p) g.SetRowHeader(p, d.Ks[static_cast<size_t>(p)].Name);
  // This puts the gap named in the test after row 3.
  g.SetGapAfterRow(3, 7);
  g.SetCellText(1, 1, QStringLiteral("语文"));
  // One cell gets its own text, foreground and background colours, so the shot shows a styled cell
  // beside a plain one.
  g.SetCell(2, 3, {QStringLiteral("自动"), Qt::blue, QColor(255, 255, 192)});
  // The grid has no parent layout, so it is sized to its own hint before the grab.
  g.resize(g.sizeHint());
  Save(g, "editors-CellGrid.png");
}

TEST_F(Shots, PeriodRowDialog) {
  SetKeJs dlg(d);
  dlg.JsStr = QStringLiteral("2|第一节|True|上午课|800|845");
  dlg.ReadJsStr();
  Save(dlg, "editors-SetKeJs.png");
}

TEST_F(Shots, TeacherPicker) {
  // Two teachers get different Sex values, so the picker lists more than one kind.
  d.Tea[1].Sex = 1;
  d.Tea[2].Sex = 2;
  Editors ed(d, nullptr);
  SelectTea& pick = ed.selectTea();
  pick.teaString = QStringLiteral("Besko|Dumira");
  pick.teaGs = 0;
  Save(pick, "editors-SelectTea.png");
}

TEST_F(Shots, GroupPicker) {
  AddGp(d, QStringLiteral("理科组"), QString(), 0, false);
  AddGp(d, QStringLiteral("文科组"), QString(), 0, false);
  Editors ed(d, nullptr);
  SelectGroup& pick = ed.selectGroup();
  pick.GpTxt = QStringLiteral("理科组");
  pick.ShowGs = 1;
  Save(pick, "editors-SelectGroup.png");
}

TEST_F(Shots, NameEntryBoxes) {
  Editors ed(d, nullptr);
  ed.newBan().ljStr = QStringLiteral("一年级");
  Save(ed.newBan(), "editors-NewBan.png");
  Save(ed.newGp(), "editors-NewGp.png");
  Save(ed.newTeacher(), "editors-NewTeacher.png");
}

TEST_F(Shots, ClassSubjectDialog) {
  Editors ed(d, nullptr);
  SetKm& dlg = ed.setKm();
  // The dialog shows the subject text of class 0, row 3.
  dlg.TheSet = KmsetToStr(d, 0, 3);
  Save(dlg, "editors-SetKm.png");
}

}  // namespace
}  // namespace kb
