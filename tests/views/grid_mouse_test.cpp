// The mouse on the class and teacher grid, on the small school: press
// colouring, drags that exchange and remove, clicks and the selected slot, the
// teacher grid's preview, right-click choices through the picker seam, and the
// lesson cards.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "files/doc_dump.h"
#include "fixtures/case_names.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/small_school.h"
#include "fixtures/template_school.h"
#include "mainwin/mainwin_support.h"
#include "model/lesson_counts.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "views/KBGrid.h"
#include "views/grid_colors.h"

namespace kb {
namespace {

using namespace kb::small;

// Each constant is an index into class A's subject list, used both as a lesson-card index for
// Labkc and as the subject code passed in a CellChoice.
constexpr int kYuwen = 0, kShuxue = 1, kWuli = 3, kHuaxue = 4, kYinyue = 5;  // class A's subjects
// Teacher indices, passed as `tea` to build or show that teacher's grid.
constexpr int kZhang = 0, kLi = 1;                                            // 张老师, 李老师

// Records the arguments of one KBClick signal. The defaulted equality lets a whole vector of
// clicks be checked with one EXPECT_EQ.
struct Clicked {
  int ban, njs;
  bool isBan;
  int zou;
  bool operator==(const Clicked&) const = default;
};

// A picker that answers from a script and keeps what it was asked.
class ScriptedPicker final : public CellPicker {
 public:
  // Consumed front first, one answer per question. Once it is empty, every question gets a
  // value-initialized CellChoice.
  std::vector<CellChoice> answers;
  std::vector<std::array<int, 3>> asked;  // (ban or tea, njs, km or -99)
  // The class grid's question carries the cell's subject code, which tests compare as the third
  // entry of `asked`.
  CellChoice PickClassCell(int ban, int njs, int km) override { return Next({ban, njs, km}); }
  // A teacher cell has no subject code to pass, so -99 fills the third place and keeps every
  // recorded question the same shape.
  CellChoice PickTeacherCell(int tea, int njs) override { return Next({tea, njs, -99}); }

 private:
  // The question is recorded before any answer is taken, so `asked` counts every right click that
  // reached the picker, even after the script has run out.
  CellChoice Next(std::array<int, 3> q) {
    asked.push_back(q);
    if (answers.empty()) return {};
    CellChoice c = answers.front();
    answers.erase(answers.begin());
    return c;
  }
};

// Members are initialized in declaration order. `app` runs first so the application object exists
// before KBGrid is built, and `d` comes before `g` because `g` is built on it.
struct Grid {
  // The comma expression calls test::App() during member initialization and stores true only so
  // that it has a member to run in.
  bool app = (test::App(), true);
  Document d;
  test::ScriptedPrompt prompt;
  ScriptedPicker picker;
  KBGrid g{d};
  std::vector<Clicked> clicks;
  std::vector<std::pair<int, int>> moves;

  // Class A of the small school in week mode 1 (DispZou 1) unless told otherwise.
  explicit Grid(int tea = -1, int ban = kA, int dispZou = 1, void (*makeSchool)(Document&) = MakeSmallSchool) {
    // The school is filled in before anything is shown. The constructor never redraws, so each
    // test calls ReWrite or Show before it reads cell rectangles.
    makeSchool(d);
    d.Asker = &prompt;
    // Without this, right clicks would not reach the scripted answers.
    g.SetCellPicker(&picker);
    g.resize(900, 600);
    // Qt reports a child widget as visible only while all its ancestors are shown. The checks on
    // LabMove()->isVisible() need the grid itself shown.
    g.show();
    g.State().tea = tea;
    g.State().ban = ban;
    g.State().DispZou = dispZou;
    // Both lambdas capture `this`, so a Grid must stay where it was built. Copying or moving it
    // would leave the connections writing into the old object.
    QObject::connect(&g, &KBGrid::KBClick, [this](int b, int n, bool is, int z) { clicks.push_back({b, n, is, z}); });
    QObject::connect(&g, &KBGrid::KBmove, [this](int b, int n) { moves.emplace_back(b, n); });
  }
  // The view is changed and then redrawn through ReWrite, so cell rectangles, visibility and the
  // panel match the new view before the next drag.
  void Show(int tea, int ban, int dispZou) {
    g.State().tea = tea;
    g.State().ban = ban;
    g.State().DispZou = dispZou;
    g.ReWrite();
  }
  const GridCell& Cell(int s) const { return g.LabKB(s); }
  BgrColor Back(int s) const { return g.LabKB(s).BackColoR(); }
  // Press cell `from` at (100, 100) inside it and drag the ghost over the cell
  // (or point) `to`; release.
  void Drag(int from, QPoint toTopLeft) {
    // The press is at (100, 100) inside `from`, and each move is given in that cell's own
    // coordinates. Adding the target's offset from the cell's top-left puts the ghost's top-left
    // on `toTopLeft`. For example, a cell at (1600, 1140) dragged to (2400, 1500) moves to (900,
    // 460).
    const QRect r = Cell(from).Rect;
    // Button 1 is the left button; the right-click tests pass 2. The 0 after it is the shift
    // state.
    g.LabKB_MouseDown(from, 1, 0, 100, 100);
    g.LabKB_MouseMove(from, 1, 0, 100 + float(toTopLeft.x() - r.left()), 100 + float(toTopLeft.y() - r.top()));
    g.LabKB_MouseUp(from, 1, 0, 100 + float(toTopLeft.x() - r.left()), 100 + float(toTopLeft.y() - r.top()));
  }
  // Aiming at the target's top-left makes the ghost cover the target cell exactly.
  void DragTo(int from, int to) { Drag(from, Cell(to).Rect.topLeft()); }
  // Press card i and drop it on cell `to`.
  void DropCard(int i, int to) {
    // Card rectangles are relative to the panel, so the panel's top-left is added to get surface
    // coordinates. The move then subtracts those from the target cell's corner, measured from the
    // press at (10, 10).
    g.Labkc_MouseDown(i, 1, 0, 10, 10);
    const QPoint card = g.Labkc(i).Rect.topLeft() + g.Surface().Picture4.topLeft();
    const QPoint target = Cell(to).Rect.topLeft();
    g.Labkc_MouseMove(i, 1, 0, 10 + float(target.x() - card.x()), 10 + float(target.y() - card.y()));
    g.Labkc_MouseUp(i, 1, 0, 10 + float(target.x() - card.x()), 10 + float(target.y() - card.y()));
  }
  // Reads the lesson text stored for that class and slot, with no redraw.
  const QString& Km(int ban, int njs) const { return d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)].Km; }
  // A mouse event on the surface at a point in twips.
  void Send(QEvent::Type type, QPoint twips, Qt::MouseButton b, Qt::MouseButtons held) {
    // Test points are in twips and the widget works in pixels at 15 twips per pixel. QPointF keeps
    // the fraction, so 1600 twips becomes about 106.67 px, not 106.
    const QPointF px(twips.x() / 15.0, twips.y() / 15.0);
    QMouseEvent e(type, px, g.Picture1()->mapToGlobal(px), b, held, Qt::NoModifier);
    // sendEvent delivers synchronously, so the grid has handled the event before the next line
    // runs.
    QApplication::sendEvent(g.Picture1(), &e);
  }
  // The subjects of every slot of a class.
  QStringList Kms(int ban) const {
    // Lists one subject per slot in slot order. Comparing two such lists catches a change in any
    // slot of the class, shown or not.
    QStringList out;
    for (const BanSlot& c : d.Ban[static_cast<size_t>(ban)].Kb) out << c.Km;
    return out;
  }
};

