// The new-timetable wizard's window: the pages and their navigation, the
// editors of pages 2 to 4, and the finish that saves to a real store.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QValidator>

#include "fixtures/doc_dump.h"
#include "fixtures/paint_log.h"
#include "../files/store_process.h"
#include "files/open_document.h"
#include "files/window/FileOption.h"
#include "files/store_client.h"
#include "fixtures/template_school.h"
#include "mainwin/KbMain.h"
#include "mainwin/NavTree.h"
#include "mainwin/StartUp.h"
#include "mainwin/mainwin_support.h"
#include "settings/NewSystemForm.h"
#include "settings/wizard_finish.h"
#include "settings/wizard_texts.h"

namespace kb {
namespace {

QStringList Items(const QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}

// The user picks row `row` of a list (by its text when given as a string).
void Pick(QListWidget* l, int row, void (NewSystemForm::*handler)(), NewSystemForm& f) {
  l->setCurrentRow(row);
  (f.*handler)();
}
void Pick(QListWidget* l, const QString& text, void (NewSystemForm::*handler)(), NewSystemForm& f) {
  Pick(l, Items(l).indexOf(text), handler, f);
}

// The user chooses entry `text` of a combo box.
void Choose(QComboBox* c, const QString& text) {
  const int i = c->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  c->setCurrentIndex(i);
  emit c->activated(i);
}

// A left click released over a part of the grid.
CellGrid::Click LeftClick(CellGrid::Part part, int row, int column) {
  CellGrid::Click c;
  c.hit = CellGrid::Hit{part, row, column};
  c.button = Qt::LeftButton;
  return c;
}

class WizardWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    win = test::TemplateWindow(d, prompt);
    form = std::make_unique<NewSystemForm>(d, win.get());
    form->ShowHelp = [this](const QString& text) { helps << text; };
  }
  // Presses 下一步 until page `page` is shown.
  void StepTo(int page) {
    while (form->Page() < page) {
      const int before = form->Page();
      form->Command2->click();
      ASSERT_EQ(form->Page(), before + 1) << "refused: " << (prompt.asked.empty() ? "" : prompt.asked.back().first.toStdString());
    }
  }

  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<KbMain> win;
  std::unique_ptr<NewSystemForm> form;
  QStringList helps;
};

