// The grade grid and view on the small school (grade 一年级, classes 一班 and
// 二班, Monday to Friday, two weeks): mouse events sent to the painted surface
// select, drag and choose; the view's titles, re-read and relays.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "files/doc_dump.h"
#include "fixtures/small_school.h"
#include "mainwin/KbMain.h"
#include "mainwin/mainwin_support.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "platform/twips.h"
#include "views/GridControl.h"
#include "views/LjKB.h"
#include "views/grid_colors.h"

namespace kb {
namespace {

using namespace kb::small;

// Mirrors the four arguments of LjClick, so recorded clicks can be compared as whole vectors
// through the defaulted ==.
struct Clicked {
  int ban, njs;
  bool isBan;
  int zou;
  bool operator==(const Clicked&) const = default;
};

// Answers class-cell requests from the answers queue, front first, and returns an empty CellChoice
// once the queue runs out, which the tests treat as nothing chosen. Every request is recorded in
// asked, and teacher-cell requests always get an empty choice.
class ScriptedPicker final : public CellPicker {
 public:
  std::vector<CellChoice> answers;
  std::vector<std::array<int, 3>> asked;  // (ban, njs, km)
  CellChoice PickClassCell(int ban, int njs, int km) override {
    asked.push_back({ban, njs, km});
    if (answers.empty()) return {};
    CellChoice c = answers.front();
    answers.erase(answers.begin());
    return c;
  }
  CellChoice PickTeacherCell(int, int) override { return {}; }
};

struct Grid {
  // Members are built in declaration order, so this runs test::App() before the grid widget g is
  // constructed, and d exists before g takes it.
  bool app = (test::App(), true);
  Document d;
  test::ScriptedPrompt prompt;
  ScriptedPicker picker;
  LjKBGrid g{d};
  std::vector<Clicked> clicks;
  std::vector<std::pair<int, int>> moves;

  // Grade 一年级 in the given week mode.
  explicit Grid(int dispZou = 1) {
    MakeSmallSchool(d);
    d.Asker = &prompt;
    g.SetCellPicker(&picker);
    g.resize(1000, 500);
    g.State().lj = 0;
    g.State().DispZou = dispZou;
    g.show();
    g.ReWrite();
    // Signals are connected after the first ReWrite, so nothing the setup emits is recorded.
    QObject::connect(&g, &LjKBGrid::LjClick, [this](int b, int n, bool is, int z) { clicks.push_back({b, n, is, z}); });
    QObject::connect(&g, &LjKBGrid::LjMove, [this](int b, int n) { moves.emplace_back(b, n); });
  }
  // The label of period p, weekday day (Monday 1), class ban.
  int Label(int p, int day, int ban) const { return p + ((day - 1) * 2 + ban) * d.DayKs; }
  const GridText& Cell(int i) const { return g.Table().Cell(i); }
  // Cell rectangles are in twips, so the centre plus any offset is converted to widget pixels, the
  // unit mouse events carry.
  QPoint CentrePx(int i, QPoint offset = {}) const {
    const QPoint c = Cell(i).Rect.center() + offset;
    return QPoint(TwipsToPx(c.x()), TwipsToPx(c.y()));
  }
  // sendEvent delivers the event synchronously to Picture1, so its effects are visible when Send
  // returns.
  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint px) {
    QMouseEvent e(type, QPointF(px), g.Picture1()->mapToGlobal(QPointF(px)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(g.Picture1(), &e);
  }
  void Click(int i, Qt::MouseButton b = Qt::LeftButton) {
    Send(QEvent::MouseButtonPress, b, b, CentrePx(i));
    Send(QEvent::MouseButtonRelease, b, Qt::NoButton, CentrePx(i));
  }
  // Press label `from` and release the left button over label `to`.
  void Drag(int from, int to) {
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, CentrePx(from));
    Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, CentrePx(to));
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, CentrePx(to));
  }
  // Reads the subject straight from the document rather than from the grid's captions.
  const QString& Km(int ban, int njs) const { return d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)].Km; }
};

// --- selection ---

TEST(GradeGridClick, SelectsByWeekModeAndReportsTheCell) {
  Grid all(0);
  all.d.SelNjs = 5;
  all.Click(all.Label(1, 2, kB));
  // In all-weeks mode the selection is stored negated as −Cell(1, 2), and the click reports week
  // 0's slot with zou 0; a single-week mode stores that week's own slot.
  EXPECT_EQ(all.d.SelNjs, -Cell(1, 2));
  EXPECT_EQ(all.clicks, (std::vector<Clicked>{{kB, Slot(1, 2, 0), true, 0}}));
  EXPECT_EQ(all.Cell(all.Label(1, 2, kB)).BackColor, kSelectedCell);

  Grid week2(2);
  week2.Click(week2.Label(1, 2, kB));
  EXPECT_EQ(week2.d.SelNjs, Slot(1, 2, 1));
  EXPECT_EQ(week2.clicks, (std::vector<Clicked>{{kB, Slot(1, 2, 1), true, 2}}));
}