// What changed since `before` is one undo step: undo gives `before` back, and
// redo what the change left.
void ExpectOneUndoStep(Document& d, const QStringList& before) {
  // The dump after the change is taken first, so that redo can be compared with it. If the change
  // had been recorded as two history steps, the single MovePre would not bring back `before`.
  const QStringList after = test::Dump(d);
  d.history().MovePre(0);
  EXPECT_EQ(test::Dump(d), before);
  d.history().MoveNext(0);
  EXPECT_EQ(test::Dump(d), after);
}

// --- press colouring ---

struct PressCase {
  const char* name;
  // The cell whose background the case checks after the press on Mon p1 of week 0.
  int slot;
  BgrColor back;
};

// Class A: 语文 Mon p1 (pressed) and Wed p1, 数学 Tue p1 whose teacher teaches
// class B on Mon p1 (the exchange displaces it: 30), a fixed 音乐 preset on Fri
// p0 (refused), free Thu p2 (allowed).
const PressCase kPress[] = {
    {"selected", Slot(1, 1, 0), kSelectedCell},
    {"same text", Slot(1, 3, 0), kSameTextCell},
    {"code 0 free cell", Slot(2, 4, 0), kAllowedCell},
    {"code 30 teacher busy elsewhere", Slot(1, 2, 0), kDisplacingCell},
    {"refused fixed preset", Slot(0, 5, 0), kSurfaceWhite},
    {"hidden week tested too", Slot(2, 4, 1), kAllowedCell},
};

class PressColours : public ::testing::TestWithParam<PressCase> {};

// Each case uses the same setup and press and checks one cell's colour. The press must also make
// Mon p1 the selected slot and class A the selected class.
TEST_P(PressColours, OneWeekMode) {
  Grid t;
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  Put(t.d, kA, Slot(1, 3, 0), QStringLiteral("语文"));
  Put(t.d, kA, Slot(1, 2, 0), QStringLiteral("数学"));
  Put(t.d, kB, Slot(1, 1, 0), QStringLiteral("数学"));
  // This preset is written in the document's YsKb table, not as class A's own preset.
  t.d.YsKb[Slot(0, 5, 0)] = QStringLiteral("音乐");
  t.g.ReWrite();
  t.g.LabKB_MouseDown(Slot(1, 1, 0), 1, 0, 10, 10);
  EXPECT_EQ(t.Back(GetParam().slot), GetParam().back);
  EXPECT_EQ(t.d.SelNjs, Slot(1, 1, 0));
  EXPECT_EQ(t.g.State().SelBan, kA);
}

// NameFrom turns each case's `name` into the test's name.
INSTANTIATE_TEST_SUITE_P(Grid, PressColours, ::testing::ValuesIn(kPress), test::NameFrom<&PressCase::name>{});

TEST(GridPress, AllWeeksTestsWeekZeroLabelsAndDotsNeverMatch) {
  // DispZou 0 is the all-weeks mode. Cells whose weeks hold different lessons show "..." instead
  // of a subject.
  Grid t(-1, kA, 0);
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  Put(t.d, kA, Slot(1, 1, 1), QStringLiteral("数学"));
  Put(t.d, kA, Slot(2, 2, 0), QStringLiteral("数学"));
  Put(t.d, kA, Slot(2, 2, 1), QStringLiteral("英语"));
  t.g.ReWrite();
  ASSERT_EQ(t.Cell(Slot(1, 1, 0)).Caption(), QStringLiteral("..."));
  ASSERT_EQ(t.Cell(Slot(2, 2, 0)).Caption(), QStringLiteral("..."));
  t.g.LabKB_MouseDown(Slot(1, 1, 0), 1, 0, 10, 10);
  EXPECT_EQ(t.Back(Slot(1, 1, 0)), kSelectedCell);
  // Both cells show "...", yet equal dot captions are not taken as the same text.
  EXPECT_NE(t.Back(Slot(2, 2, 0)), kSameTextCell);
  EXPECT_EQ(t.Back(Slot(3, 4, 0)), kAllowedCell);
  EXPECT_EQ(t.Back(Slot(3, 4, 1)), kSurfaceWhite);  // week 1 is not tested
}