TEST_F(WizardWindow, FourStepsOnTheDefaults) {
  NewSystemForm& f = *form;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("新建一个系统"));
  EXPECT_EQ(f.Page(), 0);
  EXPECT_EQ(f.LabHead->text(), WizardStepHead(0));
  EXPECT_TRUE(f.Command1->isEnabled());
  EXPECT_TRUE(f.Command2->isEnabled());
  EXPECT_EQ(f.Command3->text(), QStringLiteral("取消"));
  for (QPushButton* b : {f.Command1, f.Command2, f.Command3, f.Command8}) {
    EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
    EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
  }
  // 上一步 on the first page only disables itself.
  f.Command1->click();
  EXPECT_EQ(f.Page(), 0);
  EXPECT_FALSE(f.Command1->isEnabled());

  for (int page = 0; page < 5; ++page) {
    f.Command8->click();
    ASSERT_EQ(helps.size(), page + 1);
    EXPECT_EQ(helps.back(), WizardHelpText(page));
    if (page < 4) {
      f.Command2->click();
      ASSERT_EQ(f.Page(), page + 1);
      EXPECT_EQ(f.LabHead->text(), WizardStepHead(page + 1));
      EXPECT_TRUE(f.Command1->isEnabled());
    }
    if (page == 0) {
      EXPECT_EQ(f.Text5->toPlainText(), QStringLiteral("语文,数学,英语,"));
      EXPECT_EQ(f.Grid->Rows(), 8);
      EXPECT_EQ(f.Grid->RowHeader(0), QStringLiteral("1 早自习"));
      EXPECT_EQ(f.Grid->RowHeader(7), QStringLiteral("8 晚自习"));
      EXPECT_EQ(f.Grid->ColumnHeader(6), QStringLiteral("星期六"));
      EXPECT_EQ(f.Grid->CellAt(3, 1).text, QStringLiteral("有课"));
      EXPECT_EQ(f.Grid->CellAt(3, 0).text, QString());
      // A gap below the five morning periods.
      EXPECT_GT(f.Grid->CellRect(5, 0).top() - f.Grid->CellRect(4, 0).bottom(),
                f.Grid->CellRect(4, 0).top() - f.Grid->CellRect(3, 0).bottom());
    }
    if (page == 1) {
      EXPECT_EQ(f.Combo1->count(), 3);
      EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("06级"));
      EXPECT_EQ(f.Label13->text(), QStringLiteral(" 1周总课时：正课30节 早自习5节 晚自习5节 "));
      EXPECT_EQ(f.Label14->text(), QStringLiteral("已安排课时：正课3节 早自习0节 晚自习0节 "));
      ASSERT_GE(f.Rows.size(), 3u);
      EXPECT_EQ(f.Rows[1].Label11->text(), QStringLiteral("数学"));
      EXPECT_EQ(f.Rows[1].Text9->text(), QStringLiteral("1"));
      EXPECT_EQ(f.Rows[1].Combo2->currentText(), QStringLiteral("本班"));
      EXPECT_TRUE(f.Rows[1].Text10->isVisibleTo(&f));
    }
    if (page == 2) {
      EXPECT_EQ(Items(f.List1).size(), 6);
      EXPECT_EQ(Items(f.List3), (QStringList{"语文", "数学", "英语"}));
      EXPECT_EQ(Items(f.List4), (QStringList{"★★06级★★", "06级1班", "06级2班", "★★07级★★", "07级1班", "07级2班",
                                             "★★08级★★", "08级1班"}));
      EXPECT_EQ(f.List2->count(), 0);
    }
    if (page == 3) {
      EXPECT_FALSE(f.Command2->isEnabled());
      EXPECT_EQ(f.Command3->text(), QStringLiteral("完成"));
      EXPECT_EQ(f.Label15->text(), QStringLiteral("将保存课表于互联网上"));
      EXPECT_FALSE(f.Text13->isEnabled());
      EXPECT_FALSE(f.Command7->isEnabled());
      EXPECT_TRUE(f.Text14->toPlainText().startsWith(QStringLiteral("新课表的信息如下\n\n  学校名：")));
      EXPECT_TRUE(f.Text14->toPlainText().contains(QStringLiteral("\n年级总数：3\n  班总数：5\n教师人数：6\n特殊教室：2\n")));
    }
  }
  EXPECT_TRUE(prompt.asked.empty());
  // Back from the fifth page: 取消 again.
  f.Command1->click();
  EXPECT_EQ(f.Page(), 3);
  EXPECT_TRUE(f.Command2->isEnabled());
  EXPECT_EQ(f.Command3->text(), QStringLiteral("取消"));
  // 取消 leaves the document as it was.
  f.Command3->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(d.DayKs, 7);
  EXPECT_EQ(d.Ban.size(), 2u);
}

TEST_F(WizardWindow, ARefusalStaysOnTheFirstPage) {
  NewSystemForm& f = *form;
  f.Text2[1]->setText(QStringLiteral("06"));
  f.Command2->click();
  EXPECT_EQ(f.Page(), 0);
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, wizard_msg::SameGrade(QStringLiteral("06级")));
  EXPECT_EQ(prompt.asked[0].second, Buttons::OK);
  // The list boxes show their normalised texts; the rest stays as typed.
  EXPECT_EQ(f.Text4->toPlainText(), QStringLiteral("老师一,老师二,老师三,老师四,老师五,老师六,"));
  EXPECT_EQ(f.Text2[1]->text(), QStringLiteral("06"));
  // Number boxes take digits only, four at most.
  for (const char* text : {"-1", "12345", "3a"}) {
    QString typed = QString::fromUtf8(text);
    int pos = 0;
    EXPECT_EQ(f.Text3[0]->validator()->validate(typed, pos), QValidator::Invalid) << text;
  }
}