TEST(GradeGridClick, EmptyInitialsMarkEveryEmptyCellThenTheClassesExchangeColours) {
  Grid t;
  Put(t.d, kA, Slot(2, 1, 0), QStringLiteral("语文"));
  Put(t.d, kB, Slot(2, 1, 0), QStringLiteral("数学"));
  // With initials shown (button 3), clicking an empty cell colours every cell with the same text
  // and each lesson of the clicked class that may move into it.
  t.g.Command2Click(3);
  t.Click(t.Label(5, 3, kA));
  EXPECT_EQ(t.Cell(t.Label(5, 3, kA)).BackColor, kSelectedCell);
  // Another class's empty cell reads " " as well; its lesson does not.
  EXPECT_EQ(t.Cell(t.Label(0, 4, kB)).BackColor, kSameTextCell);
  EXPECT_EQ(t.Cell(t.Label(2, 1, kB)).BackColor, kSurfaceWhite);
  // The clicked class's lesson may move into the empty cell: code 0.
  EXPECT_EQ(t.Cell(t.Label(2, 1, kA)).BackColor, kAllowedCell);
}

// --- drags ---

TEST(GradeGridDrag, WithinAClassExchangesAsOneUndoStep) {
  Grid t;
  Put(t.d, kA, Slot(2, 1, 0), QStringLiteral("语文"));
  Put(t.d, kA, Slot(5, 3, 0), QStringLiteral("数学"));
  t.g.ReWrite();
  const QStringList before = test::Dump(t.d);
  // Dragging within one class swaps the two lessons as a single history item, so one MovePre(0)
  // restores the dump. It also hides the ghost and emits no click.
  t.Drag(t.Label(2, 1, kA), t.Label(5, 3, kA));
  EXPECT_EQ(t.Km(kA, Slot(2, 1, 0)), QStringLiteral("数学"));
  EXPECT_EQ(t.Km(kA, Slot(5, 3, 0)), QStringLiteral("语文"));
  EXPECT_EQ(t.Cell(t.Label(5, 3, kA)).Caption, QStringLiteral("语文"));
  EXPECT_FALSE(t.g.Table().Ghost().Visible);
  EXPECT_EQ(t.Cell(t.Label(2, 1, kA)).ForeColor, 0u);
  EXPECT_TRUE(t.prompt.asked.empty());
  EXPECT_TRUE(t.clicks.empty());  // released over another cell: no click
  t.d.history().MovePre(0);
  EXPECT_EQ(test::Dump(t.d), before);
}

TEST(GradeGridDrag, AcrossClassesOntoTheSameTextOrInPresetModeNothingChanges) {
  Grid t;
  Put(t.d, kA, Slot(2, 1, 0), QStringLiteral("语文"));
  Put(t.d, kA, Slot(2, 2, 0), QStringLiteral("语文"));
  t.g.ReWrite();
  const QStringList before = test::Dump(t.d);
  // A drop on another class or on a cell with the same text changes nothing and adds no history
  // item.
  t.Drag(t.Label(2, 1, kA), t.Label(5, 1, kB));  // another class
  t.Drag(t.Label(2, 1, kA), t.Label(2, 2, kA));  // the same text
  EXPECT_EQ(test::Dump(t.d), before);
  EXPECT_EQ(t.d.history().Count(), 0);

  // The preset mode never drags; the moves are reported instead.
  t.g.Command2Click(4);
  t.Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, t.CentrePx(t.Label(2, 1, kA)));
  t.Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, t.CentrePx(t.Label(5, 3, kA)));
  EXPECT_FALSE(t.g.Table().Ghost().Visible);
  EXPECT_EQ(t.moves, (std::vector<std::pair<int, int>>{{kA, Slot(2, 1, 0)}}));
  t.Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, t.CentrePx(t.Label(5, 3, kA)));
  EXPECT_EQ(test::Dump(t.d), before);
}

TEST(GradeGridDrag, AMoveWithoutButtonsReportsTheCellUnderThePointer) {
  Grid t(0);
  // With no button held, a move only reports the cell under the pointer, here as week 0's slot
  // because all weeks are shown.
  t.Send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, t.CentrePx(t.Label(3, 4, kB)));
  EXPECT_EQ(t.moves, (std::vector<std::pair<int, int>>{{kB, Slot(3, 4, 0)}}));
}

// --- the right click's choice ---