// --- drags and clicks ---

TEST(GridDrag, ClickAndTheSmallestMoveOnTheOwnCell) {
  // Press and release without a move is a plain click. No ghost appears and only a KBClick is
  // sent.
  Grid t;
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  t.g.ReWrite();
  const int s = Slot(1, 1, 0);
  t.g.LabKB_MouseDown(s, 1, 0, 10, 10);
  t.g.LabKB_MouseUp(s, 1, 0, 10, 10);
  EXPECT_FALSE(t.g.LabMove()->isVisible());
  t.g.LabKB_MouseDown(s, 1, 0, 10, 10);
  t.g.LabKB_MouseMove(s, 1, 0, 11, 10);
  // A move of one unit already shows the ghost, placed by the same offset from the cell's corner.
  EXPECT_TRUE(t.g.LabMove()->isVisible());  // no threshold
  EXPECT_EQ(t.g.LabMoveRect().topLeft(), t.Cell(s).Rect.topLeft() + QPoint(1, 0));
  EXPECT_EQ(t.g.LabMove()->Caption(), QStringLiteral("语文"));
  t.g.LabKB_MouseUp(s, 1, 0, 11, 10);
  EXPECT_FALSE(t.g.LabMove()->isVisible());
  // Dropping on its own cell leaves the lesson, asks nothing and records no history step.
  EXPECT_EQ(t.Km(kA, s), QStringLiteral("语文"));
  EXPECT_TRUE(t.prompt.asked.empty());
  EXPECT_EQ(t.d.history().Count(), 0);
  // Each release sends a KBClick, so the two presses give two equal entries. The last field is the
  // DispZou the grid was shown with.
  EXPECT_EQ(t.clicks, (std::vector<Clicked>{{kA, s, true, 1}, {kA, s, true, 1}}));
}

TEST(GridDrag, DropOnAnotherCellExchangesAndOneUndoRestoresBoth) {
  Grid t;
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  Put(t.d, kA, Slot(2, 3, 0), QStringLiteral("英语"));
  t.g.ReWrite();
  const QStringList before = test::Dump(t.d);
  // Nothing conflicts here, so no prompt answer is scripted and the drop exchanges without asking.
  t.DragTo(Slot(1, 1, 0), Slot(2, 3, 0));
  EXPECT_EQ(t.Km(kA, Slot(1, 1, 0)), QStringLiteral("英语"));
  EXPECT_EQ(t.Km(kA, Slot(2, 3, 0)), QStringLiteral("语文"));
  EXPECT_EQ(t.Cell(Slot(2, 3, 0)).Caption(), QStringLiteral("语文"));
  EXPECT_EQ(t.Back(Slot(2, 3, 0)), kSelectedCell);  // the colouring follows the lesson
  ASSERT_EQ(t.clicks.size(), 1u);
  EXPECT_EQ(t.clicks[0].njs, Slot(2, 3, 0));  // the cell after the exchange
  // One undo step reverts both cells of the exchange together.
  t.d.history().MovePre(0);
  EXPECT_EQ(test::Dump(t.d), before);
}

TEST(GridDrag, RefusedExchangeAsksNoKeepsYesExchanges) {
  for (Answer a : {Answer::No, Answer::Yes}) {
    // Each answer gets a fresh Grid, so the No run leaves nothing behind for the Yes run.
    Grid t;
    Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
    Put(t.d, kA, Slot(1, 2, 0), QStringLiteral("数学"));
    Put(t.d, kB, Slot(1, 1, 0), QStringLiteral("数学"));  // 李老师 busy on Monday
    t.g.ReWrite();
    // Only one answer is scripted, and the asked count checks that only one question came.
    t.prompt.answers = {a};
    const QStringList before = test::Dump(t.d);
    t.DragTo(Slot(1, 1, 0), Slot(1, 2, 0));
    ASSERT_EQ(t.prompt.asked.size(), 1u);
    EXPECT_EQ(t.prompt.asked[0].first, QStringLiteral("这两节课交换会改变其它的课，是否继续？"));
    EXPECT_EQ(t.Km(kA, Slot(1, 1, 0)), a == Answer::Yes ? QStringLiteral("数学") : QStringLiteral("语文"));
    // After No, the check above has already shown that nothing moved.
    if (a != Answer::Yes) continue;
    // Class B's 数学 gave way; one undo brings it back, one redo takes it again.
    EXPECT_TRUE(t.Km(kB, Slot(1, 1, 0)).isEmpty());
    ExpectOneUndoStep(t.d, before);
  }
}

TEST(GridDrag, AllWeeksExchangesEveryWeek) {
  Grid t(-1, kA, 0);
  for (int w = 0; w < kWeeks; ++w) {
    Put(t.d, kA, Slot(1, 1, w), QStringLiteral("语文"));
    Put(t.d, kA, Slot(2, 3, w), QStringLiteral("英语"));
  }
  t.g.ReWrite();
  // An OK is scripted for any box the exchange may show. The test checks only the result in every
  // week.
  t.prompt.answers = {Answer::OK};
  // The drag uses the week-0 labels, yet every week's pair is exchanged.
  t.DragTo(Slot(1, 1, 0), Slot(2, 3, 0));
  for (int w = 0; w < kWeeks; ++w) {
    EXPECT_EQ(t.Km(kA, Slot(1, 1, w)), QStringLiteral("英语")) << w;
    EXPECT_EQ(t.Km(kA, Slot(2, 3, w)), QStringLiteral("语文")) << w;
  }
}