// 完成 on a timetable whose saved form the store would not take: said so, with
// its size, and the wizard stays open over the document held.
TEST_F(WizardWindow, ATimetableTooLargeToSaveIsRefusedAtTheFinish) {
  NewSystemForm& f = *form;
  for (QLineEdit* t : f.Text3) {
    if (!t->text().isEmpty()) t->setText(QStringLiteral("300"));
  }
  f.Text6->setText(QStringLiteral("30"));
  f.Text8->setText(QStringLiteral("15"));
  f.Text7->setText(QStringLiteral("4"));
  StepTo(4);
  const QStringList before = test::Dump(d);
  f.show();
  f.Command3->click();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_TRUE(prompt.asked[0].first.startsWith(QStringLiteral("课表太大，存储服务器不能保存。保存的课表至少有 ")))
      << prompt.asked[0].first.toStdString();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.Page(), 4);
  EXPECT_EQ(test::Dump(d), before);
}

TEST_F(WizardWindow, EnterPressesNoButton) {
  NewSystemForm& f = *form;
  f.show();
  for (QWidget* box : std::initializer_list<QWidget*>{f.Text1, f.Text6, f.Text3[0]}) {
    box->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Page(), 0);
  }
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_TRUE(helps.isEmpty());
}

TEST_F(WizardWindow, PeriodGridClicks) {
  NewSystemForm& f = *form;
  StepTo(1);
  // Saturday's header fills the empty column, then empties it.
  f.OnGridReleased(LeftClick(CellGrid::Part::ColumnHeader, -1, 6));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.Grid->CellAt(i, 6).text, QStringLiteral("有课"));
  f.OnGridReleased(LeftClick(CellGrid::Part::ColumnHeader, -1, 6));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.Grid->CellAt(i, 6).text, QString());
  // A cell, and the right button changes nothing.
  f.OnGridReleased(LeftClick(CellGrid::Part::Cell, 2, 3));
  EXPECT_EQ(f.Grid->CellAt(2, 3).text, QString());
  CellGrid::Click right = LeftClick(CellGrid::Part::Cell, 2, 4);
  right.button = Qt::RightButton;
  f.OnGridReleased(right);
  EXPECT_EQ(f.Grid->CellAt(2, 4).text, QStringLiteral("有课"));
  // The first period's kind goes round to 晚自习: 早自习 leaves the third page.
  f.OnGridReleased(LeftClick(CellGrid::Part::RowHeader, 0, -1));
  EXPECT_EQ(f.Grid->RowHeader(0), QStringLiteral("1 晚自习"));
  StepTo(2);
  EXPECT_EQ(f.Label13->text(), QStringLiteral(" 1周总课时：正课29节 晚自习10节 "));
  EXPECT_FALSE(f.Label10[1]->isVisibleTo(&f));
  EXPECT_TRUE(f.Label10[2]->isVisibleTo(&f));
  EXPECT_FALSE(f.Rows[0].Text10->isVisibleTo(&f));
  EXPECT_TRUE(f.Rows[0].Text11->isVisibleTo(&f));
  // Back to the first page and on again: the second page starts afresh.
  f.Command1->click();
  f.Command1->click();
  StepTo(1);
  EXPECT_EQ(f.Grid->RowHeader(0), QStringLiteral("1 早自习"));
  EXPECT_EQ(f.Grid->CellAt(2, 3).text, QStringLiteral("有课"));
}

