// The teacher and group pickers: what they list, how clicks and typing pick,
// and what they hand back.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "editors/Editors.h"
#include "editors/NewNameBox.h"
#include "editors/SelectGroup.h"
#include "editors/SelectTea.h"
#include "editors/picker_fill.h"
#include "editors_support.h"
#include "model/room_teacher_ops.h"
#include "model/subject_group_ops.h"

namespace kb {
namespace {

struct PickerFixture : ::testing::Test {
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
  }
  // Presses and releases `button` on item `i` of a list (ctrl held when asked).
  static void ClickItem(QListWidget& l, int i, Qt::MouseButton b = Qt::LeftButton,
                        Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Press and release go to the viewport at the centre of the item's rectangle, with a global
    // position mapped from it, so the list handles them as a real click.
    const QPointF p = QRectF(l.visualItemRect(l.item(i))).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, l.viewport()->mapToGlobal(p), b, b, mods);
    QCoreApplication::sendEvent(l.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, l.viewport()->mapToGlobal(p), b, Qt::NoButton, mods);
    QCoreApplication::sendEvent(l.viewport(), &release);
  }
  static void ClickBlank(QListWidget& l, Qt::MouseButton b = Qt::LeftButton) {
    // A point near the viewport's bottom-right corner, below the last item of the short lists used
    // here, so the click falls on no item.
    const QPointF p(l.viewport()->width() - 3, l.viewport()->height() - 3);
    QMouseEvent press(QEvent::MouseButtonPress, p, l.viewport()->mapToGlobal(p), b, b, Qt::NoModifier);
    QCoreApplication::sendEvent(l.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, l.viewport()->mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(l.viewport(), &release);
  }
  // Texts of the selected items, in list order rather than the order in which they were picked.
  static QStringList Selected(const QListWidget& l) {
    QStringList s;
    for (int i = 0; i < l.count(); ++i)
      if (l.item(i)->isSelected()) s << l.item(i)->text();
    return s;
  }
  Document d;
  test::ScriptedPrompt prompt;
};

TEST_F(PickerFixture, FillRoutinesListInOrderAndSelectByExactName) {
  // Teacher 2 gets Sex 2 so that its image index, 3, can be told apart from teacher 0's, 1.
  d.Tea[2].Sex = 2;
  // Every teacher is listed in document order; a name is marked only on an exact, case-sensitive
  // match, and a name that matches no teacher adds nothing.
  const auto tea = TeaPickItems(d, QStringLiteral("Corvel|besko|Nobody"));
  ASSERT_EQ(tea.size(), 4u);
  EXPECT_EQ(tea[1].name, QStringLiteral("Besko"));
  EXPECT_FALSE(tea[1].selected) << "case counts";
  EXPECT_TRUE(tea[2].selected);
  EXPECT_EQ(tea[2].image, 3);
  EXPECT_EQ(tea[0].image, 1);
  AddGp(d, QStringLiteral("理科组"), QString(), 0, false);
  // With false only groups that are not subjects are listed, so just the group added above
  // appears; with true every Gp record is listed and the subject at index 0 is selected.
  const auto groups = GroupPickItems(d, QStringLiteral("理科组|语文"), false);
  ASSERT_EQ(groups.size(), 1u) << "subjects are not listed";
  EXPECT_TRUE(groups[0].selected);
  const auto all = GroupPickItems(d, QStringLiteral("语文"), true);
  EXPECT_EQ(all.size(), d.Gp.size());
  EXPECT_TRUE(all[0].selected);
}

// teaGs 0 is the multiple-pick mode, as its hint shows.
TEST_F(PickerFixture, SeveralTeachersComeInListOrderWhateverTheClickOrder) {
  Editors ed(d, nullptr);
  SelectTea& pick = ed.selectTea();
  pick.teaString = QString();
  pick.teaGs = 0;
  pick.show();
  EXPECT_EQ(pick.Hint()->text(), QStringLiteral("按住Ctrl或者Shift键可选择多个。"));
  ASSERT_EQ(pick.ListView1()->count(), 4);
  EXPECT_TRUE(pick.Text1()->text().isEmpty());
  // Items 3, 0 and 2 are clicked in that order, but the text is rebuilt from the selection in list
  // order.
  ClickItem(*pick.ListView1(), 3);
  ClickItem(*pick.ListView1(), 0, Qt::LeftButton, Qt::ControlModifier);
  ClickItem(*pick.ListView1(), 2, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(pick.Text1()->text(), QStringLiteral("Aldren|Corvel|Dumira"));
  pick.resize(pick.width() + 120, pick.height() + 40);
  QApplication::processEvents();
  EXPECT_EQ(Selected(*pick.ListView1()).size(), 3) << "a resize keeps the picks";
  // OK copies the text into teaString.
  pick.Command1_Click();
  EXPECT_EQ(pick.teaString, QStringLiteral("Aldren|Corvel|Dumira"));
}

TEST_F(PickerFixture, SinglePickReturnsTheClickedTeacherAndABlankClickKeepsItOpen) {
  Editors ed(d, nullptr);
  SelectTea& pick = ed.selectTea();
  pick.teaString = QStringLiteral("Besko");
  // teaGs 1 is the single-pick mode; the teacher named in teaString is preselected.
  pick.teaGs = 1;
  pick.show();
  EXPECT_EQ(pick.Hint()->text(), QStringLiteral("输入教师的拼音能快速找到。"));
  EXPECT_EQ(Selected(*pick.ListView1()), QStringList{QStringLiteral("Besko")});
  ClickBlank(*pick.ListView1());
  EXPECT_TRUE(pick.isVisible());
  ClickItem(*pick.ListView1(), 3, Qt::RightButton);
  EXPECT_TRUE(pick.isVisible()) << "only a left click picks";
  ClickItem(*pick.ListView1(), 2);
  EXPECT_FALSE(pick.isVisible());
  EXPECT_EQ(pick.teaString, QStringLiteral("Corvel"));
}

TEST_F(PickerFixture, TypeAheadFollowsThePrefixUntilTheTimerEmptiesIt) {
  AddTea(d, QStringLiteral("张三"), QString());
  AddTea(d, QStringLiteral("赵华"), QString());
  // Four template teachers put 张三 at index 4 and 赵华 at index 5.
  ASSERT_EQ(d.Tea[5].PY, QStringLiteral("zh"));
  Editors ed(d, nullptr);
  SelectTea& pick = ed.selectTea();
  pick.teaString = QString();
  pick.teaGs = 1;
  pick.show();
  pick.ListView1()->setFocus();
  // The key code is fixed; the event's text carries the letter that is typed.
  auto type = [&](const QString& key) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, key);
    QCoreApplication::sendEvent(pick.ListView1(), &e);
  };
  // 张三 is the first teacher listed whose initials begin with "z", so it is chosen before 赵华.
  type(QStringLiteral("z"));
  EXPECT_EQ(Selected(*pick.ListView1()), QStringList{QStringLiteral("张三")});
  // The second letter extends the search to "zh", which only the later teacher matches.
  type(QStringLiteral("h"));
  EXPECT_EQ(Selected(*pick.ListView1()), QStringList{QStringLiteral("赵华")});
  EXPECT_EQ(pick.FindStr(), QStringLiteral("zh"));
  EXPECT_TRUE(pick.Timer1().isActive());
  EXPECT_EQ(pick.Timer1().interval(), 1000);
  EXPECT_TRUE(pick.isVisible()) << "typing picks nothing by itself";
  // The one-second timer is shortened so that its timeout, which clears the search text, comes
  // within the test.
  pick.Timer1().setInterval(1);
  pick.Timer1().start();
  QElapsedTimer t;
  t.start();
  while (pick.Timer1().isActive() && t.elapsed() < 2000) QApplication::processEvents();
  EXPECT_TRUE(pick.FindStr().isEmpty());
  type(QStringLiteral("Z"));
  // After the reset "Z" starts a new search, and because matching is case-sensitive nothing ends
  // up selected.
  EXPECT_TRUE(Selected(*pick.ListView1()).isEmpty()) << "letter case counts";
}

