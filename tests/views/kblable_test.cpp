// The label widget: style defaults, themes and their overrides, and the mouse
// reported in twips relative to the label.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "label/KBLable.h"
#include "mainwin/mainwin_support.h"

namespace kb {
namespace {

TEST(KBLable, StyleDefaults) {
  test::App();
  KBLable l;
  l.SetThemeColor(2);
  l.SetFillColor(0x112233);
  l.SetStyle(0);
  EXPECT_EQ(l.ForeColor(), 0xCF3603u);
  EXPECT_EQ(l.FrameColor(), 0xC3C3C3u);
  EXPECT_EQ(l.Alignment(), 0);
  EXPECT_EQ(l.Face().TextFormat(), 0x24);
  EXPECT_EQ(l.FillColor(), 0xFFFFFFu);  // the host's background
  EXPECT_EQ(l.ThemeColor(), 2);         // style 0 keeps the theme

  l.SetStyle(1);  // back to theme 0 with its colours
  EXPECT_EQ(l.ThemeColor(), 0);
  EXPECT_EQ(l.Face().DrawBackColor(), 0xFEECDDu);
  EXPECT_EQ(l.Face().TextFormat(), 0x25);

  l.SetStyle(2);
  EXPECT_TRUE(l.RoundedCornerTxtBox());
  EXPECT_EQ(l.TextBoxColor(), 0xB0EFF0u);
  l.SetForeColor(0x010203);
  l.SetStyle(7);  // no face; every property stays
  EXPECT_EQ(l.ForeColor(), 0x010203u);
  EXPECT_EQ(l.Style(), 7);
}

TEST(KBLable, ThemeOverrideAndReturn) {
  test::App();
  KBLable l;
  l.resize(49, 17);
  l.SetBackColoR(0x66FF66);  // theme 0, yet shown at once
  EXPECT_EQ(l.Face().DrawBackColor(), 0x66FF66u);
  l.SetFrameColor(0x0000FF);  // only theme 5 frames in FrameColor
  EXPECT_EQ(l.Face().DrawFrameColor(), 0x800000u);

  const int before = l.Redraws();
  l.SetThemeColor(0);  // unchanged: nothing happens
  EXPECT_EQ(l.Redraws(), before);
  EXPECT_EQ(l.Face().DrawBackColor(), 0x66FF66u);

  l.SetThemeColor(5);
  EXPECT_EQ(l.Face().DrawFrameColor(), 0x0000FFu);
  EXPECT_EQ(l.Face().DrawBackColor(), 0x66FF66u);
  l.SetThemeColor(0);  // the theme's own colours come back
  EXPECT_EQ(l.Face().DrawBackColor(), 0xFEECDDu);
  EXPECT_GT(l.Redraws(), before);

  l.SetCaption(l.Caption());  // the same text draws again
  EXPECT_EQ(l.Redraws(), before + 3);
}

TEST(KBLable, MouseInTwipsRelativeToTheLabel) {
  test::App();
  QWidget host;
  KBLable l(CellLabelSettings(), &host);
  l.setGeometry(30, 40, 49, 17);
  using Args = std::vector<float>;
  std::vector<Args> down, move, up;
  auto rec = [](std::vector<Args>& to) {
    return [&to](int b, int s, float x, float y) { to.push_back({float(b), float(s), x, y}); };
  };
  QObject::connect(&l, &KBLable::MouseDown, rec(down));
  QObject::connect(&l, &KBLable::MouseMove, rec(move));
  QObject::connect(&l, &KBLable::MouseUp, rec(up));
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), l.mapToGlobal(QPointF(at)), button, held, mods);
    QApplication::sendEvent(&l, &e);
  };
  send(QEvent::MouseButtonPress, {10, 4}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  // The grab sends moves outside the label to it, relative to it.
  send(QEvent::MouseMove, {-5, 40}, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {60, -2}, Qt::LeftButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, {1, 1}, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseButtonPress, {1, 1}, Qt::MiddleButton, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);

  ASSERT_EQ(down.size(), 3u);
  EXPECT_EQ(down[0], (Args{1, 1, 150, 60}));
  EXPECT_EQ(down[1][0], 2);
  EXPECT_EQ(down[2][0], 4);
  EXPECT_EQ(down[2][1], 6);
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0], (Args{1, 0, -75, 600}));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0], (Args{1, 0, 900, -30}));
}

}  // namespace
}  // namespace kb
