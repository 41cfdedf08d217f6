// The class sheet's window: where the main window opens it, what its boxes and
// list show, the commands through its buttons, and the run holding it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "editors/Editors.h"
#include "editors/NewNameBox.h"
#include "editors/SetBan.h"
#include "editors/SetKm.h"
#include "editors_support.h"
#include "mainwin/NavTree.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"

namespace kb {
namespace {

// The main window is built over the template school. Editors is parented to it and uses a scripted
// input box. SetClassSheet routes the window's class-sheet entries to OpenSetBan; passing nullptr
// instead detaches them.
struct SheetWindow : ::testing::Test {
  void SetUp() override {
    w = test::TemplateWindow(d, prompt);
    ed = std::make_unique<Editors>(d, w.get());
    ed->SetInputBox(&input);
    w->SetClassSheet([this](std::optional<int> ban) { ed->OpenSetBan(ban); });
  }
  // A right-click on a tree node selects it and updates the context menu's actions. The menu is
  // hidden at once, since the tests only read the action states.
  void SetOnNode(const QString& key) {
    w->TreeMouseUp(key, Qt::RightButton, QPoint());
    w->Menu_Right()->hide();
  }
  Document d;
  test::ScriptedPrompt prompt;
  test::ScriptedInput input;
  std::unique_ptr<KbMain> w;
  std::unique_ptr<Editors> ed;
};

TEST_F(SheetWindow, DataMenuButtonFiveAndTheTreeOpenTheRightClass) {
  QAction* menu = w->Action(QStringLiteral("Menu_D_Ban"));
  ASSERT_TRUE(menu->isEnabled());
  EXPECT_TRUE(w->ToolButton(5)->isEnabled());
  menu->trigger();
  SetBan& s = ed->setBan();
  ASSERT_TRUE(s.isVisible());
  // The sheet opens non-modal under the main window. With no class chosen it shows the first
  // class, 一年级一班.
  EXPECT_FALSE(s.isModal());
  EXPECT_EQ(s.parentWidget(), w.get());
  EXPECT_EQ(s.windowTitle(), QStringLiteral("设置一年级一班"));

  SetOnNode(QStringLiteral("Sba一年级二班"));
  QAction* set = w->Action(QStringLiteral("Menu_R_Set"));
  EXPECT_TRUE(set->isVisible() && set->isEnabled());
  EXPECT_EQ(set->text(), QStringLiteral("设置班属性"));
  // This text is typed into the sheet of 一班 before switching. The check after the trigger shows
  // the switch stores the shown class first instead of dropping the edit.
  s.Text2()->setText(QStringLiteral("一1"));  // pending in the sheet of 一班
  set->trigger();
  EXPECT_EQ(s.windowTitle(), QStringLiteral("设置一年级二班"));
  EXPECT_EQ(d.Ban[0].ShortName, QStringLiteral("一1")) << "the class shown was stored first";

  s.close();
  // Toolbar button 5 reopens the sheet on the class it last showed, not on the first class.
  w->ToolbarButtonClick(5);
  ASSERT_TRUE(s.isVisible());
  EXPECT_EQ(s.windowTitle(), QStringLiteral("设置一年级二班")) << "the previous class";

  // A grade node and a teacher node both leave the set action disabled, so it only works on class
  // nodes.
  for (const QString& key : {QStringLiteral("Mlj一年级"), QStringLiteral("SteAldren")}) {
    SetOnNode(key);
    EXPECT_FALSE(set->isEnabled()) << key.toStdString();
  }
}

TEST_F(SheetWindow, WithoutTheSheetItsItemsStayDisabled) {
  // With the handler removed, the data menu item, toolbar button 5 and the right-click set action
  // all stay disabled.
  w->SetClassSheet(nullptr);
  EXPECT_FALSE(w->Action(QStringLiteral("Menu_D_Ban"))->isEnabled());
  EXPECT_FALSE(w->ToolButton(5)->isEnabled());
  SetOnNode(QStringLiteral("Sba一年级一班"));
  EXPECT_FALSE(w->Action(QStringLiteral("Menu_R_Set"))->isEnabled());
}

TEST_F(SheetWindow, ShowsTheClassInItsBoxesAndList) {
  ed->OpenSetBan(0);
  SetBan& s = ed->setBan();
  EXPECT_EQ(s.Text1()->text(), QStringLiteral("一班"));
  EXPECT_EQ(s.Combo1()->currentText(), QStringLiteral("一年级"));
  // Label5 shows the grade's short name after the 简称 prefix.
  EXPECT_EQ(s.Label5()->text(), QStringLiteral("简称：") + d.Ban[0].LjShort);
  EXPECT_EQ(s.Label4()->text(), QStringLiteral("一年级一班"));
  QTableWidget* list = s.ListView1();
  ASSERT_EQ(list->columnCount(), 7);
  QStringList headers;
  for (int c = 0; c < list->columnCount(); ++c) headers << list->horizontalHeaderItem(c)->text();
  EXPECT_EQ(headers, (QStringList{"名称", "教师", "教室", "特殊要求", "正课", "早自习", "晚自习"}));
  // The template's first class has four subject rows. Row 3 is 电脑 in 微机室, with 4 in the 正课 column.
  ASSERT_EQ(list->rowCount(), 4);
  EXPECT_EQ(list->item(3, 0)->text(), QStringLiteral("电脑"));
  EXPECT_EQ(list->item(3, 2)->text(), QStringLiteral("微机室"));
  EXPECT_EQ(list->item(3, 4)->text(), QStringLiteral("4"));
  // The list is read-only and selects whole rows, so every change goes through the buttons.
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_TRUE(list->showGrid());
  EXPECT_EQ(s.Check2()->isChecked(), d.ShortBanName);
}

TEST_F(SheetWindow, ButtonsRunTheCommandsOnWhatTheBoxesHold) {
  // The modal runner takes the place of exec. A SetKm it receives gets a 美术 row text, and every
  // dialog returns 1.
  ed->SetModalRunner([](QDialog& dlg) {
    if (auto* k = qobject_cast<SetKm*>(&dlg)) k->TheSet = QStringLiteral(",0,美术,,,,2,0,0");
    return 1;
  });
  ed->OpenSetBan(0);
  SetBan& s = ed->setBan();
  // Command7 on row 0 moves 语文 down to row 1, and the selection moves with it.
  s.ListView1()->selectRow(0);
  s.Button(QStringLiteral("Command7"))->click();
  EXPECT_EQ(s.ListView1()->item(1, 0)->text(), QStringLiteral("语文"));
  EXPECT_EQ(s.ListView1()->selectedRanges().front().topRow(), 1) << "the moved row stays selected";
  // Command3 runs SetKm through the runner and appends the 美术 row, taking the list from 4 rows to
  // 5.
  s.Button(QStringLiteral("Command3"))->click();
  EXPECT_EQ(s.ListView1()->rowCount(), 5);
  // Text1 holds only the part after the grade. "八" is stored as 八班 once Command1 saves and closes
  // the sheet, and Check1 is stored as UseOwnYs.
  s.Text1()->setText(QStringLiteral("八"));
  s.Check1()->setChecked(true);
  s.Button(QStringLiteral("Command1"))->click();
  EXPECT_FALSE(s.isVisible());
  EXPECT_EQ(d.Ban[0].Name, QStringLiteral("八班"));
  EXPECT_TRUE(d.Ban[0].UseOwnYs);
  // After the move, 数学 sits first in the stored order and the new 美术 row sits at index 4.
  EXPECT_EQ(d.Ban[0].Kms[0].Name, QStringLiteral("数学"));
  EXPECT_EQ(d.Ban[0].Kms[4].Name, QStringLiteral("美术"));
}

TEST_F(SheetWindow, GradeBoxDropsEditsAndRenameOffersTheName) {
  ed->OpenSetBan(1);
  SetBan& s = ed->setBan();
  // Choosing 一年级 in the grade box switches the sheet to 一班 and discards the pending short name
  // without storing it.
  s.Text2()->setText(QStringLiteral("dropped"));
  s.Combo1_Activated(s.Combo1()->findText(QStringLiteral("一年级")));
  EXPECT_EQ(s.Text1()->text(), QStringLiteral("一班"));
  EXPECT_NE(d.Ban[1].ShortName, QStringLiteral("dropped"));
  // Command15 asks for a new name through the scripted input box, offering the current 一班. The
  // answer 九班 renames the class, and the tree gets the matching node.
  input.answers = {QStringLiteral("九班")};
  s.Button(QStringLiteral("Command15"))->click();
  EXPECT_EQ(input.offered, QStringList{QStringLiteral("一班")});
  EXPECT_EQ(s.Text1()->text(), QStringLiteral("九班"));
  EXPECT_NE(w->TreeView1()->Node(QStringLiteral("Sba一年级九班")), nullptr);
}

TEST_F(SheetWindow, CaptionAndGradeBoxFollowRenamesAndDeletesElsewhereKeepingWhatIsTyped) {
  AddLj(d, QStringLiteral("二年级"));
  ed->OpenSetBan(0);
  SetBan& s = ed->setBan();
  s.Text2()->setText(QStringLiteral("甲"));
  // The grade is renamed and another is deleted through the model, not the sheet. The sheet must
  // still refresh its caption and grade box, yet keep what was typed.
  ASSERT_GE(RenameLj(d, QStringLiteral("一年级"), QStringLiteral("初一级"), QString()), 0);
  ASSERT_GE(DelLj(d, QStringLiteral("二年级")), 0);
  EXPECT_EQ(s.windowTitle(), QStringLiteral("设置初一级一班"));
  QStringList grades;
  for (int i = 0; i < s.Combo1()->count(); ++i) grades << s.Combo1()->itemText(i);
  EXPECT_EQ(grades, QStringList{QStringLiteral("初一级")});
  EXPECT_EQ(s.Combo1()->currentText(), QStringLiteral("初一级"));
  EXPECT_EQ(s.Text2()->text(), QStringLiteral("甲"));
  ASSERT_GE(RenameBan(d, 0, QStringLiteral("三班")), 0);
  EXPECT_EQ(s.windowTitle(), QStringLiteral("设置初一级三班"));
  EXPECT_EQ(s.Text1()->text(), QStringLiteral("三班"));
  // The pending 甲 survives those refreshes and is stored by Command1.
  s.Button(QStringLiteral("Command1"))->click();
  EXPECT_EQ(d.Ban[0].ShortName, QStringLiteral("甲"));
}

TEST_F(SheetWindow, NewRunsTheNameBoxModallyAndDeletingTheLastClassCloses) {
  // The runner checks that the name box is for a new class (NewBanid -1) in the sheet's grade,
  // then fills it with 三班 and confirms. Any other dialog gets 0.
  ed->SetModalRunner([](QDialog& dlg) {
    auto* box = qobject_cast<NewNameBox*>(&dlg);
    if (!box) return 0;
    EXPECT_EQ(box->NewBanid, -1);
    EXPECT_EQ(box->ljStr, QStringLiteral("一年级"));
    box->Load();
    box->Text1()->setText(QStringLiteral("三班"));
    box->Command1_Click();
    return 1;
  });
  ed->OpenSetBan(0);
  SetBan& s = ed->setBan();
  s.Button(QStringLiteral("Command13"))->click();
  EXPECT_EQ(s.windowTitle(), QStringLiteral("设置一年级三班"));
  // Command14 deletes the shown class. After three deletes no class is left to show, so the sheet
  // closes, and slot 0 is left with an empty name.
  for (int i = 0; i < 3; ++i) s.Button(QStringLiteral("Command14"))->click();
  EXPECT_FALSE(s.isVisible());
  EXPECT_TRUE(d.Ban[0].Name.isEmpty());
}

TEST_F(SheetWindow, TheBlankClassLeftWithoutGradesIsNotNamed) {
  // With 一年级 deleted, class 0 belongs to no grade. Saving a name for it is refused with one
  // message that asks whether to go on, and answering Yes leaves the name empty.
  ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0);
  ed->OpenSetBan(0);
  SetBan& s = ed->setBan();
  s.Text1()->setText(QStringLiteral("乙"));
  prompt.answers = {Answer::Yes};
  s.Button(QStringLiteral("Command1"))->click();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first,
            QStringLiteral("班名字修改失败！--这个班不属于任何年级，不能命名。请先建立年级，再在年级中新建班。\n\n是否继续？"));
  EXPECT_TRUE(d.Ban[0].Name.isEmpty());
}