TEST_F(PickerFixture, NewTeacherIsListedAndTheSelectionFallsBackToTheInput) {
  Editors ed(d, nullptr);
  // The runner replaces the modal run of a dialog: a name box is loaded, filled with a new teacher
  // and confirmed, and any other dialog returns 0 at once.
  ed.SetModalRunner([](QDialog& dlg) {
    auto* box = qobject_cast<NewNameBox*>(&dlg);
    if (!box) return 0;
    box->Load();
    box->Text1()->setText(QStringLiteral("王"));
    box->Command1_Click();
    return 1;
  });
  SelectTea& pick = ed.selectTea();
  pick.teaString = QStringLiteral("Aldren");
  pick.teaGs = 0;
  pick.show();
  // Ctrl-clicking item 1 adds it to the picks just before 新增 runs.
  ClickItem(*pick.ListView1(), 1, Qt::LeftButton, Qt::ControlModifier);
  pick.Command3_Click();
  ASSERT_EQ(pick.ListView1()->count(), 5);
  EXPECT_EQ(pick.ListView1()->item(4)->text(), QStringLiteral("王"));
  // After the new teacher is listed, the selection and the text go back to teaString, so the
  // ctrl-click pick is gone.
  EXPECT_EQ(Selected(*pick.ListView1()), QStringList{QStringLiteral("Aldren")});
  EXPECT_EQ(pick.Text1()->text(), QStringLiteral("Aldren"));
}

