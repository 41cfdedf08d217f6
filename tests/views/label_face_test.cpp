// The label's face painted into an image: the pixel rules of the styles, the
// themes and the colour overrides.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/case_names.h"
#include "label/label_face.h"
#include "mainwin/mainwin_support.h"

namespace kb {
namespace {

QRgb Rgb3(int r, int g, int b) { return qRgb(r, g, b); }

struct FaceCase {
  const char* name;
  int w, h;
  std::function<void(LabelFace&)> setup;
  std::vector<std::pair<QPoint, QRgb>> pixels;  // (x, y) -> colour
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

// A grid cell as the grids keep it, with a red frame so frame and gradient
// tell apart.
void GridCell(LabelFace& f) {
  f = LabelFace(CellLabelSettings());
  f.SetCaption(QString());
  f.SetFrameColor(0x0000FF);
}

const FaceCase kFaces[] = {
    {"CellGradientStopsAtBottomRowAndFramesThreeSides", 49, 17, GridCell,
     {{{5, 0}, Rgb3(255, 0, 0)},          // top frame
      {{0, 8}, Rgb3(255, 0, 0)},          // left frame
      {{48, 8}, Rgb3(255, 0, 0)},         // right frame
      {{5, 8}, Rgb3(240, 240, 240)},      // 255 - 31 * 8 / 17, half to even
      {{47, 8}, Rgb3(240, 240, 240)},     // the gradient runs to x W - 2
      {{5, 16}, Rgb3(226, 226, 226)}}},   // no bottom frame: still gradient
    {"BackColoRAndColorFromOverrideThemeAtOnce", 49, 17,
     [](LabelFace& f) {
       f = LabelFace();  // theme 0
       f.SetCaption(QString());
       f.SetBackColoR(0x66FF66);
       f.SetColorFrom(0x66FF66);
     },
     {{{5, 8}, Rgb3(102, 255, 102)}, {{5, 16}, Rgb3(102, 255, 102)}, {{0, 8}, Rgb3(0, 0, 128)}}},
    {"Style3Theme0Bands", 60, 40,
     [](LabelFace& f) {
       f = LabelFace(HelpPanelSettings());
       f.SetBackColorOLD(0x123456);
     },
     {{{3, 0}, Rgb3(0x56, 0x34, 0x12)},   // row 0 keeps the background
      {{3, 1}, Rgb3(201, 212, 241)},
      {{59, 11}, Rgb3(118, 172, 230)},
      {{3, 20}, Rgb3(106, 166, 226)},     // body
      {{3, 30}, Rgb3(129, 182, 241)},     // H - 10
      {{3, 39}, Rgb3(197, 226, 233)}}},
    {"Style3OtherThemesUseTheSecondColumn", 60, 40,
     [](LabelFace& f) {
       f = LabelFace(HelpPanelSettings());
       f.SetThemeColor(4);
     },
     {{{3, 1}, Rgb3(246, 244, 245)}, {{3, 20}, Rgb3(232, 231, 234)}, {{3, 33}, Rgb3(254, 254, 255)}}},
    {"Style4GripDotsFrom33To65", 100, 30,
     [](LabelFace& f) {
       f = LabelFace();
       f.SetCaption(QString());
       f.SetStyle(4);
     },
     {{{33, 2}, Rgb3(64, 84, 113)},  // dark: blend of black and (129, 169, 226), halves to even
      {{65, 2}, Rgb3(64, 84, 113)},
      {{35, 4}, Rgb3(255, 255, 255)},     // light edge of the first dot
      {{0, 20}, Rgb3(0, 0, 0)},           // black outline
      {{50, 20}, Rgb3(192, 212, 240)}}},  // body: BlendColor(theme 0, white)
    {"HeightZeroOnlyClears", 10, 0, [](LabelFace& f) { f = LabelFace(CellLabelSettings()); }, {}},
};

class FaceTable : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceTable, Pixels) {
  test::App();
  const FaceCase& c = GetParam();
  LabelFace f;
  c.setup(f);
  const QImage img = f.Render(c.w, c.h);
  if (c.h == 0) return;  // nothing to draw on, and no division by the height
  ASSERT_EQ(img.size(), QSize(c.w, c.h));
  for (const auto& [at, colour] : c.pixels) {
    EXPECT_EQ(QColor(img.pixel(at)), QColor(colour)) << "at " << at.x() << "," << at.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceTable, ::testing::ValuesIn(kFaces),
                         test::NameFrom<&FaceCase::name>{});

TEST(LabelFace, ThemesAndBlend) {
  LabelFace one, nine;
  one.SetThemeColor(1);
  nine.SetThemeColor(9);
  EXPECT_EQ(nine.DrawColorFrom(), one.DrawColorFrom());
  EXPECT_EQ(nine.DrawBackColor(), one.DrawBackColor());
  EXPECT_EQ(nine.DrawFrameColor(), one.DrawFrameColor());
  EXPECT_EQ(one.DrawBackColor(), 0xFBF4F4u);
  EXPECT_EQ(BlendColor(0xE2A981, 0xFFFFFF), 0xF0D4C0u);
}

TEST(LabelFace, EmptyCaptionDrawsNoText) {
  test::App();
  LabelFace f(CellLabelSettings());
  f.SetCaption(QString());
  const QImage empty = f.Render(49, 17);
  for (int x = 1; x < 47; ++x) EXPECT_EQ(empty.pixel(x, 8), empty.pixel(1, 8)) << x;
  f.SetCaption(QStringLiteral("语文"));
  EXPECT_NE(f.Render(49, 17), empty);
  // "&" marks a mnemonic: "&&" shows one ampersand, unlike "&" + a letter.
  f.SetCaption(QStringLiteral("A&&B"));
  const QImage amp = f.Render(49, 17);
  f.SetCaption(QStringLiteral("A&B"));
  EXPECT_NE(f.Render(49, 17), amp);
}

}  // namespace
}  // namespace kb