TEST_F(WizardWindow, LessonCountsAndRooms) {
  NewSystemForm& f = *form;
  f.Text7->setText(QStringLiteral("2"));
  StepTo(2);
  EXPECT_EQ(f.Label13->text(), QStringLiteral(" 2周总课时：正课60节 早自习10节 晚自习10节 "));
  EXPECT_EQ(f.Rows[0].Text9->text(), QStringLiteral("2"));
  // 06级: 语文 "本班" chosen with no lesson, 数学 left untouched with no
  // lesson, 英语 in 微机室 with 3 lessons.
  Choose(f.Rows[0].Combo2, QStringLiteral("本班"));
  f.Rows[0].Text9->setText(QStringLiteral("0"));
  f.Rows[1].Text9->setText(QStringLiteral("0"));
  Choose(f.Rows[2].Combo2, QStringLiteral("微机室"));
  f.Rows[2].Text9->setText(QStringLiteral("3"));
  f.Rows[2].Text11->setText(QStringLiteral("1"));
  EXPECT_EQ(f.Label14->text(), QStringLiteral("已安排课时：正课3节 早自习0节 晚自习1节 "));
  // An emptied box keeps the count and the totals.
  f.Rows[2].Text9->clear();
  EXPECT_EQ(f.Label14->text(), QStringLiteral("已安排课时：正课3节 早自习0节 晚自习1节 "));
  // Another grade shows its own rows; coming back shows what was stored.
  Choose(f.Combo1, QStringLiteral("08级"));
  EXPECT_EQ(f.Rows[2].Text9->text(), QStringLiteral("2"));
  EXPECT_EQ(f.Rows[2].Combo2->currentText(), QStringLiteral("本班"));
  EXPECT_EQ(f.Label14->text(), QStringLiteral("已安排课时：正课6节 早自习0节 晚自习0节 "));
  Choose(f.Combo1, QStringLiteral("06级"));
  EXPECT_EQ(f.Rows[2].Text9->text(), QStringLiteral("3"));
  EXPECT_EQ(f.Rows[2].Combo2->currentText(), QStringLiteral("微机室"));
  EXPECT_EQ(f.Rows[0].Combo2->currentText(), QStringLiteral("本班"));

  const NewKb n = MakeNewKb(f.State());
  ASSERT_EQ(n.Ban[0].Kms.size(), 2u);
  EXPECT_EQ(n.Ban[0].Kms[0].Name, QStringLiteral("语文"));
  EXPECT_EQ(n.Ban[0].Kms[0].Js, QStringLiteral("本班"));
  EXPECT_EQ(n.Ban[0].Kms[1].Name, QStringLiteral("英语"));
  EXPECT_EQ(n.Ban[0].Kms[1].Js, QStringLiteral("微机室"));
  EXPECT_EQ(n.Ban[0].Kms[1].XZ[0].Ks, 3);
  EXPECT_EQ(n.Ban[0].Kms[1].XZ[2].Ks, 1);
  EXPECT_EQ(n.Ban[2].Kms.size(), 3u);
  for (const BanKm& km : n.Ban[2].Kms) EXPECT_TRUE(km.Js.isEmpty());
}

TEST_F(WizardWindow, LessonRowsAreWholeOnTheFirstShowAndTakeATypedCount) {
  NewSystemForm& f = *form;
  f.show();
  StepTo(2);
  QApplication::processEvents();
  ASSERT_GE(f.Rows.size(), 3u);
  QWidget* viewport = f.Picture3->viewport();
  for (const auto& r : f.Rows) {
    if (!r.Label11->isVisible()) continue;
    for (QWidget* box : {static_cast<QWidget*>(r.Combo2), static_cast<QWidget*>(r.Text9)}) {
      ASSERT_TRUE(box->isVisible());
      // Inside the rows and the scroll area's view, and what a click there reaches.
      EXPECT_TRUE(f.Picture4->rect().contains(box->geometry())) << r.Label11->text().toStdString();
      const QPoint centre = box->mapTo(viewport, box->rect().center());
      EXPECT_TRUE(viewport->rect().contains(centre));
      QWidget* hit = viewport->childAt(centre);
      EXPECT_TRUE(hit == box || box->isAncestorOf(hit)) << r.Label11->text().toStdString();
    }
  }
  // The user types a count into the first subject's box.
  QLineEdit* e = f.Rows[0].Text9;
  e->setFocus();
  e->selectAll();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
  QApplication::sendEvent(e, &press);
  EXPECT_EQ(e->text(), QStringLiteral("4"));
  EXPECT_EQ(f.Label14->text(), QStringLiteral("已安排课时：正课6节 早自习0节 晚自习0节 "));
}