TEST_F(PickerFixture, CancelKeepsTheInputAndOkReturnsTypedText) {
  Editors ed(d, nullptr);
  SelectTea& pick = ed.selectTea();
  pick.teaString = QStringLiteral("Aldren");
  pick.teaGs = 0;
  pick.show();
  pick.Text1()->setText(QStringLiteral(" Nobody "));
  // Cancel leaves teaString as it was.
  pick.Command2_Click();
  EXPECT_EQ(pick.teaString, QStringLiteral("Aldren"));
  pick.show();
  pick.Text1()->setText(QStringLiteral(" Nobody "));
  pick.Command1_Click();
  // OK returns the typed text trimmed even though it names no teacher.
  EXPECT_EQ(pick.teaString, QStringLiteral("Nobody"));
}

// --- the group picker ---

struct GroupFixture : PickerFixture {
  void SetUp() override {
    PickerFixture::SetUp();
    // Three groups that are not subjects, appended in this order after the template's records.
    AddGp(d, QStringLiteral("理科组"), QString(), 0, false);
    AddGp(d, QStringLiteral("文科组"), QString(), 0, false);
    AddGp(d, QStringLiteral("班主任"), QString(), 0, false);
  }
};

TEST_F(GroupFixture, SeveralGroupsListsNoSubjectAndLeftClicksRebuildTheText) {
  Editors ed(d, nullptr);
  SelectGroup& pick = ed.selectGroup();
  // GpTxt names a group and a subject; only groups are listed, so only the group is selected,
  // though the text first shows GpTxt as given.
  pick.GpTxt = QStringLiteral("文科组|语文");
  pick.show();
  ASSERT_EQ(pick.ListView1()->count(), 3);
  EXPECT_EQ(Selected(*pick.ListView1()), QStringList{QStringLiteral("文科组")});
  EXPECT_EQ(pick.Text1()->text(), QStringLiteral("文科组|语文"));
  ClickItem(*pick.ListView1(), 2, Qt::LeftButton, Qt::ControlModifier);
  // The first left click rebuilds the text from the selection, so the subject, which is not
  // listed, drops out.
  EXPECT_EQ(pick.Text1()->text(), QStringLiteral("文科组|班主任")) << "the subject is dropped";
  pick.Command1_Click();
  EXPECT_EQ(pick.GpTxt, QStringLiteral("文科组|班主任"));
}