TEST(GradeGridChoice, RefusalsAskThroughThePromptAndChangeNothing) {
  Grid t;
  // Outside the preset mode, a cell whose effective preset is empty.
  t.d.Ban[kA].UseOwnYs = true;
  t.d.Ban[kA].Kb[Slot(0, 1, 0)].Ys.clear();
  t.g.ReWrite();
  const QStringList before = test::Dump(t.d);
  // Even with a choice queued, both right clicks are refused through the prompt and the dump stays
  // the same.
  t.picker.answers = {{true, kA, 0}};
  t.Click(t.Label(0, 1, kA), Qt::RightButton);
  // In the preset mode, a class without its own presets.
  t.g.Command2Click(4);
  t.picker.answers = {{true, kB, 0}};
  t.Click(t.Label(0, 1, kB), Qt::RightButton);
  ASSERT_EQ(t.prompt.asked.size(), 2u);
  EXPECT_EQ(t.prompt.asked[0].first, QStringLiteral("请在“预设”视图完成这个操作！"));
  EXPECT_EQ(t.prompt.asked[1].first, QStringLiteral("请先在班属性页里勾上“自定义预设课表”。"));
  EXPECT_EQ(t.prompt.asked[1].second, Buttons::OK);
  EXPECT_EQ(test::Dump(t.d), before);
}

TEST(GradeGridChoice, AllWeeksChoiceFillsEveryWeekAndUndoesInOneStep) {
  Grid t(0);
  const QStringList before = test::Dump(t.d);
  t.picker.answers = {{true, kA, 0}};
  t.Click(t.Label(2, 1, kA), Qt::RightButton);
  ASSERT_EQ(t.picker.asked.size(), 1u);
  // An empty cell is offered as km −2; choosing 语文 in all-weeks mode writes it into every week's
  // slot as one undoable step.
  EXPECT_EQ(t.picker.asked[0], (std::array<int, 3>{kA, Slot(2, 1, 0), -2}));  // empty
  EXPECT_EQ(t.Km(kA, Slot(2, 1, 0)), QStringLiteral("语文"));
  EXPECT_EQ(t.Km(kA, Slot(2, 1, 1)), QStringLiteral("语文"));
  EXPECT_EQ(t.Cell(t.Label(2, 1, kA)).Caption, QStringLiteral("语文"));
  t.d.history().MovePre(0);
  EXPECT_EQ(test::Dump(t.d), before);
}

TEST(GradeGridChoice, ClosedPickerOnCellWhoseWeeksDifferChangesAndRecordsNothing) {
  Grid t(0);
  Put(t.d, kA, Slot(2, 1, 0), QStringLiteral("语文"));
  Put(t.d, kA, Slot(2, 1, 1), QStringLiteral("数学"));
  t.g.ReWrite();
  const QStringList before = test::Dump(t.d);
  const int items = t.d.history().Count();
  // With no answers queued the picker returns an empty choice, so the cell whose weeks differ
  // keeps its "..." caption and no history item is added.
  t.Click(t.Label(2, 1, kA), Qt::RightButton);  // the picker answers "not chosen"
  ASSERT_EQ(t.picker.asked.size(), 1u);
  EXPECT_EQ(t.picker.asked[0][2], 0);  // week 0's 语文
  EXPECT_EQ(test::Dump(t.d), before);
  EXPECT_EQ(t.d.history().Count(), items);
  EXPECT_TRUE(t.prompt.asked.empty());
  EXPECT_EQ(t.Cell(t.Label(2, 1, kA)).Caption, QStringLiteral("..."));
}

// --- buttons and paging ---

