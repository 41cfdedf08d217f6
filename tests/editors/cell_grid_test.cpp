// The shared painted grid: its places, hit test, gaps, scrolling and the
// events it reports by what lies under the pointer.
#include <gtest/gtest.h>


#include "editors/CellGrid.h"
#include "editors_support.h"

namespace kb {
namespace {

using Part = CellGrid::Part;
using Hit = CellGrid::Hit;

// Every case starts from a 4-row by 7-column grid of 50×20 cells, with a 60-pixel row header on
// the left and a 30-pixel column header on top, sized to the grid's own size hint.
struct GridFixture : ::testing::Test {
  void SetUp() override {
    g.SetCellSize(QSize(50, 20));
    g.SetRowHeaderWidth(60);
    g.SetColumnHeaderHeight(30);
    g.SetShape(4, 7);
    g.resize(g.sizeHint());
  }
  // Members are initialised in declaration order, so the application object exists before the
  // CellGrid widget is constructed.
  QApplication& app = test::App();  // before the grid
  CellGrid g;
};

TEST_F(GridFixture, PlacesAndHitTestAgreeForEveryPartWithAGap) {
  // A 10-pixel gap is placed after row 1, so every row from 2 down moves 10 pixels lower.
  g.SetGapAfterRow(1, 10);
  EXPECT_EQ(g.CellRect(0, 0), QRect(60, 30, 50, 20));
  // Worked example: column 3 starts at 60 + 3×50 = 210. Row 2 starts at 30 + 2×20 = 70, plus the
  // 10-pixel gap, giving 80.
  EXPECT_EQ(g.CellRect(2, 3), QRect(60 + 150, 30 + 40 + 10, 50, 20));
  EXPECT_EQ(g.RowHeaderRect(3), QRect(0, 30 + 60 + 10, 60, 20));
  EXPECT_EQ(g.ColumnHeaderRect(6), QRect(60 + 300, 0, 50, 30));
  // The width is 60 + 7×50 = 410. The height is 30 + 4×20 + 10 = 120, and the grid reports one
  // more pixel beyond that.
  EXPECT_EQ(g.ContentSize(), QSize(60 + 350, 30 + 80 + 10 + 1));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g.HitTest(g.CellRect(r, c).center()), (Hit{Part::Cell, r, c}));
  EXPECT_EQ(g.HitTest(g.RowHeaderRect(2).center()), (Hit{Part::RowHeader, 2, -1}));
  EXPECT_EQ(g.HitTest(g.ColumnHeaderRect(4).center()), (Hit{Part::ColumnHeader, -1, 4}));
  EXPECT_EQ(g.HitTest(QPoint(5, 5)), (Hit{Part::Corner, -1, -1}));
  // y = 30 + 40 + 5 = 75 falls between the end of row 1 (70) and the start of row 2 (80), so it
  // lies inside the gap.
  EXPECT_EQ(g.HitTest(QPoint(100, 30 + 40 + 5)), Hit{}) << "the gap after row 1 is no cell";
  // x = 411 is past the right edge of the last column at 60 + 350 = 410.
  EXPECT_EQ(g.HitTest(QPoint(60 + 351, 40)), Hit{}) << "right of the last column";
  EXPECT_EQ(g.HitTest(QPoint(70, 30 + 80 + 12)), Hit{}) << "below the last row";
  // Out-of-range indices give an invalid rectangle, not a clipped one: row 4 is past the last row
  // and column 7 is past the last column.
  EXPECT_FALSE(g.CellRect(4, 0).isValid());
  EXPECT_FALSE(g.CellRect(0, 7).isValid());
}

TEST_F(GridFixture, HiddenHeadersLeaveOnlyCells) {
  // With both header sizes at zero, the header rectangles become invalid and cell (0,0) begins at
  // the origin.
  g.SetRowHeaderWidth(0);
  g.SetColumnHeaderHeight(0);
  EXPECT_FALSE(g.RowHeaderRect(0).isValid());
  EXPECT_FALSE(g.ColumnHeaderRect(0).isValid());
  EXPECT_EQ(g.HitTest(QPoint(1, 1)), (Hit{Part::Cell, 0, 0}));
}

TEST_F(GridFixture, CellsKeepTextAndColoursAndAReshapeEmptiesThem) {
  g.SetCell(1, 2, {QStringLiteral("语文"), Qt::red, Qt::yellow});
  g.SetCellText(3, 6, QStringLiteral("×"));
  EXPECT_EQ(g.CellAt(1, 2).text, QStringLiteral("语文"));
  EXPECT_EQ(g.CellAt(1, 2).back, QColor(Qt::yellow));
  EXPECT_EQ(g.CellAt(3, 6).text, QStringLiteral("×"));
  EXPECT_FALSE(g.CellAt(3, 6).fore.isValid());
  // A write outside the 4×7 shape changes nothing, and reading that place gives an empty cell.
  g.SetCellText(9, 0, QStringLiteral("x"));  // outside: ignored
  EXPECT_TRUE(g.CellAt(9, 0).text.isEmpty());
  g.SetRowHeader(0, QStringLiteral("第一节"));
  // Any SetShape call empties every cell and every row header, even one that keeps the column
  // count.
  g.SetShape(2, 7);
  EXPECT_TRUE(g.CellAt(1, 2).text.isEmpty());
  EXPECT_TRUE(g.RowHeader(0).isEmpty());
}

TEST_F(GridFixture, ReleasesReportPartAndButton) {
  std::vector<CellGrid::Click> got;
  // Each release emits Released once, carrying the part under the pointer and the button that was
  // released.
  QObject::connect(&g, &CellGrid::Released, [&](const CellGrid::Click& c) { got.push_back(c); });
  test::ClickCell(g, 2, 5, Qt::RightButton);
  test::ClickRowHeader(g, 1, Qt::MiddleButton);
  test::ClickColumnHeader(g, 0);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].hit, (Hit{Part::Cell, 2, 5}));
  EXPECT_EQ(got[0].button, Qt::RightButton);
  EXPECT_EQ(got[1].hit, (Hit{Part::RowHeader, 1, -1}));
  EXPECT_EQ(got[1].button, Qt::MiddleButton);
  EXPECT_EQ(got[2].hit, (Hit{Part::ColumnHeader, -1, 0}));
}