TEST(GridDrag, PastThePanelsLeftRemovesEvenFarBelow) {
  Grid t;
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  t.g.ReWrite();
  const QStringList before = test::Dump(t.d);
  const QRect panel = t.g.Surface().Picture4;
  // The drop point is 10 twips inside the panel's left edge and 5000 below its bottom. The lesson
  // is still removed, so only the horizontal position decides removal.
  t.Drag(Slot(1, 1, 0), QPoint(panel.left() + 10, panel.bottom() + 5000));
  EXPECT_TRUE(t.Km(kA, Slot(1, 1, 0)).isEmpty());
  // Removal asks no question.
  EXPECT_TRUE(t.prompt.asked.empty());
  t.d.history().MovePre(0);
  EXPECT_EQ(test::Dump(t.d), before);
}

TEST(GridDrag, NoPanelInTheTeacherGridOrExpandedMode) {
  // Mode 0 is class A's expanded grid (DispZou -1) and mode 1 is the teacher grid. Neither shows
  // the card panel.
  for (int mode : {0, 1}) {
    Grid t;
    Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
    // Show redraws, so the lesson Put just before it is already on the grid.
    if (mode == 0) t.Show(-1, kA, -1);
    else t.Show(kZhang, -1, 1);
    // The panel's rectangle is still computed while hidden, so this point is where removal would
    // happen if the panel were shown.
    const QPoint right(t.g.Surface().Picture4.left() + 10, 2000);
    t.Drag(Slot(1, 1, 0), right);
    EXPECT_EQ(t.Km(kA, Slot(1, 1, 0)), QStringLiteral("语文")) << mode;
    EXPECT_EQ(t.d.history().Count(), 0) << mode;
  }
}

TEST(GridDrag, OutsideEveryCellChangesNothing) {
  Grid t;
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  t.g.ReWrite();
  const QStringList before = test::Dump(t.d);
  // (0, 0) is above and left of every cell.
  t.Drag(Slot(1, 1, 0), QPoint(0, 0));
  EXPECT_EQ(test::Dump(t.d), before);
  // Nothing changed, yet the release still reports one click.
  EXPECT_EQ(t.clicks.size(), 1u);
}

TEST(GridDrag, FromAFreeTeacherCellExchangesAndAsksNothing) {
  Grid t(kZhang, -1, 1);
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  t.g.ReWrite();
  const QStringList before = test::Dump(t.d);
  const int free = Slot(2, 2, 0);
  // KbBan of -1 means the teacher has no class at this slot. The grid fills KbBan during ReWrite.
  ASSERT_EQ(t.g.State().KbBan[free], -1);
  // The free cell has no lesson to carry. No ghost appears and the drop changes nothing.
  t.DragTo(free, Slot(1, 1, 0));
  EXPECT_EQ(test::Dump(t.d), before);
  EXPECT_TRUE(t.prompt.asked.empty());
  EXPECT_FALSE(t.g.LabMove()->isVisible());
  // The click names no class (-1) and is not a class cell (false), with week mode 1.
  EXPECT_EQ(t.clicks, (std::vector<Clicked>{{-1, free, false, 1}}));
}

TEST(GridClick, SelectedSlotByWeekMode) {
  Grid t;
  const int s = Slot(2, 1, 1);
  // Each tuple is (DispZou, pressed label, expected SelNjs). The same Grid is reused, so each case
  // starts from the selection the last one left.
  for (auto [zou, label, want] : {std::tuple{1, Slot(2, 1, 0), Slot(2, 1, 0)}, std::tuple{-1, s, s},
                                  std::tuple{0, Slot(2, 1, 0), -15}, std::tuple{0, 0, 0}}) {
    t.Show(-1, kA, zou);
    t.g.LabKB_MouseDown(label, 1, 0, 1, 1);
    t.g.LabKB_MouseUp(label, 1, 0, 1, 1);
    EXPECT_EQ(t.d.SelNjs, want) << zou << " " << label;
  }
}

TEST(GridHover, TeacherPreviewAndReport) {
  // Built on 张老师's grid in week mode 1.
  Grid t(kZhang, -1, 1);
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  Put(t.d, kA, Slot(3, 2, 0), QStringLiteral("数学"));
  t.g.ReWrite();
  // Clicking the teacher's own lesson makes its class, A, the selected class that the preview
  // below uses.
  t.g.LabKB_MouseDown(Slot(1, 1, 0), 1, 0, 1, 1);
  t.g.LabKB_MouseUp(Slot(1, 1, 0), 1, 0, 1, 1);
  EXPECT_EQ(t.g.State().SelBan, kA);
  t.moves.clear();
  // A move with button 0 is a hover.
  t.g.LabKB_MouseMove(Slot(3, 2, 0), 0, 0, 5, 5);  // free for 张老师, 数学 in class A
  EXPECT_EQ(t.Cell(Slot(3, 2, 0)).Caption(), QStringLiteral("一.一 数"));
  EXPECT_EQ(t.Cell(Slot(3, 2, 0)).ForeColor(), kPreviewText);
  t.g.LabKB_MouseMove(Slot(1, 1, 0), 0, 0, 5, 5);  // a lesson of the teacher's own
  // Each hover sends KBmove with the class and slot under the pointer, the free cell and the own
  // lesson alike.
  EXPECT_EQ(t.moves, (std::vector<std::pair<int, int>>{{kA, Slot(3, 2, 0)}, {kA, Slot(1, 1, 0)}}));
  // This press clears the preview caption written by the hover.
  t.g.LabKB_MouseDown(Slot(4, 4, 0), 1, 0, 1, 1);  // a free cell: nothing to exchange with
  EXPECT_EQ(t.Cell(Slot(3, 2, 0)).Caption(), QString());  // gone at the next press
  // The preset mode reports nothing.
  t.g.Command2Click(4);
  t.moves.clear();
  t.g.LabKB_MouseMove(Slot(1, 1, 0), 0, 0, 5, 5);
  // In the preset mode, hovering sends no KBmove.
  EXPECT_TRUE(t.moves.empty());
}

