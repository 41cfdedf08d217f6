// The system settings dialog and the limits table as windows, over the main
// window on the template school.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "mainwin/PlaceholderView.h"
#include "settings/KeXZForm.h"
#include "settings/SetKeShi.h"
#include "settings/SystemSet.h"
#include "settings/settings_texts.h"
#include "settings/wizard_texts.h"
#include "settings_support.h"
#include "wizard_support.h"
#include "fixtures/reference_audit.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "model/subject_group_ops.h"
#include "settings/wizard_finish.h"

namespace kb {
namespace {

// The main window over the template school, with the settings opener wired so the menu and toolbar
// button 8 open the dialog through Open.
struct Window {
  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<KbMain> win;
  QStringList helps;
  Window() {
    win = test::TemplateWindow(d, prompt);
    d.KbName = QStringLiteral("原课表");  // an empty name is refused as a whole
    win->SetSystemSettings([this] { Open(); });
  }
  // A dialog left open would be found by the next test through Instance, so it is deleted here.
  ~Window() {
    if (SystemSet* s = SystemSet::Instance()) delete s;
  }
  SystemSet* Open() {
    SystemSet* s = SystemSet::Open(d, *win);
    // Help texts are collected in helps instead of being shown.
    s->ShowHelp = [this](const QString& t) { helps << t; };
    return s;
  }
  // Lets a closed dialog go, as the event loop would.
  static void Settle() {
    // A closed dialog goes through posted deferred deletion. Delivering those events here makes
    // Instance show whether the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

TEST(SystemSetWindow, OneInstanceThatReloadsNothingWhileOpen) {
  Window w;
  // The cleared print text lets the test see that loading alone writes the default.
  w.d.PrintOptStr.clear();
  // The action reaches the dialog through the opener set in Window's constructor.
  w.win->Action(QStringLiteral("Menu_D_System"))->trigger();
  SystemSet* s = SystemSet::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->parentWidget(), w.win.get());
  EXPECT_EQ(s->windowTitle(), QStringLiteral("系统设置"));
  ASSERT_EQ(s->TabStrip1()->count(), 5);
  QStringList tabs;
  for (int i = 0; i < 5; ++i) tabs << s->TabStrip1()->tabText(i);
  EXPECT_EQ(tabs, (QStringList{QStringLiteral("基本信息"), QStringLiteral("课时安排"), QStringLiteral("预设课表"),
                               QStringLiteral("排课选项"), QStringLiteral("打印选项")}));
  EXPECT_EQ(s->TabStrip1()->currentIndex(), 0);
  // The week count shows 2, since the template school has two weeks.
  EXPECT_EQ(s->Combo1()->currentText(), QStringLiteral("2"));
  EXPECT_EQ(s->Text4()->text(), QStringLiteral("正课,早自习,晚自习"));
  EXPECT_EQ(s->ListView1()->rowCount(), 7);
  EXPECT_EQ(s->ListView1()->item(6, 1)->text(), QStringLiteral("晚自习"));
  EXPECT_EQ(s->ListView1()->item(6, 2)->text(), QStringLiteral("下午课"));
  EXPECT_EQ(s->ListView1()->item(6, 3)->text(), QStringLiteral("True"));
  // The print default is in the document as soon as the dialog has loaded.
  EXPECT_EQ(w.d.PrintOptStr, QStringLiteral("100100100100"));
  EXPECT_TRUE(s->Frame3(3)->isHidden());
  EXPECT_FALSE(s->PrintBox(1)->isEnabled());
  EXPECT_TRUE(s->PrintBox(1)->isChecked());

  s->Text3()->setText(QStringLiteral("改了"));
  w.d.KbName = QStringLiteral("别处改的");
  // Opening again while the dialog is shown keeps the same instance and its unsaved text. The
  // outside change to KbName is not reloaded.
  w.win->ToolbarButtonClick(8);
  EXPECT_EQ(SystemSet::Instance(), s);
  EXPECT_EQ(s->Text3()->text(), QStringLiteral("改了"));

  // 取消: nothing written; the next opening reads the document afresh.
  const QStringList before = test::Dump(w.d);
  // Command2 is 取消.
  s->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  Window::Settle();
  EXPECT_EQ(SystemSet::Instance(), nullptr);
  EXPECT_EQ(test::Dump(w.d), before);
  // A fresh opening reads the name changed outside the dialog.
  EXPECT_EQ(w.Open()->Text3()->text(), QStringLiteral("别处改的"));
}

TEST(SystemSetWindow, ANewTimetableClosesItAndTheWindowsItOwnsUnwritten) {
  Window w;
  SystemSet* s = w.Open();
  s->Text3()->setText(QStringLiteral("旧课表"));
  // The limits table opens as a child of the dialog.
  s->Command6Click();  // the limits table, owned by the dialog
  ASSERT_NE(s->LimitsForm(), nullptr);
  ASSERT_TRUE(s->LimitsForm()->isVisible());
  // Finishing the wizard hides the dialog and its table. After they are deleted, the dump still
  // equals the wizard's result, so closing wrote nothing and asked nothing.
  ApplyNewKb(w.d, MakeNewKb(test::WizardAfterPages()));  // the wizard's finish
  const QStringList after = test::Dump(w.d);
  EXPECT_FALSE(s->isVisible());
  Window::Settle();
  EXPECT_EQ(SystemSet::Instance(), nullptr);
  EXPECT_EQ(test::Dump(w.d), after);
  EXPECT_TRUE(w.prompt.asked.empty());
}

TEST(SystemSetWindow, PresetsFollowASubjectDeletedElsewhere) {
  Window w;
  const QString music = QStringLiteral("音乐");
  // A preset of period 1, day 1, week 0 names the subject that is deleted while the dialog is
  // open.
  w.d.YsKb[static_cast<size_t>(MakeNjs(w.d, 1, 1, 0))] = music;
  SystemSet* s = w.Open();
  DelGp(w.d, music);
  // On OK, no preset names the deleted subject and the reference audit finds nothing.
  s->Command1Click();
  for (const QString& ys : w.d.YsKb) EXPECT_NE(ys, music);
  EXPECT_EQ(fixtures::AuditReferences(w.d), QStringList());
}

TEST(SystemSetWindow, APresetChosenSinceTheLoadNamingASubjectDeletedElsewhereIsRefused) {
  Window w;
  const QString music = QStringLiteral("音乐");
  const size_t loaded = static_cast<size_t>(MakeNjs(w.d, 1, 1, 0));
  const size_t chosen = static_cast<size_t>(MakeNjs(w.d, 2, 1, 0));
  w.d.YsKb[loaded] = music;
  SystemSet* s = w.Open();
  s->State().YsBuf[chosen] = music;  // the user's pick in the preset grid
  DelGp(w.d, music);
  // Deleting the subject reaches the open dialog's state. The loaded preset turns into AutoYs,
  // while the user's own pick is kept so that saving can refuse it.
  EXPECT_EQ(s->State().YsBuf[loaded], AutoYs());
  EXPECT_EQ(s->State().YsBuf[chosen], music);
  const QStringList before = test::Dump(w.d);
  s->Command1Click();
  Window::Settle();
  // The refusal names the deleted subject, and the dialog stays open with nothing written.
  EXPECT_EQ(test::Asked(w.prompt), QStringList{QStringLiteral("音乐已被删除，请重新选择后再保存。")});
  ASSERT_EQ(SystemSet::Instance(), s);
  EXPECT_EQ(s->TabStrip1()->currentIndex(), 2) << "the presets are shown to choose again";
  EXPECT_EQ(test::Dump(w.d), before);
  // Chosen again, it saves.
  s->State().YsBuf[chosen] = AutoYs();
  s->Command1Click();
  Window::Settle();
  EXPECT_EQ(SystemSet::Instance(), nullptr);
  EXPECT_EQ(w.d.YsKb[chosen], AutoYs());
  EXPECT_EQ(fixtures::AuditReferences(w.d), QStringList());
}

TEST(SystemSetWindow, MenuAndButtonWaitForTheOpener) {
  // No Window is built here, so the application object is made first.
  test::App();
  Document d;
  test::ScriptedPrompt prompt;
  auto win = test::TemplateWindow(d, prompt);
  // Until an opener is set, the menu item and toolbar button 8 stay disabled.
  EXPECT_FALSE(win->Action(QStringLiteral("Menu_D_System"))->isEnabled());
  EXPECT_FALSE(win->ToolButton(8)->isEnabled());
  int opened = 0;
  win->SetSystemSettings([&opened] { ++opened; });
  EXPECT_TRUE(win->Action(QStringLiteral("Menu_D_System"))->isEnabled());
  EXPECT_TRUE(win->ToolButton(8)->isEnabled());
  win->ToolButton(8)->trigger();
  win->Menu_D_System_Click();
  // The button and the menu each call the opener once.
  EXPECT_EQ(opened, 2);
}

TEST(SystemSetWindow, OkAppliesSetsTheCaptionAndRedrawsClassAndGradeViews) {
  Window w;
  w.d.SchoolName = QStringLiteral("示例中学");
  SystemSet* s = w.Open();
  for (auto v : {KbMain::View::BanKB1, KbMain::View::LjKB1, KbMain::View::TeaKB1}) w.win->ViewOf(v)->show();
  auto rewrites = [&w](KbMain::View v) { return static_cast<PlaceholderView*>(w.win->ViewOf(v))->ReWrites(); };
  // The name is trimmed, and a full-width comma separates kinds like a plain one, giving two
  // kinds.
  s->Text3()->setText(QStringLiteral(" 2024秋季 "));
  s->Text4()->setText(QStringLiteral("正课，早自习"));
  s->Text1(0)->setText(QStringLiteral("6"));
  s->List1()->item(3)->setCheckState(Qt::Checked);
  s->PrintBox(2)->setChecked(true);
  s->PrintBox(9)->setChecked(true);
  s->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  Window::Settle();
  EXPECT_EQ(SystemSet::Instance(), nullptr);
  EXPECT_EQ(w.win->windowTitle(), QStringLiteral("Velmo排课系统网络版--[示例中学--2024秋季]"));
  EXPECT_EQ(w.d.KbName, QStringLiteral("2024秋季"));
  EXPECT_EQ(w.d.KeXZ, (QStringList{QStringLiteral("正课"), QStringLiteral("早自习")}));
  EXPECT_EQ(w.d.TeaMaxKs, 6);
  EXPECT_EQ(w.d.OptionStr, QStringLiteral("0|0|0|1|0|0"));
  EXPECT_EQ(w.d.PrintOptStr, QStringLiteral("110100101100"));
  // After OK, the class and grade views redraw once each; the teacher view, though shown, is not
  // redrawn.
  EXPECT_EQ(rewrites(KbMain::View::BanKB1), 1);
  EXPECT_EQ(rewrites(KbMain::View::LjKB1), 1);
  EXPECT_EQ(rewrites(KbMain::View::TeaKB1), 0);
}

TEST(SystemSetWindow, RefusedKindsStillCloseAndRedraw) {
  Window w;
  SystemSet* s = w.Open();
  w.win->ViewOf(KbMain::View::BanKB1)->show();
  const QStringList before = test::Dump(w.d);
  // A kinds text starting with a blank is refused with KindsFirst. Unlike the refusals below, the
  // dialog still closes, writes nothing (not even the new name), and redraws the class view.
  s->Text4()->setText(QStringLiteral(" 正课,早自习"));
  s->Text3()->setText(QStringLiteral("不会写入"));
  s->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  Window::Settle();
  EXPECT_EQ(test::Asked(w.prompt), QStringList{msg::KindsFirst()});
  EXPECT_EQ(SystemSet::Instance(), nullptr);
  EXPECT_EQ(test::Dump(w.d), before);
  EXPECT_EQ(static_cast<PlaceholderView*>(w.win->ViewOf(KbMain::View::BanKB1))->ReWrites(), 1);
}

TEST(SystemSetWindow, AnEmptyNameIsRefusedAndTheDialogStaysOpen) {
  Window w;
  SystemSet* s = w.Open();
  const QStringList before = test::Dump(w.d);
  s->TabStrip1()->setCurrentIndex(3);
  s->Text3()->setText(QStringLiteral("  "));
  s->Text4()->setText(QStringLiteral("正课,早自习"));
  // The kinds button applies the page first and meets the blank name too, so NoName is asked twice
  // and the kind grid never opens.
  s->findChild<QPushButton*>(QStringLiteral("Command7"))->click();  // 课性质设置 applies first
  s->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  Window::Settle();
  EXPECT_EQ(test::Asked(w.prompt), (QStringList{wizard_msg::NoName(), wizard_msg::NoName()}));
  ASSERT_EQ(SystemSet::Instance(), s);
  EXPECT_EQ(s->TabStrip1()->currentIndex(), 0) << "the name's page is shown for correction";
  EXPECT_EQ(s->Text4()->text(), QStringLiteral("正课,早自习"));
  EXPECT_EQ(s->KindForm(), nullptr);
  EXPECT_EQ(test::Dump(w.d), before);
}

TEST(SystemSetWindow, ABlankBarredOrRepeatedKindIsRefusedAndTheDialogStaysOpen) {
  const struct {
    const char* kinds;
    QString message;
  } cases[] = {
      {"正课,早自习,晚自习,", msg::EmptyKind()},
      {"正课，，晚自习", msg::EmptyKind()},
      {"正课,早自习, ,晚自习", msg::EmptyKind()},
      {"正课，早自习，\u3000", msg::EmptyKind()},  // a full-width blank after the last comma
      {"正课,\u00a0,晚自习", msg::EmptyKind()},
      {"正课,早自习,晚自习,补课|", msg::BarInKind()},
      {"正课,早自习,早自习", msg::RepeatedKind(QStringLiteral("早自习"))},
      {"正课，晚自习，正课", msg::RepeatedKind(QStringLiteral("正课"))},
      {"正课,早自习,晚自习,早自习\u3000", msg::RepeatedKind(QStringLiteral("早自习"))},  // the last kind's blank is trimmed
  };
  // A trailing comma, empty text between commas, and a plain, full-width or no-break blank all
  // count as empty kinds. A bar is refused, and a repeat is named in the message. The last kind's
  // trailing blank is trimmed, so it matches an earlier 早自习.
  for (const auto& c : cases) {
    Window w;
    SystemSet* s = w.Open();
    const QStringList before = test::Dump(w.d);
    s->TabStrip1()->setCurrentIndex(3);
    s->Text3()->setText(QStringLiteral("不会写入"));
    s->Text4()->setText(QString::fromUtf8(c.kinds));
    s->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    Window::Settle();
    EXPECT_EQ(test::Asked(w.prompt), QStringList{c.message}) << c.kinds;
    ASSERT_EQ(SystemSet::Instance(), s) << c.kinds;
    EXPECT_EQ(s->TabStrip1()->currentIndex(), 0) << "the kinds' page is shown for correction";
    EXPECT_EQ(s->Text4()->text(), QString::fromUtf8(c.kinds));
    EXPECT_EQ(test::Dump(w.d), before) << c.kinds;
  }
}

TEST(SystemSetWindow, HelpShowsTheSelectedTabsText) {
  Window w;
  SystemSet* s = w.Open();
  for (int tab = 0; tab < 5; ++tab) {
    s->TabStrip1()->setCurrentIndex(tab);
    s->findChild<QPushButton*>(QStringLiteral("Command8"))->click();
  }
  ASSERT_EQ(w.helps.size(), 5);
  for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(w.helps[tab], SystemSetHelp(tab));
  // Each tab's help text comes from SystemSetHelp with that tab's index. The third tab's text
  // holds two blank-line breaks.
  EXPECT_TRUE(w.helps[0].startsWith(QStringLiteral("    每一张课表都有一个名字，比如\"2002-2003学年度上期课表\"。\r\n\r\n")));
  EXPECT_EQ(w.helps[2].count(QStringLiteral("\r\n\r\n")), 2);
}

TEST(SystemSetWindow, PeriodRowsThroughTheRowDialog) {
  Window w;
  SystemSet* s = w.Open();
  QStringList given;
  // The row dialog is replaced: it records the row text it is given and returns an edited row.
  s->EditPeriodRow = [&given](QWidget*, const QString& row) {
    given << row;
    return QStringLiteral("2|晨读|False|下午课|7:30|8:00|");
  };
  // With no row selected, the edit button never calls the row dialog.
  s->findChild<QPushButton*>(QStringLiteral("Command5"))->click();  // nothing selected: nothing
  EXPECT_TRUE(given.isEmpty());
  s->ListView1()->selectRow(1);
  s->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
  // Row 1 is passed as its row text. The returned text sets name 晨读 and start 7:30, and its 下午课
  // makes row 1 and every row after it 下午课.
  EXPECT_EQ(given, QStringList{QStringLiteral("2|第一节|True|上午课||")});
  EXPECT_EQ(s->ListView1()->item(1, 1)->text(), QStringLiteral("晨读"));
  EXPECT_EQ(s->ListView1()->item(1, 4)->text(), QStringLiteral("7:30"));
  for (int r = 1; r < 7; ++r) EXPECT_EQ(s->ListView1()->item(r, 2)->text(), QStringLiteral("下午课")) << r;

  // Seven rows plus 23 additions reach the limit of 30, and the last one is named 第30节.
  for (int i = 0; i < 23; ++i) s->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
  EXPECT_EQ(s->ListView1()->rowCount(), 30);
  EXPECT_EQ(s->ListView1()->item(29, 1)->text(), QStringLiteral("第30节"));
  // A 31st addition is refused with MaxPeriods and leaves 30 rows.
  s->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
  EXPECT_EQ(s->ListView1()->rowCount(), 30);
  EXPECT_EQ(test::Asked(w.prompt), QStringList{msg::MaxPeriods()});
  // Command4 removes one row.
  s->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
  EXPECT_EQ(s->ListView1()->rowCount(), 29);
}

TEST(SystemSetWindow, KindsButtonAppliesThenOpensTheGridOwnedByTheDialog) {
  Window w;
  SystemSet* s = w.Open();
  s->Combo1()->setEditText(QStringLiteral("1"));
  w.prompt.answers = {Answer::Yes};
  // The kinds button applies the week change at once (WeekNum becomes 1) and opens the kind grid
  // as the dialog's child. The dialog stays open, with its preset state following the single week.
  s->findChild<QPushButton*>(QStringLiteral("Command7"))->click();
  EXPECT_EQ(w.d.WeekNum, 1);
  ASSERT_NE(s->KindForm(), nullptr);
  EXPECT_EQ(s->KindForm()->parentWidget(), s);
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->State().YsWeeks, 1);
}

TEST(SystemSetWindow, LimitsButtonOpensTheTableWithoutApplying) {
  Window w;
  SystemSet* s = w.Open();
  const QStringList before = test::Dump(w.d);
  s->Text3()->setText(QStringLiteral("未写"));
  // The limits button opens the table without applying, so the typed name is not written.
  s->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
  ASSERT_NE(s->LimitsForm(), nullptr);
  EXPECT_EQ(s->LimitsForm()->parentWidget(), s);
  EXPECT_EQ(s->LimitsForm()->windowTitle(), QStringLiteral("课时和连堂设置"));
  EXPECT_EQ(test::Dump(w.d), before);
}

TEST(SystemSetWindow, HeldDuringARun) {
  Window w;
  SystemSet* s = w.Open();
  s->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
  bool dialogEnabled = true, tableEnabled = true;
  // The run routine is called during toolbar button 12. Inside it, the dialog and its table are
  // disabled; after the run, the dialog is enabled again.
  w.win->SetRunRoutine([&](Document&, RunSink&) {
    dialogEnabled = s->isEnabled();
    tableEnabled = s->LimitsForm()->isEnabled();
    return QString();
  });
  w.win->ToolbarButtonClick(12);
  EXPECT_FALSE(dialogEnabled);
  EXPECT_FALSE(tableEnabled);
  EXPECT_TRUE(s->isEnabled());
}

TEST(SetKeShiWindow, EditsShowAtOnceAndABadCellKeepsItOpen) {
  Window w;
  SystemSet* s = w.Open();
  s->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
  SetKeShi* t = s->LimitsForm();
  ASSERT_NE(t, nullptr);
  t->show();
  EXPECT_EQ(t->ListView1()->rowCount(), 40);
  // Label2 shows the document index 1 for table row 0, and the boxes hold that row's values.
  EXPECT_EQ(t->Label2()->text(), QStringLiteral("1"));
  EXPECT_EQ(t->ListView1()->selectedItems().front()->row(), 0);
  EXPECT_EQ(t->Text1(0)->text(), QString::number(w.d.MaxDay[1]));

  t->ListView1()->selectRow(5);
  EXPECT_EQ(t->Label2()->text(), QStringLiteral("6"));
  // A box edit shows in the list at once, one column to the right: box 3 appears in column 4, and
  // it saves as MaxLt.
  t->Text1(3)->setText(QStringLiteral("-1"));
  EXPECT_EQ(t->ListView1()->item(5, 4)->text(), QStringLiteral("-1"));
  t->ListView1()->selectRow(8);
  t->Text1(1)->setText(QStringLiteral("x"));
  t->ListView1()->selectRow(0);
  const QStringList before = test::Dump(w.d);
  t->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  // The bad 'x' on index 9 refuses the save with BadKeShi. The table stays open with index 9
  // selected again, and the document keeps its values.
  EXPECT_EQ(test::Asked(w.prompt), QStringList{msg::BadKeShi()});
  EXPECT_EQ(test::Dump(w.d), before);
  EXPECT_TRUE(t->isVisible());
  EXPECT_EQ(t->Label2()->text(), QStringLiteral("9"));
  EXPECT_EQ(t->ListView1()->selectedItems().front()->row(), 8);

  t->Text1(1)->setText(QStringLiteral("2"));
  t->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  Window::Settle();
  // A good save writes both edits, then closes and deletes the table, so LimitsForm reads null.
  EXPECT_EQ(s->LimitsForm(), nullptr);
  EXPECT_EQ(w.d.MaxLt[6], -1);
  EXPECT_EQ(w.d.MaxAm[9], 2);
}

TEST(SetKeShiWindow, HelpText) {
  Window w;
  // The table is built without a parent; Command4 shows its help.
  SetKeShi t(w.d, nullptr);
  QString shown;
  t.ShowHelp = [&shown](const QString& s) { shown = s; };
  t.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
  EXPECT_EQ(shown, SetKeShiHelp());
  EXPECT_TRUE(shown.contains(QStringLiteral("如果你把\"将所有课型都纳入周课时\"给选中了的话")));
}

}  // namespace
}  // namespace kb