TEST(GradeGridButtons, ModesScrollAndHooks) {
  Grid t;
  EXPECT_EQ(t.g.HScroll1()->maximum(), 10);
  EXPECT_EQ(t.g.HScroll1()->pageStep(), 5);
  EXPECT_FALSE(t.g.Command1()->isEnabled());
  EXPECT_FALSE(t.g.Command2(5)->isEnabled());
  EXPECT_EQ(t.g.ComZou(2)->text(), QStringLiteral("2周"));
  EXPECT_EQ(t.g.ComZou(0)->text(), QStringLiteral("全部"));

  std::vector<std::array<int, 3>> printed;
  int settings = 0;
  std::vector<int> sheets;
  // SetHooks takes the print, settings and sheet callbacks in that order.
  t.g.SetHooks({[&](int xz, int bj, int lr) { printed.push_back({xz, bj, lr}); }, [&] { ++settings; },
                [&](int lj) { sheets.push_back(lj); }});
  t.g.Command2Click(1);  // teachers
  t.g.Command1()->click();
  t.g.Command2(5)->click();
  EXPECT_EQ(printed, (std::vector<std::array<int, 3>>{{2, 0, 0}}));  // subjects whatever is shown
  // For a grade (lj 0), button 5 calls the sheet hook with the grade instead of the settings hook.
  EXPECT_EQ(sheets, std::vector<int>{0});
  EXPECT_EQ(settings, 0);
  EXPECT_TRUE(GridControl::IsYellow(t.g.Command2(1)));
  EXPECT_FALSE(GridControl::IsYellow(t.g.Command2(0)));

  // Scrolling sets StartL so column 3 becomes the first one shown, and changing the week mode
  // keeps it.
  t.g.HScroll1()->setValue(3);
  EXPECT_EQ(t.g.State().StartL, 3);
  EXPECT_EQ(t.Cell(0).Caption, QString());  // Tuesday 二班, empty
  t.g.ComZouClick(2);
  EXPECT_EQ(t.g.State().StartL, 3);
  EXPECT_EQ(t.g.State().DispZou, 2);

  // For the whole school (lj −1), print reports 9999 as its second value and button 5 calls the
  // settings hook.
  t.g.State().lj = -1;
  t.g.ReWrite();
  t.g.Command1()->click();
  t.g.Command2(5)->click();
  EXPECT_EQ(printed.back(), (std::array<int, 3>{2, 9999, 0}));
  EXPECT_EQ(settings, 1);
}

// --- the view ---

TEST(GradeView, KeysTitlesAndRelays) {
  test::App();
  Document d;
  MakeSmallSchool(d);
  d.SchoolName = QStringLiteral("实验中学");
  LjKB v(d);
  v.resize(1000, 600);
  v.show();
  LjKBGrid& g = *v.LjKBGrid1();
  // An empty key and an unknown grade name both fall back to the whole school, with lj −1.
  for (const QString& key : {QString(), QStringLiteral("Mlj二年级")}) {
    v.czStr = key;
    v.ReWrite();
    EXPECT_EQ(g.LabelLJname()->text(), QStringLiteral("实验中学的总课表"));
    EXPECT_EQ(g.State().lj, -1);
  }
  g.Command2Click(2);
  g.ComZouClick(2);
  g.HScroll1()->setValue(4);
  v.czStr = QStringLiteral("Mlj一年级");
  v.ReWrite();
  EXPECT_EQ(g.LabelLJname()->text(), QStringLiteral("一年级的课表"));
  // Choosing a grade resets the scroll to 0 but keeps the content and week modes chosen earlier.
  EXPECT_EQ(g.State().StartL, 0);
  EXPECT_EQ(g.HScroll1()->value(), 0);
  EXPECT_EQ(g.State().DispLR, 2);
  EXPECT_EQ(g.State().DispZou, 2);

  std::vector<std::pair<int, int>> moves;
  QObject::connect(&v, &ViewControl::SlotMove, [&](int b, int n) { moves.emplace_back(b, n); });
  const int label = 3 + 3 * d.DayKs;  // period 3, Tuesday 二班
  // In week 2 mode the relayed slot is week 2's, Slot(3, 2, 1), and a click moves KBTS1 to the
  // same class and slot.
  g.LabKB_MouseMove(label, 0, 0, 10, 10);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{kB, Slot(3, 2, 1)}}));
  g.LabKB_Click(label);
  EXPECT_EQ(v.KBTS1()->ban(), kB);
  EXPECT_EQ(v.KBTS1()->njs(), Slot(3, 2, 1));
}

TEST(GradeView, InstalledInTheMainWindowGradeNodesAndTheSchoolMenuShowIt) {
  test::ScriptedPrompt prompt;
  Document d;
  auto w = test::TemplateWindow(d, prompt);
  auto* v = new LjKB(d);
  w->InstallView(KbMain::View::LjKB1, v);
  w->show();
  const QString grade = d.Lj[0].Name;
  // A grade node shows the view at Picture1's size, and the all-timetable menu shows the whole
  // school in the same view; the view relays LjMove as SlotMove.
  w->TreeMouseUp(QStringLiteral("Mlj") + grade, Qt::LeftButton, QPoint());
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->size(), w->Picture1()->size());
  EXPECT_EQ(v->LjKBGrid1()->LabelLJname()->text(), grade + QStringLiteral("的课表"));
  EXPECT_GT(v->LjKBGrid1()->Table().Columns(), 0);
  w->Menu_L_AllKB_Click();
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->LjKBGrid1()->LabelLJname()->text(), d.SchoolName + QStringLiteral("的总课表"));
  int moves = 0;
  QObject::connect(v, &ViewControl::SlotMove, [&](int, int) { ++moves; });
  emit v->LjKBGrid1()->LjMove(0, 3);
  EXPECT_EQ(moves, 1);
}

}  // namespace
}  // namespace kb
