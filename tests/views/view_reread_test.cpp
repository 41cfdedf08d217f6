// The view shown after undo and redo, however it was reached: the tree, the
// 全校总课表 menu item, or the detail panel's class and teacher links (which
// leave the tree's current key where it was).
#include <gtest/gtest.h>

#include <QLabel>

#include "mainwin/mainwin_support.h"
#include "views/grid_views_window.h"
#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "views/BanKB.h"
#include "views/KBGrid.h"
#include "views/KBTS.h"
#include "views/LjKB.h"
#include "views/LjKBGrid.h"
#include "views/TeaKB.h"

namespace kb {
namespace {



struct ReachCase {
  std::string name;
  KbMain::View shown;
};

struct Reached : ::testing::TestWithParam<ReachCase> {};

TEST_P(Reached, UndoAndRedoReReadTheVisibleView) {
  test::ScriptedPrompt prompt;
  Document d;
  auto [w, ban, tea, lj] = test::ShowGridViewsWindow(d, prompt);
  const QString aldren = QStringLiteral("Aldren");
  const int first = MakeNjs(d, 1, 1, 0), second = MakeNjs(d, 2, 2, 0);
  const std::string& how = GetParam().name;
  if (how == "class_link") {
    w->TreeMouseUp(QStringLiteral("Ste") + aldren, Qt::LeftButton, QPoint());
    ASSERT_EQ(SetKe(d, 0, first, 0, false, true), 0);
    tea->ReWrite();
    emit tea->KBGrid1()->KBClick(0, first, false, 0);
    tea->KBTS1()->Label1_MouseUp(Qt::LeftButton);
  } else {
    w->TreeMouseUp(QStringLiteral("Sba一年级一班"), Qt::LeftButton, QPoint());
    ASSERT_EQ(SetKe(d, 0, first, 0, false, true), 0);
    ban->ReWrite();
    if (how == "school_menu") w->Menu_L_AllKB_Click();
    if (how == "teacher_link") {
      emit ban->KBGrid1()->KBClick(0, first, false, 0);
      ban->KBTS1()->LabTea_MouseUp(0, Qt::LeftButton);
    }
  }
  ViewControl& v = *w->ViewOf(GetParam().shown);
  ASSERT_TRUE(v.isVisible());
  // What the view shows when it reads the document afresh.
  const auto fresh = [&] {
    const QStringList shown = test::Captions(d, v);
    v.ReWrite();
    const QStringList now = test::Captions(d, v);
    return std::pair(shown, now);
  };
  // A move the grid makes and redraws itself after.
  d.history().SetDqPoint(1);
  ASSERT_EQ(SetKe(d, 0, second, 0, false, false), 0);
  v.ReWrite();
  ASSERT_GT(d.history().Count(), 0);
  const QStringList moved = test::Captions(d, v);
  w->ToolbarButtonClick(9);  // undo
  const auto [undone, reread] = fresh();
  EXPECT_EQ(undone, reread);
  EXPECT_NE(undone, moved);
  w->ToolbarButtonClick(10);  // redo
  const auto [redone, again] = fresh();
  EXPECT_EQ(redone, again);
  EXPECT_EQ(redone, moved);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, Reached,
                         ::testing::Values(ReachCase{"tree", KbMain::View::BanKB1},
                                           ReachCase{"school_menu", KbMain::View::LjKB1},
                                           ReachCase{"class_link", KbMain::View::BanKB1},
                                           ReachCase{"teacher_link", KbMain::View::TeaKB1}),
                         [](const ::testing::TestParamInfo<ReachCase>& i) { return i.param.name; });

}  // namespace
}  // namespace kb