// --- right click ---

struct PickCase {
  const char* name;
  // When this is 0 or more the grid is that teacher's, built with no class.
  int tea;        // -1: class A's grid
  // 4 is the preset mode and 0 the normal view.
  int dispLR;
  bool ownYs;     // class A uses its own presets
  // Answers the single question; its class and code fields decide what is placed or cleared.
  CellChoice choice;
  int slot;
  // `km` is expected in Kb[slot].Km and `ys` in Kb[slot].Ys. `ys` is checked only in a class grid.
  QString km, ys;  // class A's cell afterwards
  // Every prompt text shown, in order. An empty list means no box was shown.
  QStringList messages;
};

// The text shown when the preset mode is used on a class without own presets.
const QString kNoPresetSet =
    QStringLiteral("你不可以设置这个班的预设课表！如果要设置，请勾上“自定义预设课表”，\n否则，请在系统设置里修改系统默认的预设课表。");

// The slots Mon p1 and Sat p1 are tested for both the lesson and the preset outcome; Tue p2 is the
// free cell.
const PickCase kPicks[] = {
    {"subject into an auto cell", -1, 0, false, {true, kA, kShuxue}, Slot(2, 2, 0), "数学", "自动", {}},
    {"clear a lesson", -1, 0, false, {true, kA, -2}, Slot(1, 1, 0), "", "自动", {}},
    {"no preset outside the preset view", -1, 0, false, {true, kA, kShuxue}, Slot(1, 6, 0), "", "",
     {"请在“预设”视图完成这个操作！"}},
    {"preset mode own presets writes the preset", -1, 4, true, {true, kA, kWuli}, Slot(1, 6, 0), "物理", "物理", {}},
    {"preset mode without own presets places a lesson", -1, 4, false, {true, kA, kShuxue}, Slot(2, 2, 0), "数学",
     "自动", {kNoPresetSet}},
    {"preset mode without own presets no preset nothing", -1, 4, false, {true, kA, kShuxue}, Slot(1, 6, 0), "", "",
     {kNoPresetSet}},
    {"teacher pair places in its class", kLi, 0, false, {true, kA, kShuxue}, Slot(2, 2, 0), "数学", "自动", {}},
    {"teacher clear leaves class -1", kZhang, 0, false, {true, -1, -1}, Slot(1, 1, 0), "语文", "自动", {}},
};

class RightClick : public ::testing::TestWithParam<PickCase> {};

// Button 2 released on a cell asks the picker once. The case's answer then decides class A's cell
// and any prompt.
TEST_P(RightClick, ScriptedChoice) {
  const PickCase& c = GetParam();
  // A teacher case shows that teacher's grid with no class; otherwise class A's grid is shown.
  Grid t(c.tea, c.tea >= 0 ? -1 : kA, 1);
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  t.d.Ban[kA].UseOwnYs = c.ownYs;
  t.g.State().DispLR = c.dispLR;
  // Both UseOwnYs and DispLR are set before this redraw, so the grid is already in the case's mode
  // when it is clicked.
  t.g.ReWrite();
  t.picker.answers = {c.choice};
  t.g.LabKB_MouseUp(c.slot, 2, 0, 5, 5);
  ASSERT_EQ(t.picker.asked.size(), 1u);
  EXPECT_EQ(t.Km(kA, c.slot), c.km);
  if (c.tea < 0) {
    EXPECT_EQ(t.d.Ban[kA].Kb[static_cast<size_t>(c.slot)].Ys, c.ys);
  }
  QStringList shown;
  // The prompt keeps (text, buttons) pairs. Only the texts are compared.
  for (const auto& [text, buttons] : t.prompt.asked) shown << text;
  EXPECT_EQ(shown, c.messages);
}

INSTANTIATE_TEST_SUITE_P(Grid, RightClick, ::testing::ValuesIn(kPicks), test::NameFrom<&PickCase::name>{});

TEST(RightClick, DisplacingChoiceInThePresetModeIsOneUndoStep) {
  Grid t;
  Put(t.d, kB, Slot(1, 1, 0), QStringLiteral("语文"));  // 张老师 teaches class B then
  t.d.Ban[kA].UseOwnYs = true;
  t.d.Ban[kA].Kb[Slot(1, 1, 0)].Ys = QString();  // no lesson here
  // The grid is in the preset mode before the dump is taken, so `before` holds the state the undo
  // must restore.
  t.g.Command2Click(4);
  const QStringList before = test::Dump(t.d);
  t.picker.answers = {{true, kA, kYuwen}};
  t.g.LabKB_MouseUp(Slot(1, 1, 0), 2, 0, 5, 5);
  EXPECT_EQ(t.d.Ban[kA].Kb[Slot(1, 1, 0)].Ys, QStringLiteral("语文"));
  // Class B's lesson of the same teacher was displaced; it is the same undo step as the preset
  // write.
  EXPECT_TRUE(t.Km(kB, Slot(1, 1, 0)).isEmpty());
  ExpectOneUndoStep(t.d, before);
}

