// The frame and the card panel a redraw lays out, on the small school: shown
// weekdays, expanded weeks, half-day bands, a shrinking day, an empty panel.
#include <gtest/gtest.h>

#include "fixtures/small_school.h"
#include "fixtures/case_names.h"
#include "mainwin/mainwin_support.h"
#include "model/cycle_shape.h"
#include "model/slots.h"
#include "views/kb_grid_model.h"

namespace kb {
namespace {

using namespace kb::small;

struct Fixture {
  Document d;
  KbGridModel m;
  Fixture() {
    test::App();
    MakeSmallSchool(d);
    m.st.tea = -1;
    m.st.ban = kA;
  }
  QStringList ShownWeekdays() const {
    QStringList out;
    for (const GridText& t : m.Surface.LabXQ)
      if (t.Visible) out << t.Caption;
    return out;
  }
  int ShownCells() const {
    int n = 0;
    for (const GridCell& c : m.Surface.LabKB) n += c.Visible;
    return n;
  }
};

struct WeekdayCase {
  const char* name;
  int start, days;
  QStringList shown;
};
void PrintTo(const WeekdayCase& c, std::ostream* os) { *os << c.name; }

class ShownWeekdays : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(ShownWeekdays, StopAtSaturday) {
  Fixture f;
  f.d.StartWeekDay = GetParam().start;
  f.d.WeekDays = GetParam().days;
  f.m.Rebuild(f.d);
  EXPECT_EQ(f.ShownWeekdays(), GetParam().shown);
  const int columns = static_cast<int>(GetParam().shown.size());
  EXPECT_EQ(f.ShownCells(), columns * f.d.DayKs);
  // The right border closes the last shown column.
  EXPECT_EQ(f.m.Geometry.Right, 1560 + columns * 800);
  EXPECT_EQ(f.m.Surface.Size.width(), f.m.Geometry.Right + 4815);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, ShownWeekdays,
    ::testing::Values(WeekdayCase{"MondayToFriday", 1, 5, {"星期一", "星期二", "星期三", "星期四", "星期五"}},
                      WeekdayCase{"WednesdayFiveDaysStopsAtSaturday", 3, 5, {"星期三", "星期四", "星期五", "星期六"}},
                      WeekdayCase{"SundayToSaturday", 0, 7,
                                  {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"}}),
    test::NameFrom<&WeekdayCase::name>{});

TEST(GridLayout, ExpandedWeeksStand800ApartInColumnsOfWeekNumTimesBw) {
  Fixture f;
  test::ScriptedPrompt yes;
  yes.answers = {Answer::Yes};
  f.d.Asker = &yes;
  SetWeekNum(f.d, 4);
  ASSERT_EQ(f.d.WeekNum, 4);
  f.m.st.DispZou = -1;
  f.m.Rebuild(f.d);
  EXPECT_EQ(f.m.Geometry.U, 3200);
  const int monday0 = MakeNjs(f.d, 0, 1, 0);
  for (int w = 0; w < 4; ++w) {
    const GridCell& c = f.m.Surface.LabKB[static_cast<size_t>(monday0 + w)];
    EXPECT_TRUE(c.Visible);
    EXPECT_EQ(c.Rect.topLeft(), QPoint(1600 + 800 * w, 1140)) << w;
    EXPECT_EQ(c.Rect.size(), QSize(735, 255));  // cells are never resized
  }
  const GridCell& tuesday = f.m.Surface.LabKB[static_cast<size_t>(MakeNjs(f.d, 0, 2, 0))];
  EXPECT_EQ(tuesday.Rect.left(), 1600 + 3200);
  EXPECT_EQ(f.m.Surface.LabXQ[1].Rect.left(), 1680 + 3200);  // the head stays at the column's left
  EXPECT_EQ(f.m.Surface.LabXQ[1].Rect.width(), 735);
  EXPECT_FALSE(f.m.Surface.Picture4Visible);  // no card panel when expanded
  EXPECT_EQ(f.ShownCells(), 5 * 8 * 4);

  // One week of four: only that week's labels.
  f.m.st.DispZou = 3;
  f.m.Rebuild(f.d);
  EXPECT_TRUE(f.m.Surface.LabKB[static_cast<size_t>(monday0 + 2)].Visible);
  EXPECT_FALSE(f.m.Surface.LabKB[static_cast<size_t>(monday0)].Visible);
  EXPECT_EQ(f.m.Surface.LabKB[static_cast<size_t>(monday0 + 2)].Rect.topLeft(), QPoint(1600, 1140));
  EXPECT_TRUE(f.m.Surface.Picture4Visible);
}

TEST(GridLayout, HalfDayBands) {
  Fixture f;
  // Rows: 0, 1, 2 morning; 3..7 afternoon: the band label at the change.
  f.m.Rebuild(f.d);
  const GridSurface& s = f.m.Surface;
  EXPECT_TRUE(s.Label3[1].Visible);
  EXPECT_EQ(s.Label3[1].Rect.top(), 1080 + 3 * 360 + 100);
  EXPECT_EQ(s.LineT[4].Line, QLine(240, 1080 + 3 * 360, 1560 + 5 * 800, 1080 + 3 * 360));  // full width
  EXPECT_EQ(s.LineT[2].Line.x1(), 600);                                                    // band undivided
  EXPECT_EQ(s.LineT[9].Line.x1(), 240);                                                    // the bottom line
  EXPECT_EQ(s.LineT[0].Line.x2(), s.LineT[2].Line.x2());
  EXPECT_EQ(s.LineL[0].Line.y2(), 1080 + 8 * 360);

  // A second change moves the label to the last one.
  f.d.Ks[5].Type = 0;
  f.m.Rebuild(f.d);
  EXPECT_EQ(f.m.Surface.Label3[1].Rect.top(), 1080 + 6 * 360 + 100);
  // All of one half: only "上  午".
  for (KsRec& k : f.d.Ks) k.Type = 1;
  f.m.Rebuild(f.d);
  EXPECT_FALSE(f.m.Surface.Label3[1].Visible);
  EXPECT_TRUE(f.m.Surface.Label3[0].Visible);
}

TEST(GridLayout, ShrinkingDayHidesSurplusAndShrinksPanelAndSurface) {
  Fixture f;
  f.m.Rebuild(f.d);
  const QSize before = f.m.Surface.Size;
  const size_t cells = f.m.Surface.LabKB.size();
  f.d.Ban[kA].Kms.resize(2);  // a short subject list: the panel follows the grid
  SetDayKs(f.d, 4);
  f.d.DayKs = 4;
  f.d.YsKb.resize(SlotCount(f.d));
  f.d.KbXZ.resize(SlotCount(f.d));
  f.m.Rebuild(f.d);
  const GridSurface& s = f.m.Surface;
  EXPECT_EQ(s.LabKB.size(), cells);  // items are kept, hidden
  EXPECT_EQ(f.ShownCells(), 4 * 5);
  for (size_t i = SlotCount(f.d); i < cells; ++i) EXPECT_FALSE(s.LabKB[i].Visible) << i;
  EXPECT_FALSE(s.LineT[6].Visible);
  EXPECT_FALSE(s.LabJS[4].Visible);
  EXPECT_EQ(s.Picture4.height(), 1080 + 4 * 360 - 480);
  EXPECT_LT(s.Size.height(), before.height());
  EXPECT_EQ(s.Size.height(), 1080 + 4 * 360 + 400);
}

TEST(GridLayout, ClassWithOnlyTheEmptySubjectShowsAnEmptyPanelAsHighAsTheGrid) {
  Fixture f;
  f.d.Ban[kA].Kms = {BanKm{}};
  f.m.Rebuild(f.d);
  const GridSurface& s = f.m.Surface;
  EXPECT_TRUE(s.Picture4Visible);
  EXPECT_EQ(s.Picture4, QRect(1560 + 5 * 800 + 100, 480, 4815, 1080 + 8 * 360 - 480));
  for (const GridCell& c : s.Labkc) EXPECT_FALSE(c.Visible);
  for (const GridText& t : s.LabKC2) EXPECT_FALSE(t.Visible);
}

TEST(GridLayout, CardsStackAndTheirPanelGrows) {
  Fixture f;
  f.m.Rebuild(f.d);
  const GridSurface& s = f.m.Surface;
  ASSERT_EQ(s.Labkc.size(), 7u);
  EXPECT_EQ(s.Labkc[6].Rect.topLeft(), QPoint(50, 6 * 285));
  EXPECT_EQ(s.Labkc[6].Caption(), QStringLiteral("自习"));
  EXPECT_EQ(s.LabKC2[6].Rect.topLeft(), QPoint(50 + 735 + 30, 6 * 285));
  // The teacher grid has no panel and 400 around.
  f.m.st.tea = 0;
  f.m.Rebuild(f.d);
  EXPECT_FALSE(f.m.Surface.Picture4Visible);
  EXPECT_EQ(f.m.Surface.Size, QSize(1560 + 5 * 800 + 400, 1080 + 8 * 360 + 400));
}

}  // namespace
}  // namespace kb