// The grade box first shown empty widens for the grade made while the sheet is open.
TEST_F(SheetWindow, TheGradeBoxWidensForAGradeMadeWhileOpen) {
  ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0);
  ed->OpenSetBan(0);
  SetBan& s = ed->setBan();
  s.show();
  QApplication::processEvents();
  ASSERT_GE(AddLj(d, QStringLiteral("二年级")), 0);
  ASSERT_GE(AddBan(d, QStringLiteral("二年级"), QStringLiteral("乙班")), 0);
  // After Command11 the grade box must show 二年级 and be at least as wide as that text in the box's
  // own font.
  s.Button(QStringLiteral("Command11"))->click();
  QApplication::processEvents();
  ASSERT_EQ(s.Combo1()->currentText(), QStringLiteral("二年级"));
  EXPECT_GE(s.Combo1()->width(), s.Combo1()->fontMetrics().horizontalAdvance(QStringLiteral("二年级")));
}

// A right-click opens Menu_R only while the list has rows. Both the sheet's Rows and the visible
// table are emptied before the second click.
TEST_F(SheetWindow, RightClickOnTheListOpensItsMenuOnlyWithRows) {
  ed->OpenSetBan(0);
  SetBan& s = ed->setBan();
  s.ListMouseUp(Qt::RightButton, QPoint(5, 5));
  EXPECT_TRUE(s.Menu_R()->isVisible());
  s.Menu_R()->hide();
  s.Sheet().Rows.clear();
  s.ListView1()->setRowCount(0);
  s.ListMouseUp(Qt::RightButton, QPoint(5, 5));
  EXPECT_FALSE(s.Menu_R()->isVisible());
}