TEST(RightClick, CancelChangesAndRecordsNothing) {
  Grid t;
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  t.d.Ban[kA].UseOwnYs = true;
  // A fixed preset of class A's own, different from the lesson in Mon p1.
  t.d.Ban[kA].Kb[Slot(2, 2, 0)].Ys = QStringLiteral("物理");  // an own fixed preset
  t.g.ReWrite();
  t.d.history().SetDqPoint(0);
  // The step count is read after SetDqPoint(0), and the cancels must not change it.
  const int steps = t.d.history().Count();
  const QStringList before = test::Dump(t.d);
  // A lesson, an own preset (also in the preset mode), and the merged cell of class B.
  for (int mode : {0, 4}) {
    t.g.Command2Click(mode);
    for (int s : {Slot(1, 1, 0), Slot(2, 2, 0)}) t.g.LabKB_MouseUp(s, 2, 0, 5, 5);
  }
  t.Show(-1, kB, 1);
  // Two modes times two slots plus this merged cell of class B give the five questions counted
  // below.
  t.g.LabKB_MouseUp(Slot(kMergedPeriod, kMergedDay, 0), 2, 0, 5, 5);
  EXPECT_EQ(t.picker.asked.size(), 5u);
  // The preset mode asks with the code of the cell's lesson, else of its preset:
  // 物理 is no lesson there, so -3, which a cancel must not apply.
  EXPECT_EQ(t.picker.asked[3], (std::array<int, 3>{kA, Slot(2, 2, 0), -3}));
  EXPECT_EQ(test::Dump(t.d), before);
  EXPECT_EQ(t.d.history().Count(), steps);
  EXPECT_TRUE(t.prompt.asked.empty());
}

// --- cards ---

TEST(GridCards, AllowedDropPlacesSelectsAndUndoes) {
  // Class A is shown with no lessons placed, so every card's subject has lessons left to place.
  Grid t;
  t.g.ReWrite();
  const QStringList before = test::Dump(t.d);
  t.g.Labkc_MouseDown(kHuaxue, 1, 0, 10, 10);
  // A press on a card highlights it and colours the cells where the subject may go.
  EXPECT_EQ(t.g.Labkc(kHuaxue).BackColoR(), kSelectedCell);
  EXPECT_EQ(t.Back(Slot(2, 3, 0)), kAllowedCell);
  t.g.Labkc_MouseUp(kHuaxue, 1, 0, 10, 10);  // a click: the highlight stays
  EXPECT_EQ(t.g.Labkc(kHuaxue).BackColoR(), kSelectedCell);
  t.DropCard(kHuaxue, Slot(2, 3, 0));
  EXPECT_EQ(t.Km(kA, Slot(2, 3, 0)), QStringLiteral("化学"));
  // A one-week drop makes the target the selected slot.
  EXPECT_EQ(t.d.SelNjs, Slot(2, 3, 0));
  EXPECT_FALSE(t.g.CommandL()->isVisible());
  // After the drop the card's highlight is cleared, unlike after the plain click above.
  EXPECT_EQ(t.g.Labkc(kHuaxue).BackColoR(), kSurfaceWhite);
  t.d.history().MovePre(0);
  EXPECT_EQ(test::Dump(t.d), before);
}

TEST(GridCards, DisplacingDropIsRefusedWithItsReason) {
  Grid t;
  Put(t.d, kB, Slot(1, 1, 0), QStringLiteral("语文"));  // 张老师 teaches class B then
  t.g.ReWrite();
  t.g.Labkc_MouseDown(kYuwen, 1, 0, 10, 10);
  EXPECT_EQ(t.Back(Slot(1, 1, 0)), kDisplacingCell);
  t.DropCard(kYuwen, Slot(1, 1, 0));
  EXPECT_TRUE(t.Km(kA, Slot(1, 1, 0)).isEmpty());
  ASSERT_EQ(t.prompt.asked.size(), 1u);
  EXPECT_TRUE(t.prompt.asked[0].first.startsWith(QStringLiteral("排课失败，原因是：")));
  // The reason is not empty: something follows the prefix.
  EXPECT_GT(t.prompt.asked[0].first.size(), QStringLiteral("排课失败，原因是：").size());
}

TEST(GridCards, AllWeeksRefusalNamesTheFirstRefusingWeek) {
  Grid t(-1, kA, 0);
  // Only week 0 of class B is filled, so the teacher is busy only in week 0.
  Put(t.d, kB, Slot(1, 1, 0), QStringLiteral("语文"));  // week 0 refuses, week 1 allows
  t.g.ReWrite();
  t.DropCard(kYuwen, Slot(1, 1, 0));
  ASSERT_EQ(t.prompt.asked.size(), 1u);
  EXPECT_NE(t.prompt.asked[0].first, QStringLiteral("排课失败，原因是：可以排课。"));
  // One refusing week stops the whole drop, so week 1, which would allow it, stays empty.
  EXPECT_TRUE(t.Km(kA, Slot(1, 1, 1)).isEmpty());
  t.prompt.asked.clear();
  // Both weeks allow: placed in both, SelNjs untouched.
  t.d.SelNjs = 7;
  t.DropCard(kYuwen, Slot(2, 3, 0));
  EXPECT_TRUE(t.prompt.asked.empty());
  EXPECT_EQ(t.Km(kA, Slot(2, 3, 0)), QStringLiteral("语文"));
  EXPECT_EQ(t.Km(kA, Slot(2, 3, 1)), QStringLiteral("语文"));
  EXPECT_EQ(t.d.SelNjs, 7);
}

