// What a user sees first of the views in the main window: every period row of
// the timetable inside the grid pane, the detail panel below; and the grade
// table, when the window is too short for it, scrolling vertically.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "fixtures/case_names.h"
#include "fixtures/template_school.h"
#include "mainwin/Resizer.h"
#include "mainwin/mainwin_support.h"
#include "views/grid_views_window.h"
#include "model/lookups.h"
#include "platform/twips.h"
#include "views/BanKB.h"
#include "views/LjKB.h"
#include "views/TeaKB.h"

namespace kb {
namespace {

struct FirstShowCase {
  const char* name;
  const char* prefix;  // the tree key's kind; "" for the whole school
};

const FirstShowCase kViews[] = {
    {"class", "Sba"},
    {"teacher", "Ste"},
    {"grade", "Mlj"},
    {"whole_school", ""},
};

class FirstShow : public ::testing::TestWithParam<FirstShowCase> {};

TEST_P(FirstShow, EveryPeriodRowLiesInsideTheGridPane) {
  test::ScriptedPrompt prompt;
  Document d;
  auto [w, ban, tea, lj] = test::ShowGridViewsWindow(d, prompt);
  const QString prefix = QString::fromLatin1(GetParam().prefix);
  if (prefix == QStringLiteral("Sba")) w->TreeMouseUp(prefix + BanKey(d.Ban[0]), Qt::LeftButton, QPoint());
  if (prefix == QStringLiteral("Ste")) w->TreeMouseUp(prefix + d.Tea[0].Name, Qt::LeftButton, QPoint());
  if (prefix == QStringLiteral("Mlj")) w->TreeMouseUp(prefix + d.Lj[0].Name, Qt::LeftButton, QPoint());
  if (prefix.isEmpty()) w->Menu_L_AllKB_Click();
  QApplication::processEvents();

  // The pixel under the last period row and the top of the grid's bottom bar,
  // both in the grid; the panel below the grid with some height left.
  int rowsBottom = 0, barTop = 0;
  QWidget* grid = nullptr;
  QWidget* panel = nullptr;
  if (prefix == QStringLiteral("Sba") || prefix == QStringLiteral("Ste")) {
    KBGridView* v = prefix == QStringLiteral("Sba") ? static_cast<KBGridView*>(ban) : tea;
    KBGrid* g = v->KBGrid1();
    ASSERT_TRUE(v->isVisible());
    rowsBottom = g->Picture1()->y() + TwipsToPx(g->Model().Geometry.Bottom);
    barTop = g->Picture2()->y();
    EXPECT_FALSE(g->VScroll1()->isVisible());
    grid = g;
    panel = v->KBTS1();
  } else {
    ASSERT_TRUE(lj->isVisible());
    LjKBGrid* g = lj->LjKBGrid1();
    ASSERT_FALSE(g->Table().RowY.empty());
    rowsBottom = g->Picture1()->y() + TwipsToPx(g->Table().RowY.back());
    barTop = g->Picture2()->y();
    EXPECT_FALSE(g->VScroll1()->isVisible());
    grid = g;
    panel = lj->KBTS1();
  }
  EXPECT_GT(d.DayKs, 6);
  EXPECT_LT(rowsBottom, barTop);
  EXPECT_LE(grid->geometry().bottom(), grid->parentWidget()->height());
  EXPECT_GT(panel->height(), 20);
  EXPECT_GT(panel->y(), grid->geometry().bottom());
}

INSTANTIATE_TEST_SUITE_P(Views, FirstShow, ::testing::ValuesIn(kViews), test::NameFrom<&FirstShowCase::name>{});

TEST(GradeGrid, ATableTallerThanTheGridScrollsVerticallyUnderItsBars) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  LjKB v(d);
  v.resize(900, 200);
  v.czStr = QString();
  v.ReWrite();
  v.show();
  LjKBGrid* g = v.LjKBGrid1();
  QScrollBar* bar = g->VScroll1();
  ASSERT_TRUE(bar->isVisible());
  // The table leaves the bar its room.
  EXPECT_LE(g->Picture1()->width() + bar->width(), g->width());
  bar->setValue(bar->maximum());
  const int rowsBottom = g->Picture1()->y() + TwipsToPx(g->Table().RowY.back());
  EXPECT_LT(rowsBottom, g->Picture2()->y());
  EXPECT_EQ(g->Picture2()->y() + g->Picture2()->height(), g->height());
  // Tall enough again: no bar, the table at the top.
  v.resize(900, 800);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(g->Picture1()->y(), 0);
}

}  // namespace
}  // namespace kb
