#include <gtest/gtest.h>

#include <QWidget>

#include "mainwin/Resizer.h"
#include "mainwin_support.h"
#include "platform/twips.h"

namespace kb {
namespace {

class ResizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r.SetControls(first, second);
    r.resize(600, 400);
    r.show();
    QApplication::processEvents();
  }
  QApplication& app = test::App();  // before any widget member
  Resizer r;
  QWidget* first = new QWidget;
  QWidget* second = new QWidget;
};

TEST_F(ResizerTest, StartsSideBySideWithTheDefaults) {
  EXPECT_EQ(r.Orientation(), 1);
  EXPECT_EQ(r.orientation(), Qt::Horizontal);
  EXPECT_EQ(r.SeparatorSize(), 45);
  EXPECT_EQ(r.handleWidth(), TwipsToPx(45));
  EXPECT_EQ(r.MinControlSize1(), 90);
  EXPECT_EQ(r.MinControlSize2(), 90);
  EXPECT_EQ(r.widget(0), first);
  EXPECT_EQ(r.widget(1), second);
  r.SetOrientation(0);
  EXPECT_EQ(r.orientation(), Qt::Vertical);
  // Another value is kept but leaves the panes as they are.
  r.SetOrientation(2);
  EXPECT_EQ(r.Orientation(), 2);
  EXPECT_EQ(r.orientation(), Qt::Vertical);
}

TEST_F(ResizerTest, SettersIgnoreValuesBelowTheirFloor) {
  r.SetSeparatorSize(14);
  EXPECT_EQ(r.SeparatorSize(), 45);
  r.SetSeparatorSize(15);
  EXPECT_EQ(r.SeparatorSize(), 15);
  EXPECT_EQ(r.handleWidth(), 1);
  r.SetMinControlSize1(89);
  EXPECT_EQ(r.MinControlSize1(), 90);
  r.SetMinControlSize1(900);
  EXPECT_EQ(r.MinControlSize1(), 900);
  EXPECT_EQ(first->minimumWidth(), TwipsToPx(900));
}

TEST_F(ResizerTest, PaneSizeIsClampedBetweenTheMinimums) {
  const int outer = PxToTwips(r.width());
  r.SetControl1Size(3000);
  QApplication::processEvents();
  EXPECT_EQ(r.Control1Size(), 3000);
  EXPECT_EQ(r.Control2Size(), outer - 3000 - PxToTwips(r.handleWidth()));
  r.SetControl1Size(30);  // below the minimum of 90 twips
  EXPECT_EQ(r.Control1Size(), 90);
  r.SetControl2Size(outer);  // pane 2 can take no more than all but pane 1's minimum
  EXPECT_GE(r.Control1Size(), 90);
}

TEST_F(ResizerTest, PaneOneKeepsItsLengthWhenTheContainerGrows) {
  r.SetControl1Size(1695);
  QApplication::processEvents();
  r.resize(900, 400);
  QApplication::processEvents();
  EXPECT_EQ(r.Control1Size(), 1695);
}

TEST_F(ResizerTest, AtMostOnePaneIsHidden) {
  r.SetControl2Visible(false);
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
  // Hiding pane 1 while pane 2 is hidden shows pane 2.
  r.SetControl1Visible(false);
  EXPECT_FALSE(r.Control1Visible());
  EXPECT_TRUE(r.Control2Visible());
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  // Shown again, the panes share the length in halves.
  r.SetControl1Visible(true);
  QApplication::processEvents();
  EXPECT_TRUE(first->isVisible());
  EXPECT_NEAR(first->width(), second->width(), 1);
}

TEST_F(ResizerTest, InvertedControlsSwapPanesAndKeepTheirMinimums) {
  r.SetMinControlSize2(300);  // the second contained control's minimum
  r.SetInvertControls(true);
  EXPECT_EQ(r.widget(0), second);
  EXPECT_EQ(r.widget(1), first);
  // Pane 1 is now the second control, and its minimum went with it.
  EXPECT_EQ(r.MinControlSize1(), 300);
  EXPECT_EQ(r.MinControlSize2(), 90);
}

}  // namespace
}  // namespace kb