TEST_F(WizardWindow, TeachingAssignments) {
  NewSystemForm& f = *form;
  StepTo(3);
  // A class before any subject; a subject before any teacher.
  Pick(f.List4, QStringLiteral("06级1班"), &NewSystemForm::List4_Click, f);
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("请选择一门科目！"));
  Pick(f.List3, QStringLiteral("数学"), &NewSystemForm::List3_Click, f);
  EXPECT_TRUE(f.List3->selectedItems().isEmpty());

  Pick(f.List1, QStringLiteral("老师一"), &NewSystemForm::List1_Click, f);
  EXPECT_TRUE(f.List4->selectedItems().isEmpty());
  Pick(f.List3, QStringLiteral("数学"), &NewSystemForm::List3_Click, f);
  Pick(f.List4, QStringLiteral("★★06级★★"), &NewSystemForm::List4_Click, f);
  EXPECT_EQ(f.List2->count(), 0);
  Pick(f.List4, QStringLiteral("07级1班"), &NewSystemForm::List4_Click, f);
  Pick(f.List4, QStringLiteral("06级1班"), &NewSystemForm::List4_Click, f);
  Pick(f.List4, QStringLiteral("06级1班"), &NewSystemForm::List4_Click, f);  // already there
  Pick(f.List3, QStringLiteral("语文"), &NewSystemForm::List3_Click, f);
  Pick(f.List4, QStringLiteral("06级2班"), &NewSystemForm::List4_Click, f);
  EXPECT_EQ(Items(f.List2), (QStringList{"数学 06级1班", "数学 07级1班", "语文 06级2班"}));
  EXPECT_EQ(f.State().TeaList[0].Rk, Items(f.List2));

  // Another teacher: the class list is deselected by the program, and no
  // "请选择一门科目！" follows.
  Pick(f.List1, QStringLiteral("老师二"), &NewSystemForm::List1_Click, f);
  EXPECT_EQ(f.List2->count(), 0);
  Pick(f.List3, QStringLiteral("数学"), &NewSystemForm::List3_Click, f);
  Pick(f.List4, QStringLiteral("06级1班"), &NewSystemForm::List4_Click, f);
  EXPECT_EQ(prompt.asked.size(), 1u);
  // 数学 of 06级1班 moved to 老师二: gone from 老师一's list.
  Pick(f.List1, QStringLiteral("老师一"), &NewSystemForm::List1_Click, f);
  EXPECT_EQ(Items(f.List2), (QStringList{"数学 07级1班", "语文 06级2班"}));

  // 删除选中 removes the ticked rows and stores the rest.
  f.List2->item(0)->setCheckState(Qt::Checked);
  f.Command5->click();
  EXPECT_EQ(Items(f.List2), QStringList{"语文 06级2班"});
  f.List2->item(0)->setCheckState(Qt::Checked);
  f.Command5->click();
  EXPECT_EQ(f.State().TeaList[0].Rk, QStringList{QString()});

  // The assignments survive going back to the third page and on again.
  f.Command1->click();
  StepTo(3);
  Pick(f.List1, QStringLiteral("老师二"), &NewSystemForm::List1_Click, f);
  EXPECT_EQ(Items(f.List2), QStringList{"数学 06级1班"});
  EXPECT_EQ(prompt.asked.size(), 1u);
}

class WizardFinishWindow : public WizardWindow {
 protected:
  void SetUp() override {
    WizardWindow::SetUp();
    if (!store.Start()) GTEST_SKIP() << "the store program is not built";
    d.BaseAddress = store.base();
    d.SchoolID = 7;
    d.SchoolName = QStringLiteral("示例中学");
    d.KbFileName = QStringLiteral("/trdata/3/3.XML");
    d.TeaMaxKs = 5;
  }
  test::StoreProcess store;
};