// The template school's 音乐 has 5 lessons in its two-week cycle: two drops in
// the all-weeks mode place four, and a third would take each week's last one.
TEST(GridCards, AllWeeksDropsStopAtTheSubjectsCount) {
  Grid t(-1, 0, 0, fixtures::MakeTemplateSchool);
  constexpr int kMusic = 2;
  // This local kWeeks shadows the small school's constant for the rest of the test.
  const int kWeeks = t.d.WeekNum;
  ASSERT_EQ(kWeeks, 2);
  // Weeks are the innermost index, so this gives the week-0 slot. For example, cell(1, 3) = (1 * 7
  // + 3) * 2 = 20.
  auto cell = [&](int period, int day) { return (period * 7 + day) * kWeeks; };
  auto music = [&] { return GetKmCount(t.d, 0, kMusic, 0); };
  auto anyAllowed = [&] {
    // Stepping by kWeeks visits only week-0 slots, the ones the all-weeks mode colours.
    for (int c = 0; c <= MaxNjs(t.d); c += kWeeks)
      if (t.Back(c) == kAllowedCell || t.Back(c) == kDisplacingCell) return true;
    return false;
  };
  t.g.ReWrite();
  // Each all-weeks drop places one lesson in each of the two weeks, 2 × 2 = 4 in all.
  for (int day : {1, 2}) {
    t.g.Labkc_MouseDown(kMusic, 1, 0, 10, 10);
    EXPECT_EQ(t.Back(cell(1, day)), kAllowedCell);
    t.DropCard(kMusic, cell(1, day));
  }
  EXPECT_TRUE(t.prompt.asked.empty());
  EXPECT_EQ(music(), 4);

  t.g.Labkc_MouseDown(kMusic, 1, 0, 10, 10);
  // With 4 of 5 placed, no cell is coloured as allowed or displacing after the press.
  EXPECT_FALSE(anyAllowed());
  t.DropCard(kMusic, cell(1, 3));
  ASSERT_EQ(t.prompt.asked.size(), 1u);
  EXPECT_EQ(t.prompt.asked[0].first,
            QStringLiteral("排课失败，原因是：预设5节，已经排了4节，每周都排还要2节，不能再排这种课了。"));
  EXPECT_EQ(music(), 4);
  // One week at a time, the last lesson still goes in.
  t.Show(-1, 0, 1);
  t.DropCard(kMusic, cell(1, 3));
  EXPECT_EQ(music(), 5);
  EXPECT_EQ(AuditConsistency(t.d), QStringList());
}

TEST(GridCards, RightPressNeverDragsAndPanelRightClickIsTheSettingsButton) {
  Grid t;
  // Counts calls of the Settings hook. The hook also checks that it gets 0 and class A's index.
  int sheets = 0;
  GridHooks hooks;
  hooks.Settings = [&](int xz, int index) {
    EXPECT_EQ(xz, 0);
    EXPECT_EQ(index, kA);
    ++sheets;
  };
  t.g.SetHooks(hooks);
  t.g.ReWrite();
  // A right press highlights the card, but the following move does not start a drag.
  t.g.Labkc_MouseDown(kYuwen, 2, 0, 10, 10);
  EXPECT_EQ(t.g.Labkc(kYuwen).BackColoR(), kSelectedCell);
  t.g.Labkc_MouseMove(kYuwen, 2, 0, 500, 500);
  EXPECT_FALSE(t.g.CommandL()->isVisible());
  // A right release on the panel calls the Settings hook for the shown class.
  t.g.Picture4_MouseUp(2, 0, 3000, 3000);
  EXPECT_EQ(sheets, 1);

  // Through the surface: a right click on the panel beside the cards.
  const QRect panel = t.g.Surface().Picture4;
  // Integer division drops the remainder, e.g. 10465 / 15 = 697. The point stays inside the
  // 4815-twip-wide panel, at the right of its count labels.
  const QPoint px((panel.left() + 4805) / 15, (panel.top() + 1000) / 15);  // right of the count labels
  for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(px), t.g.Picture1()->mapToGlobal(QPointF(px)), Qt::RightButton,
                  type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(t.g.Picture1(), &e);
  }
  EXPECT_EQ(sheets, 2);
}

TEST(GridMouse, SurfaceEventsReachTheCellUnderThePressUntilRelease) {
  Grid t;
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  Put(t.d, kA, Slot(2, 3, 0), QStringLiteral("英语"));
  t.g.ReWrite();
  const QPoint from = t.Cell(Slot(1, 1, 0)).Rect.center();
  const QPoint to = t.Cell(Slot(2, 3, 0)).Rect.center();
  // Every event goes to Picture1 in twips. The press decides which cell receives the move and the
  // release.
  t.Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  t.Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  t.Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(t.Km(kA, Slot(2, 3, 0)), QStringLiteral("语文"));
  // With no button held the move is a hover, reported as KBmove for the cell under the pointer.
  t.Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);  // hover without a press
  EXPECT_EQ(t.moves.back(), (std::pair<int, int>{kA, Slot(1, 1, 0)}));
}

