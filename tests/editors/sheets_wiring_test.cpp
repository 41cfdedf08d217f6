// The Data menu, the toolbar and the tree's 设置 open the property sheets
// modeless, owned by the main window, on the right record.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "editors/Editors.h"
#include "editors/SetClassRom.h"
#include "editors/SetGroup.h"
#include "editors/SetKCts.h"
#include "editors/SetLj.h"
#include "editors/SelectTsTea.h"
#include "editors/SetKm.h"
#include "editors/SetTea.h"
#include "editors_support.h"
#include "mainwin/NavTree.h"
#include "model/cycle_shape.h"
#include "model/lookups.h"
#include "model/document_follower.h"
#include "model/room_teacher_ops.h"
#include "editors/NewNameBox.h"
#include "fixtures/doc_dump.h"

namespace kb {
namespace {

struct SheetsWiring : ::testing::Test {
  void SetUp() override {
    // Editors is parented to the main window. The tests below check that each sheet's parentWidget
    // is that window.
    w = test::TemplateWindow(d, prompt);
    ed = std::make_unique<Editors>(d, w.get());
    ed->SetInputBox(&input);
    // Each opener maps a record index to the matching Editors open call. The hb opener ignores its
    // index, because the merged-lesson editor opens without one. No opener is given for the class
    // sheet, and the first test relies on that.
    KbMain::SheetOpeners o;
    o.tea = [this](int i) { ed->OpenSetTea(i); };
    o.js = [this](int i) { ed->OpenSetClassRom(i); };
    o.lj = [this](int i) { ed->OpenSetLj(i); };
    o.gp = [this](int i) { ed->OpenSetGroup(i); };
    o.hb = [this](int) { ed->OpenSetKCts(); };
    w->SetSheetOpeners(std::move(o));
  }
  // Set performs a tree "设置": a right click selects the node and pops up the context menu. The
  // menu is hidden so it does not stay up between steps, then the 设置 item's handler runs.
  void Set(const QString& key) {
    w->TreeMouseUp(key, Qt::RightButton, QPoint());
    w->Menu_Right()->hide();
    w->Menu_R_Set_Click();
  }
  Document d;
  test::ScriptedPrompt prompt;
  test::ScriptedInput input;
  std::unique_ptr<KbMain> w;
  std::unique_ptr<Editors> ed;
};

TEST_F(SheetsWiring, MenuItemsAndButtonsAreEnabledForTheSheetsGiven) {
  for (const char* item : {"Menu_D_Tea", "Menu_D_Js", "Menu_D_Lj", "Menu_D_Km"})
    EXPECT_TRUE(w->Action(QString::fromLatin1(item))->isEnabled()) << item;
  // The class menu item and toolbar button 5 stay disabled because no class-sheet opener was
  // given.
  EXPECT_FALSE(w->Action(QStringLiteral("Menu_D_Ban"))->isEnabled());
  for (int b : {3, 4, 6, 7, 11}) EXPECT_TRUE(w->ToolButton(b)->isEnabled()) << b;
  EXPECT_FALSE(w->ToolButton(5)->isEnabled());
}

TEST_F(SheetsWiring, TreeSetOpensTheNodesRecordAndAnOpenSheetKeepsItsOwn) {
  // Tree keys are a three-letter prefix plus the record's name. This file uses "Ste" for teachers,
  // "Sjs" for classrooms, "Mlj" for grades, "Sgp" for groups and "Sba" for classes.
  Set(QStringLiteral("SteCorvel"));
  SetTea& sheet = ed->setTea();
  ASSERT_TRUE(sheet.isVisible());
  EXPECT_FALSE(sheet.isModal());
  EXPECT_EQ(sheet.parentWidget(), w.get());
  EXPECT_EQ(sheet.Sheet().Name(), QStringLiteral("Corvel"));
  EXPECT_EQ(sheet.Text1()->text(), QStringLiteral("Corvel"));
  // While the sheet is open, a 设置 on another teacher does not switch it. Only after Command3
  // closes it does a new 设置 load Besko.
  Set(QStringLiteral("SteBesko"));
  EXPECT_EQ(sheet.Sheet().Name(), QStringLiteral("Corvel"));
  sheet.Command3_Click();
  w->Action(QStringLiteral("Menu_D_Tea"))->trigger();  // the record of the last use
  EXPECT_EQ(sheet.Sheet().Name(), QStringLiteral("Corvel"));
  sheet.Command3_Click();
  Set(QStringLiteral("SteBesko"));
  EXPECT_EQ(sheet.Sheet().Name(), QStringLiteral("Besko"));
}

TEST_F(SheetsWiring, ClassNodesWaitForTheClassSheet) {
  // A class node has no sheet opener, so 设置 is disabled on it. A grade node enables it.
  w->TreeMouseUp(QStringLiteral("Sba一年级一班"), Qt::RightButton, QPoint());
  w->Menu_Right()->hide();
  EXPECT_FALSE(w->Action(QStringLiteral("Menu_R_Set"))->isEnabled());
  w->TreeMouseUp(QStringLiteral("Mlj一年级"), Qt::RightButton, QPoint());
  w->Menu_Right()->hide();
  EXPECT_TRUE(w->Action(QStringLiteral("Menu_R_Set"))->isEnabled());
}

TEST_F(SheetsWiring, GradeAndClassroomSheetsOpenOnTheirRecords) {
  // The template has one classroom, so the added 实验室 becomes index 1, which is the Crom the sheet
  // must show.
  AddJs(d, QStringLiteral("实验室"), QString());
  Set(QStringLiteral("Sjs实验室"));
  EXPECT_EQ(ed->setClassRom().Sheet().Crom, 1);
  EXPECT_EQ(ed->setClassRom().Text1()->text(), QStringLiteral("实验室"));
  Set(QStringLiteral("Mlj一年级"));
  ASSERT_TRUE(ed->setLj().isVisible());
  EXPECT_EQ(ed->setLj().Text1()->text(), QStringLiteral("一年级"));
  w->ToolbarButtonClick(7);  // already open: stays on its classroom
  EXPECT_EQ(ed->setClassRom().Sheet().Crom, 1);
  Set(QStringLiteral("Sgp音乐"));
  ASSERT_TRUE(ed->setGroup().isVisible());
  EXPECT_EQ(ed->setGroup().Text1()->text(), QStringLiteral("音乐"));
  EXPECT_FALSE(ed->setGroup().Command6()->isEnabled());
}

TEST_F(SheetsWiring, TeacherRenameOffersThePresentNameAndTheTreeFollows) {
  ed->OpenSetTea(FindTea(d, QStringLiteral("Besko")));
  // ScriptedInput answers "Bex" and records the default text it was offered; the rename box must
  // be offered the present name.
  input.answers = {QStringLiteral("Bex")};
  ed->setTea().Command6_Click();
  EXPECT_EQ(input.offered, QStringList{QStringLiteral("Besko")});
  EXPECT_EQ(ed->setTea().Text1()->text(), QStringLiteral("Bex"));
  // The tree node's key follows the rename, from "SteBesko" to "SteBex".
  EXPECT_NE(w->TreeView1()->Node(QStringLiteral("SteBex")), nullptr);
}

TEST_F(SheetsWiring, TeacherSheetEditWritesAtOnceAndRequirementsDropTheOwnName) {
  int editTea = -1;
  // The modal runner stands in for exec. For SetKm it records which teacher is edited, sets comma
  // field 6 (the regular lessons) to 3 and accepts. For SelectTsTea it answers "Aldren|1". Any
  // other dialog is rejected with 0.
  ed->SetModalRunner([&](QDialog& dlg) {
    if (auto* k = qobject_cast<SetKm*>(&dlg)) {
      editTea = k->EditTea;
      QStringList f = k->TheSet.split(u',');
      f[6] = QStringLiteral("3");  // the regular lessons
      k->TheSet = f.join(u',');
      return 1;
    }
    if (auto* g = qobject_cast<SelectTsTea*>(&dlg)) {
      g->TsString = QStringLiteral("Aldren|1");
      return 1;
    }
    return 0;
  });
  ed->OpenSetTea(FindTea(d, QStringLiteral("Aldren")));
  SetTea& s = ed->setTea();
  s.ListView1()->setCurrentItem(s.ListView1()->topLevelItem(0));
  s.Menu_R_Edit_Click();
  EXPECT_EQ(editTea, 1);
  // The row edit reaches the document at once, with no save, and the row's column 2 shows the new
  // count.
  EXPECT_EQ(d.Ban[0].Kms[0].XZ[0].Ks, 3);
  EXPECT_EQ(s.ListView1()->topLevelItem(0)->text(2), QStringLiteral("3"));
  s.Text3_Click();
  // The grid's answer "Aldren|1" names the sheet's own teacher, so that name is dropped and the
  // text starts "|1|".
  EXPECT_TRUE(s.Text3()->text().startsWith(QStringLiteral("|1|"))) << s.Text3()->text().toStdString();
  s.Command3_Click();  // 取消: the edit stays, the requirement is not stored
  EXPECT_EQ(d.Ban[0].Kms[0].XZ[0].Ks, 3);
  // Closing with 取消 keeps the written lesson count but leaves the teacher's TsStr empty.
  EXPECT_EQ(d.Tea[0].TsStr, QString());
}

TEST_F(SheetsWiring, MergedLessonButtonOpensTheEditorWithWeeksUpToTheCycle) {
  w->ToolbarButtonClick(11);
  SetKCts& e = ed->setKCts();
  ASSERT_TRUE(e.isVisible());
  EXPECT_FALSE(e.isModal());
  EXPECT_EQ(e.parentWidget(), w.get());
  // The label reads current week over weeks in the cycle. Option k stands for stored Week k-1, and
  // option 0 stands for every week (-1). With WeekNum 1, options 0 and 1 are visible and 2 to 4
  // are hidden.
  EXPECT_EQ(e.Label4()->text(), QStringLiteral("当前:1/1"));
  EXPECT_TRUE(e.Option1(1)->isChecked());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e.Option1(i)->isVisibleTo(&e), i <= d.WeekNum) << i;
}

// The editor open on week 4 while 系统设置 cuts the cycle to three weeks: it
// shows every week and no option past the cycle, and 确定 stores every week.
TEST_F(SheetsWiring, TheOpenMergedLessonEditorFollowsACutOfTheWeeks) {
  // SetWeekNum asks before changing the cycle; the scripted Yes lets each change go ahead.
  prompt.answers = {Answer::Yes};
  SetWeekNum(d, 4);
  ed->OpenSetKCts();
  SetKCts& e = ed->setKCts();
  // PickSubject is replaced so that Command13 takes 音乐 without a dialog.
  e.Sheet().PickSubject = [] { return QStringLiteral("音乐"); };
  e.Command13_Click();
  e.Sheet().List1 = {QStringLiteral("Corvel")};
  // The cell text has DayKs*7 bar-separated entries, and only entry 8 holds "1".
  QStringList cells(d.DayKs * 7);
  cells[8] = QStringLiteral("1");
  e.Sheet().Text2 = cells.join(u'|');
  e.ShowSheet();
  e.List2()->item(0)->setCheckState(Qt::Checked);
  e.Option1(4)->setChecked(true);
  e.Command11_Click();  // ↓ stores week 4
  // Option 4 is stored as Week 3, following the option-to-week rule above.
  ASSERT_EQ(d.Hb[0].Week, 3);

  prompt.answers = {Answer::Yes};
  SetWeekNum(d, 3);
  // Cutting the cycle to three weeks turns the stored week 4 into -1 (every week). The open editor
  // follows: option 0 is checked and options 4 and up are hidden.
  EXPECT_EQ(d.Hb[0].Week, -1);
  EXPECT_TRUE(e.Option1(0)->isChecked());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e.Option1(i)->isVisibleTo(&e), i <= 3) << i;
  e.Command1_Click();
  EXPECT_FALSE(e.isVisible());
  EXPECT_EQ(d.Hb[0].Week, -1);
  // With three weeks, cell 8 of week w is at index 8*3+w; for w = 2 that is 26. All three indices
  // must hold the lesson.
  for (int w = 0; w < 3; ++w) EXPECT_EQ(d.Ban[0].Kb[static_cast<size_t>(8 * 3 + w)].Ts, 1) << w;
}