TEST_F(WizardFinishWindow, FinishSavesTheNewDocumentOnce) {
  NewSystemForm& f = *form;
  f.Text1->setText(QStringLiteral("2025春季"));
  StepTo(3);
  Pick(f.List1, QStringLiteral("老师三"), &NewSystemForm::List1_Click, f);
  Pick(f.List3, QStringLiteral("英语"), &NewSystemForm::List3_Click, f);
  Pick(f.List4, QStringLiteral("08级1班"), &NewSystemForm::List4_Click, f);
  StepTo(4);
  f.show();
  // The save's window is drawn while the save holds the thread.
  test::PaintLog saving(qApp);
  saving.Only(test::IsLabel1Of<FileOption>);
  f.Command3->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_TRUE(saving.Texts().contains(QStringLiteral("请稍候....")));

  EXPECT_TRUE(d.KbFileName.isEmpty());
  EXPECT_EQ(d.KbName, QStringLiteral("2025春季"));
  EXPECT_EQ(d.TeaMaxKs, 5);
  EXPECT_EQ(d.Ban[4].Kms[2].Tea, QStringLiteral("老师三"));
  // The tree and the caption follow the new document.
  EXPECT_NE(win->TreeView1()->Node(QStringLiteral("Sba08级1班")), nullptr);
  EXPECT_EQ(win->TreeView1()->Node(QStringLiteral("Sba一年级一班")), nullptr);
  EXPECT_EQ(win->windowTitle(), QStringLiteral("Velmo排课系统网络版--[示例中学--2025春季]"));

  // Stored once, under the school's number; it opens to the same document.
  const QString stored = store.dataDir() + QStringLiteral("/trdata/3/7.XML");
  ASSERT_TRUE(QFileInfo(stored).isFile());
  EXPECT_EQ(QDir(store.dataDir() + QStringLiteral("/trdata/3")).entryList(QDir::Files), QStringList{"7.XML"});
  Document back;
  fixtures::MakeTemplateSchool(back);
  StoreClient client(store.base());
  ASSERT_EQ(OpenDocument(back, QStringLiteral("/trdata/3/7.XML"), client), OpenResult::Opened);
  QStringList want = test::Dump(d);
  QStringList got = test::Dump(back);
  want.removeAll(QStringLiteral("KbFileName="));
  got.removeAll(QStringLiteral("KbFileName=/trdata/3/7.XML"));
  EXPECT_EQ(got, want);
}

TEST_F(WizardFinishWindow, AFailedSaveIsToldAndTheDocumentHeld) {
  NewSystemForm& f = *form;
  StepTo(4);
  store.Stop();
  f.Command3->click();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first,
            QStringLiteral("未知原因导致操作失败!\n无法连接存储服务器 %1，请检查它是否在运行、地址是否正确。").arg(d.BaseAddress));
  EXPECT_EQ(d.KbName, QStringLiteral("2006-2007学年度第一学期"));
  EXPECT_EQ(d.Ban.size(), 5u);
  EXPECT_TRUE(d.KbFileName.isEmpty());
  EXPECT_NE(win->TreeView1()->Node(QStringLiteral("Sba06级1班")), nullptr);

  // 保存 later, with a store to take it, saves the held document.
  test::StoreProcess again;
  ASSERT_TRUE(again.Start());
  d.BaseAddress = again.base();
  win->Action(QStringLiteral("Menu_F_Save"))->trigger();
  EXPECT_EQ(prompt.asked.size(), 1u);
  EXPECT_TRUE(QFileInfo(again.dataDir() + QStringLiteral("/trdata/3/7.XML")).isFile());
}

TEST(WizardStartUp, ShownOnlyWithoutADocumentName) {
  test::App();
  test::StoreProcess store;
  if (!store.Start()) GTEST_SKIP() << "the store program is not built";
  test::ScriptedPrompt prompt;
  {
    // Cancelled at start-up: the template school stays, with its default limits.
    Document d;
    d.Asker = &prompt;
    d.BaseAddress = store.base();
    KbMain w(d);
    int shown = 0;
    w.SetNewTimetableWizard([&] {
      ++shown;
      NewSystemForm f(d, &w);
      QTimer::singleShot(0, &f, [&f] { f.Command3->click(); });
      f.exec();
    });
    EXPECT_TRUE(w.Action(QStringLiteral("Menu_F_New"))->isEnabled());
    StartUp(d, w);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.DayKs, 7);
    EXPECT_EQ(d.Ban.size(), 2u);
    EXPECT_NE(d.MaxDay[40], 0);
    // 新建 in the menu shows it again.
    w.Action(QStringLiteral("Menu_F_New"))->trigger();
    EXPECT_EQ(shown, 2);
  }
  {
    // With a document name the document is opened and no wizard shows.
    Document src;
    fixtures::MakeTemplateSchool(src);
    src.SchoolID = 2;
    src.BaseAddress = store.base();
    FileOption saver;
    ASSERT_TRUE(saver.SaveSystem(src, QString()));
    Document d;
    d.Asker = &prompt;
    d.BaseAddress = store.base();
    d.KbFileName = QStringLiteral("/trdata/3/2.XML");
    KbMain w(d);
    int shown = 0;
    w.SetNewTimetableWizard([&] { ++shown; });
    StartUp(d, w);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(d.KbFileName, QStringLiteral("/trdata/3/2.XML"));
  }
  EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
}  // namespace kb