TEST(GridMouse, APressOutsideEveryCellDragsNothingOverTheCells) {
  Grid t;
  Put(t.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  t.g.ReWrite();
  // Pressed on the weekday head row, moved onto a lesson, released there.
  const QPoint head = t.g.Surface().LabXQ[0].Rect.center();
  const QPoint cell = t.Cell(Slot(1, 1, 0)).Rect.center();
  const BgrColor fore = t.Cell(Slot(1, 1, 0)).ForeColor();
  const QStringList before = t.Kms(kA);
  t.Send(QEvent::MouseButtonPress, head, Qt::LeftButton, Qt::LeftButton);
  t.Send(QEvent::MouseMove, cell, Qt::NoButton, Qt::LeftButton);
  EXPECT_FALSE(t.g.LabMove()->isVisible());
  t.Send(QEvent::MouseButtonRelease, cell, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(t.g.LabMove()->isVisible());
  // The lesson's text colour is checked because a drag over it must not have recoloured it.
  EXPECT_EQ(t.Cell(Slot(1, 1, 0)).ForeColor(), fore);
  EXPECT_EQ(t.Kms(kA), before);
  EXPECT_TRUE(t.prompt.asked.empty());
  // The next press on the lesson drags it as ever.
  t.Send(QEvent::MouseButtonPress, cell, Qt::LeftButton, Qt::LeftButton);
  // A move of 600 twips from a press on the lesson shows the ghost again.
  t.Send(QEvent::MouseMove, cell + QPoint(600, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(t.g.LabMove()->isVisible());
}

// --- the refused chain exchange ---

TEST(GridDrag, ARefusedChainExchangeSaysWhyInItsBox) {
  // 语文, a regular lesson, dropped on a morning-study cell in every week.
  Grid t(-1, kA, 0);
  const int from = Slot(1, 1, 0), to = Slot(2, 3, 0);
  for (int w = 0; w < kWeeks; ++w) {
    // Week w of a slot is its week-0 index plus w, as this loop relies on. KbXZ 1 marks the
    // target's kind in each week.
    Put(t.d, kA, from + w, QStringLiteral("语文"));
    t.d.KbXZ[static_cast<size_t>(to + w)] = 1;
  }
  t.g.ReWrite();
  const QStringList before = t.Kms(kA);
  // Yes confirms the exchange that would change other lessons; OK closes the reason box that
  // follows.
  t.prompt.answers = {Answer::Yes, Answer::OK};
  t.DragTo(from, to);
  ASSERT_EQ(t.prompt.asked.size(), 2u);
  EXPECT_EQ(t.prompt.asked[0].first, QStringLiteral("这两节课交换会改变其它的课，是否继续？"));
  EXPECT_EQ(t.prompt.asked[1].first, QStringLiteral("课的性质不相符合，比如正课不能和晚自习交换课。"));
  // After the refusal every slot of class A is as before.
  EXPECT_EQ(t.Kms(kA), before);
}

// --- a random run ---

TEST(GridMouse, RandomPressesDragsDropsPicksUndoAndRedoKeepTheDocumentConsistent) {
  Grid t;
  // A fixed seed makes the run the same each time. Range includes its upper bound, as the index
  // `pick` draws shows.
  SeededRandom rnd(12);
  // 400 Yes answers, enough for 150 steps, let every confirmation go ahead.
  t.prompt.answers.assign(400, Answer::Yes);
  const int last = MaxNjs(t.d);
  for (int step = 0; step < 150; ++step) {
    const int kind = rnd.Range(0, 7);
    // Every 20 steps a new view is drawn at random: class grid or teacher 0 to 5, class 0 or 1,
    // and DispZou from -1 to 2.
    if (step % 20 == 0) t.Show(rnd.Range(0, 1) ? -1 : rnd.Range(0, 5), rnd.Range(0, 1), rnd.Range(-1, 2));
    // A teacher grid is shown with no class, as in the Grid constructor calls above.
    if (t.g.State().tea >= 0) t.g.State().ban = -1;
    std::vector<int> shown;
    // Only cells visible in the current view are chosen, so each action hits a cell a user could
    // reach.
    for (int s = 0; s <= last; ++s)
      if (t.Cell(s).Visible) shown.push_back(s);
    auto pick = [&] { return shown[static_cast<size_t>(rnd.Range(0, static_cast<int>(shown.size()) - 1))]; };
    switch (kind) {
      case 0:
      case 1:
        t.DragTo(pick(), pick());
        break;
      case 2:
        // A removal is tried only when the panel is shown, 10 twips inside its corner.
        if (t.g.Surface().Picture4Visible) t.Drag(pick(), t.g.Surface().Picture4.topLeft() + QPoint(10, 10));
        break;
      case 3:
        if (t.g.Surface().Picture4Visible) t.DropCard(rnd.Range(0, 5), pick());
        break;
      case 4:
        // In a class grid the choice names the shown class; in a teacher grid it names class -1 to
        // 1. The code ranges from -2 to 4.
        t.picker.answers = {{true, t.g.State().tea >= 0 ? rnd.Range(-1, 1) : t.g.State().ban, rnd.Range(-2, 4)}};
        t.g.LabKB_MouseUp(pick(), 2, 0, 1, 1);
        break;
      case 5:
        t.d.history().MovePre(0);
        // ReWrite is called after undo and redo so the next step's visible cells and rectangles
        // match the document.
        t.g.ReWrite();
        break;
      case 6:
        t.d.history().MoveNext(0);
        t.g.ReWrite();
        break;
      default:
        t.g.LabKB_MouseDown(pick(), 1, 0, 1, 1);
        break;
    }
    // The audit runs after every step, and a failure prints the step and each fault on its own
    // line.
    const QStringList faults = AuditConsistency(t.d);
    ASSERT_TRUE(faults.isEmpty()) << "step " << step << ": " << faults.join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace kb