TEST_F(GridFixture, HoverFollowsThePointerAndEndsWhenItLeaves) {
  std::vector<Hit> seen;
  // HoverChanged fires only when the hovered part changes. Here that is once on entering cell
  // (3,1) and once on leaving, so two reports in all.
  QObject::connect(&g, &CellGrid::HoverChanged, [&](const Hit& h) { seen.push_back(h); });
  const QPointF p = QRectF(g.CellRect(3, 1)).center();
  // The event position is given in viewport coordinates, and the global position is mapped from
  // it.
  QMouseEvent move(QEvent::MouseMove, p, g.viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(g.viewport(), &move);
  QCoreApplication::sendEvent(g.viewport(), &move);  // same place: no second report
  EXPECT_EQ(g.Hovered(), (Hit{Part::Cell, 3, 1}));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(g.viewport(), &leave);
  EXPECT_EQ(g.Hovered(), Hit{});
  ASSERT_EQ(seen.size(), 2u);
}

TEST_F(GridFixture, AGridTallerThanItsWindowScrollsAndHitsFollow) {
  // Thirty rows of 20 pixels make 600 pixels of cells, well above the 200-pixel window height set
  // next.
  g.SetShape(30, 7);
  g.resize(g.ContentSize().width() + 20, 200);
  g.EnsureRowVisible(29);
  const QRect last = g.CellRect(29, 0);
  EXPECT_TRUE(g.viewport()->rect().contains(last)) << "row 29 scrolled into view";
  EXPECT_EQ(g.HitTest(last.center()), (Hit{Part::Cell, 29, 0}));
  // Rectangles are reported in viewport coordinates after scrolling, so row 0 now sits above the
  // top edge.
  EXPECT_LT(g.RowHeaderRect(0).top(), 0) << "the first row scrolled out";
}

}  // namespace
}  // namespace kb