TEST_F(SheetsWiring, FromAGridTheOpenTeacherSheetStoresItsTeacherThenShowsModally) {
  ed->OpenSetTea(FindTea(d, QStringLiteral("Corvel")));
  SetTea& sheet = ed->setTea();
  ASSERT_TRUE(sheet.isVisible());
  // This is unsaved text on the sheet while it shows Corvel.
  sheet.Text4()->setText(QStringLiteral("cv"));
  QString shownModally;
  ed->SetModalRunner([&](QDialog& dlg) {
    if (&dlg == &sheet && dlg.isModal()) shownModally = sheet.Sheet().Name();
    return 0;
  });
  // The second argument opens from a grid. The open sheet first stores its present teacher (Corvel
  // gets PY "cv"), then is shown modally on Besko.
  ed->OpenSetTea(FindTea(d, QStringLiteral("Besko")), true);
  // The grid redraws once the modal sheet has closed, on the grid's teacher.
  EXPECT_EQ(shownModally, QStringLiteral("Besko"));
  EXPECT_EQ(d.Tea[FindTea(d, QStringLiteral("Corvel"))].PY, QStringLiteral("cv"));
}

TEST_F(SheetsWiring, AReplacedDocumentClosesEveryOpenSheetUnwritten) {
  ed->OpenSetTea(0);
  ed->OpenSetClassRom(0);
  ed->OpenSetLj(0);
  ed->OpenSetGroup(0);
  ed->OpenSetKCts();
  // Six editors are open, and the teacher sheet holds an unsaved edit.
  ed->OpenNewTeacher();
  ed->setTea().Text4()->setText(QStringLiteral("old"));
  // The document is rebuilt in place and TellReplaced tells its followers. Every sheet must close
  // without writing or asking, so the dump taken after the replacement stays equal and no prompt
  // is recorded.
  fixtures::MakeTemplateSchool(d);
  TellReplaced(d);
  const QStringList after = test::Dump(d);
  for (QDialog* dlg : std::initializer_list<QDialog*>{&ed->setTea(), &ed->setClassRom(), &ed->setLj(), &ed->setGroup(),
                                                      &ed->setKCts(), &ed->newTeacher()})
    EXPECT_FALSE(dlg->isVisible()) << dlg->metaObject()->className();
  EXPECT_EQ(test::Dump(d), after);
  EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
}  // namespace kb