// ShowSetBanModal passes the sheet to the modal runner. The runner edits and confirms from inside,
// so the stored short name shows the modal path saves like the non-modal one.
TEST_F(SheetWindow, AGridShowsItModallyForItsClass) {
  QString shown;
  ed->SetModalRunner([&shown](QDialog& dlg) {
    auto* s = qobject_cast<SetBan*>(&dlg);
    if (!s) return 0;
    shown = s->windowTitle();
    s->Text2()->setText(QStringLiteral("二2"));
    s->Button(QStringLiteral("Command1"))->click();
    return 1;
  });
  ed->ShowSetBanModal(1);
  EXPECT_EQ(shown, QStringLiteral("设置一年级二班"));
  EXPECT_EQ(d.Ban[1].ShortName, QStringLiteral("二2"));
}

// Toolbar button 12 starts the run routine, which records whether the sheet is disabled while it
// runs and returns an empty QString. The sheet must be enabled again afterwards.
TEST_F(SheetWindow, ARunHoldsTheSheet) {
  bool heldDuringRun = false;
  w->SetRunRoutine([&](Document&, RunSink&) {
    heldDuringRun = !ed->setBan().isEnabled();
    return QString();
  });
  ed->OpenSetBan(0);
  w->ToolbarButtonClick(12);
  EXPECT_TRUE(heldDuringRun);
  EXPECT_TRUE(ed->setBan().isEnabled());
}

}  // namespace
}  // namespace kb