TEST_F(GroupFixture, SinglePickOnAnyButtonAndShowGsResetsOnEveryClose) {
  Editors ed(d, nullptr);
  SelectGroup& pick = ed.selectGroup();
  pick.GpTxt = QString();
  // ShowGs 1 lists every Gp record and picks one on a click with any button.
  pick.ShowGs = 1;
  pick.show();
  ASSERT_EQ(pick.ListView1()->count(), static_cast<int>(d.Gp.size()));
  ClickBlank(*pick.ListView1(), Qt::RightButton);
  EXPECT_TRUE(pick.isVisible()) << "nothing under the pointer";
  ClickItem(*pick.ListView1(), 1, Qt::RightButton);
  EXPECT_FALSE(pick.isVisible());
  EXPECT_EQ(pick.GpTxt, d.Gp[1].Name);
  // Closing by a pick sets ShowGs back to 0.
  EXPECT_EQ(pick.ShowGs, 0);
  pick.ShowGs = 1;
  pick.show();
  pick.Command2_Click();
  // Closing by Cancel resets it as well, so the next opening lists the groups only.
  EXPECT_EQ(pick.ShowGs, 0);
  pick.show();  // the teacher sheet's next opening: groups only
  EXPECT_EQ(pick.ListView1()->count(), 3);
  pick.Command2_Click();
}

TEST_F(GroupFixture, RightClickMenuSelectsDeselectsAndCreates) {
  Editors ed(d, nullptr);
  ed.SetModalRunner([](QDialog& dlg) {
    auto* box = qobject_cast<NewNameBox*>(&dlg);
    if (!box) return 0;
    box->Load();
    box->Text1()->setText(QStringLiteral("体育组"));
    box->Command1_Click();
    return 1;
  });
  SelectGroup& pick = ed.selectGroup();
  pick.GpTxt = QStringLiteral("理科组");
  pick.show();
  ClickBlank(*pick.ListView1(), Qt::RightButton);
  // A right click on no item leaves MenuRow at -1, and only 新建 is enabled.
  EXPECT_EQ(pick.MenuRow(), -1);
  EXPECT_FALSE(pick.MenuItem(QStringLiteral("Menu_R_Select"))->isEnabled());
  EXPECT_TRUE(pick.MenuItem(QStringLiteral("Menu_R_New"))->isEnabled());
  EXPECT_FALSE(pick.MenuItem(QStringLiteral("Menu_R_Del"))->isEnabled());
  EXPECT_FALSE(pick.MenuItem(QStringLiteral("Menu_R_Edit"))->isEnabled()) << "no group sheet yet";
  // The popup opened by the right click is closed before the next event is sent.
  pick.Menu_R()->hide();
  ClickItem(*pick.ListView1(), 2, Qt::RightButton);
  // List row 2 gives MenuRow 3.
  EXPECT_EQ(pick.MenuRow(), 3);
  EXPECT_EQ(Selected(*pick.ListView1()), QStringList{QStringLiteral("理科组")}) << "a right click leaves the selection";
  // 选择 adds the menu row's group to the text, keeping the one already picked.
  pick.Menu_R_Select_Click();
  EXPECT_EQ(pick.Text1()->text(), QStringLiteral("理科组|班主任"));
  ClickItem(*pick.ListView1(), 0, Qt::RightButton);
  // 取消 on row 0 drops that row's group from the text.
  pick.Menu_R_Cancel_Click();
  EXPECT_EQ(pick.Text1()->text(), QStringLiteral("班主任"));
  pick.Menu_R()->hide();
  // New runs through the modal runner, adds a fourth group and puts the text back to GpTxt.
  pick.Menu_R_New_Click();
  EXPECT_EQ(pick.ListView1()->count(), 4);
  EXPECT_EQ(pick.Text1()->text(), QStringLiteral("理科组")) << "新建 goes back to the input";
  pick.Command2_Click();
  EXPECT_EQ(pick.GpTxt, QStringLiteral("理科组"));
}

}  // namespace
}  // namespace kb
