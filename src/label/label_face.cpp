/*
 * Holds the label's properties and the three drawing colours derived from its theme, and paints
 * the face pixel by pixel into a QImage. Colours stay &HBBGGRR integers until a pixel or pen is
 * set. SetStyle applies the style's defaults and SetAlignment recomputes the text format.
 * SetThemeColor re-picks the drawing colours through ApplyTheme; SetColorFrom, SetBackColoR and,
 * under theme 5, SetFrameColor write them directly. RedrawLable fills the background, draws the
 * style's frame and sets the text rectangle, narrows that rectangle for an icon, writes the
 * caption clipped to it and draws the icon last.
 */
#include "label/label_face.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "label/song_ti.h"
#include "platform/numbers.h"

namespace kb {

namespace {

constexpr BgrColor kWhite = 0xFFFFFF;
constexpr BgrColor kBlack = 0;
constexpr int kDotsPerMeter96 = 3780;  // 96 dots per inch: 15 twips a pixel

// Red is the low byte, so 0xFF0000 is blue: 0x8000FF gives red 255, green 0, blue 128.
int Red(BgrColor c) { return static_cast<int>(c % 256); }
int Green(BgrColor c) { return static_cast<int>((c / 256) % 256); }
int Blue(BgrColor c) { return static_cast<int>((c / 65536) % 256); }
BgrColor MakeBgr(int r, int g, int b) {
  // Each channel is clamped to 0..255 before packing, so a value out of range cannot spill into
  // the next channel.
  return static_cast<BgrColor>(std::clamp(r, 0, 255)) | static_cast<BgrColor>(std::clamp(g, 0, 255)) << 8 |
         static_cast<BgrColor>(std::clamp(b, 0, 255)) << 16;
}
QRgb ToRgb(BgrColor c) { return qRgb(Red(c), Green(c), Blue(c)); }

void Px(QImage& img, int x, int y, QRgb c) {
  // Pixels outside the image are dropped, so any shape may run past the edges.
  if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixel(x, y, c);
}

// The line from (x1, y1) to (x2, y2) without its end point.
void DrawLineDC(QImage& img, int x1, int y1, int x2, int y2, BgrColor colour) {
  const QRgb c = ToRgb(colour);
  // The integer error term chooses the steps; the loop ends on reaching the end point before
  // drawing it, so a line from a point to itself draws nothing.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    Px(img, x, y, c);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    // Both tests can pass on one step, giving a diagonal move.
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void FillBox(QImage& img, int x, int y, int w, int h, BgrColor colour) {
  // A zero or negative width or height gives an empty rectangle and draws nothing.
  const QRect r = QRect(x, y, w, h).intersected(img.rect());
  if (r.isEmpty()) return;
  const QRgb c = ToRgb(colour);
  for (int yy = r.top(); yy <= r.bottom(); ++yy) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
    std::fill(line + r.left(), line + r.right() + 1, c);
  }
}

void DrawBox(QImage& img, int x, int y, int w, int h, BgrColor colour) {
  // Each side leaves its end point to the next side, so every corner is drawn once and the box
  // covers x..x+w by y..y+h: DrawBox(x, y, 1, 1) paints a 2 x 2 square.
  DrawLineDC(img, x, y, x + w, y, colour);
  DrawLineDC(img, x + w, y, x + w, y + h, colour);
  DrawLineDC(img, x + w, y + h, x, y + h, colour);
  DrawLineDC(img, x, y + h, x, y, colour);
}

// n + 1 lines from y0 down, each channel stepping by a single-precision step.
void DrawGradient(QImage& img, BgrColor top, BgrColor bottom, int x1, int y0, int x2, int n) {
  if (n <= 0) {
    DrawLineDC(img, x1, y0, x2, y0, top);
    return;
  }
  const float sr = static_cast<float>(Red(bottom) - Red(top)) / static_cast<float>(n);
  const float sg = static_cast<float>(Green(bottom) - Green(top)) / static_cast<float>(n);
  const float sb = static_cast<float>(Blue(bottom) - Blue(top)) / static_cast<float>(n);
  for (int i = 0; i <= n; ++i) {
    const float fi = static_cast<float>(i);
    const BgrColor c = MakeBgr(CIntSingle(static_cast<float>(Red(top)) + sr * fi),
                               CIntSingle(static_cast<float>(Green(top)) + sg * fi),
                               CIntSingle(static_cast<float>(Blue(top)) + sb * fi));
    DrawLineDC(img, x1, y0 + i, x2, y0 + i, c);
  }
}

void DrawGradientBox(QImage& img, BgrColor top, BgrColor bottom, int r, int b, BgrColor frame) {
  // The gradient spans rows 0..b; rows past the image are dropped pixel by pixel.
  DrawGradient(img, top, bottom, 0, 0, r, b);
  DrawBox(img, 0, 0, r, b, frame);
}

// A rectangle over (0, 0, w, h): its outline in frame, its inside in fill.
void OutlinedRect(QImage& img, int w, int h, BgrColor frame, BgrColor fill) {
  // Unlike DrawBox, the outline ends at w - 1 and h - 1, so it lies on the image's last column and
  // row.
  FillBox(img, 0, 0, w, h, fill);
  DrawLineDC(img, 0, 0, w - 1, 0, frame);
  DrawLineDC(img, w - 1, 0, w - 1, h - 1, frame);
  DrawLineDC(img, w - 1, h - 1, 0, h - 1, frame);
  DrawLineDC(img, 0, h - 1, 0, 0, frame);
}

// Nine embossed dots centred in a header of height h.
void DrawGripDots(QImage& img, BgrColor light, BgrColor dark, int h) {
  // The 34 subtracted centres the row of dots: at width 100, (100 - 34) / 2 gives 33.
  const int x0 = CInt((img.width() - 18 - 16) / 2.0);
  const int y0 = CInt((h - 2) / 2.0);
  for (int i = 0; i < 9; ++i) {
    // The light 2 x 2 dot sits one pixel down and right; the dark dot drawn over it leaves a light
    // edge, the embossed look.
    DrawBox(img, x0 + 4 * i + 1, y0 + 1, 1, 1, light);
    DrawBox(img, x0 + 4 * i, y0, 1, 1, dark);
  }
}

// Rows 1..11, the body, and rows H-11..H-1 of the banded panel.
struct Bands {
  std::array<BgrColor, 12> top;  // index = row, 0 unused
  BgrColor body;
  std::array<BgrColor, 12> bottom;  // index = k for row H - k, 0 unused
};

const Bands kBandsTheme0{
    {0, 0xF1D4C9, 0xE5C8BD, 0xE8C0A1, 0xE0B898, 0xE3B48E, 0xE0B18B, 0xE9B47F, 0xCE9963, 0xDDA064, 0xE2A66A, 0xE6AC76},
    0xE2A66A,
    {0, 0xE9E2C5, 0xE9E2C5, 0xE9E2C5, 0xFFE6AD, 0xF7DDA3, 0xFED59E, 0xF8CE97, 0xFCC592, 0xF3BD8A, 0xF1B681, 0xE6AC76}};
const Bands kBandsOther{
    {0, 0xF5F4F6, 0xF3F2F4, 0xEEEEEE, 0xEBEBEB, 0xEBE8EA, 0xEBE8EA, 0xEAEAEA, 0xE1E1E1, 0xE5E2E3, 0xEAE7E8, 0xE8EBE9},
    0xEAE7E8,
    {0, 0xFBFBFB, 0xFBFBFB, 0xFBFBFB, 0xFEFEFE, 0xFDFDFD, 0xFFFFFF, 0xFFFEFE, 0xF5F5F5, 0xF2F2F2, 0xEEF1EF, 0xE8EBE9}};

}  // namespace

BgrColor BlendColor(BgrColor a, BgrColor b) {
  // Channels 0 and 255 average 127.5, which rounds half to even to 128.
  return MakeBgr(CInt((Red(a) + Red(b)) / 2.0), CInt((Green(a) + Green(b)) / 2.0), CInt((Blue(a) + Blue(b)) / 2.0));
}

QColor ToQColor(BgrColor c) { return QColor(Red(c), Green(c), Blue(c)); }
BgrColor ToBgr(const QColor& c) { return MakeBgr(c.red(), c.green(), c.blue()); }

LabelSettings CellLabelSettings() {
  LabelSettings s;
  s.FrameColor = 0xE0E0E0;
  s.BackColorOLD = 0x80FF80;
  s.FillColor = 0xE0FFFF;
  s.Caption = QStringLiteral("语文");
  s.ForeColor = 0xFF0000;
  s.Font = SongTi(9);
  // Theme 5 draws with the label's own ColorFrom, BackColoR and FrameColor.
  s.ThemeColor = 5;
  s.ColorFrom = 0xE0E0E0;
  s.BackColoR = 0xFFFFFF;
  return s;
}

LabelSettings GhostLabelSettings() {
  LabelSettings s = CellLabelSettings();
  s.ForeColor = 0;
  return s;
}

LabelSettings HelpPanelSettings() {
  LabelSettings s;
  s.Style = 3;
  s.RoundedCornerTxtBox = true;
  s.BackColorOLD = 0xC0FFFF;
  s.FillColor = 0xE0FFFF;
  s.TextBoxColor = 0xB0EFF0;
  s.Font = SongTi(8.25);
  s.ColorFrom = 0;
  s.BackColoR = 0;
  s.Caption = QString();
  return s;
}

LabelFace::LabelFace() {
  // Only the theme and text format are applied, not StyleDefaults, so the member defaults stand as
  // the style 1 face.
  ApplyTheme();
  SetTextFormat();
}

LabelFace::LabelFace(const LabelSettings& s)
    : frameColor_(s.FrameColor),
      fillColor_(s.FillColor),
      rounded_(s.RoundedCornerTxtBox),
      caption_(s.Caption),
      alignment_(s.Alignment),
      style_(s.Style),
      foreColor_(s.ForeColor),
      textBoxColor_(s.TextBoxColor),
      backColorOld_(s.BackColorOLD),
      picture_(s.Picture),
      iconSize_(s.IconSize),
      iconAlignment_(s.IconAlignment),
      themeColor_(s.ThemeColor),
      colorFrom_(s.ColorFrom),
      backColoR_(s.BackColoR) {
  // ApplyTheme comes last because theme 5 reads the colours the initializers have just set;
  // StyleDefaults is not called, so the stored colours are not overwritten.
  SetTextFormat();
  SetFont(s.Font);
  ApplyTheme();
}

bool LabelFace::SetFrameColor(BgrColor v) {
  frameColor_ = v;
  // Under theme 5 the frame colour is also the drawing colour, so it takes effect without
  // ApplyTheme; other themes keep their own frame colour.
  if (themeColor_ == 5) drawFrameColor_ = v;
  return true;
}
bool LabelFace::SetFillColor(BgrColor v) {
  fillColor_ = v;
  return true;
}
bool LabelFace::SetRoundedCornerTxtBox(bool v) {
  rounded_ = v;
  return true;
}
bool LabelFace::SetCaption(const QString& v) {
  caption_ = v;
  return true;
}
bool LabelFace::SetAlignment(int v) {
  alignment_ = v;
  SetTextFormat();
  return true;
}
bool LabelFace::SetStyle(int v) {
  style_ = v;
  // The style's defaults overwrite colours and alignment set earlier, so set the style before
  // them.
  StyleDefaults();
  return true;
}
bool LabelFace::SetForeColor(BgrColor v) {
  foreColor_ = v;
  return true;
}
bool LabelFace::SetTextBoxColor(BgrColor v) {
  textBoxColor_ = v;
  return true;
}
bool LabelFace::SetBackColorOLD(BgrColor v) {
  backColorOld_ = v;
  return true;
}
bool LabelFace::SetFont(const QFont& v) {
  // Name, size, bold and italic follow the given font; the rest stays.
  font_.setFamilies(v.families().isEmpty() ? QStringList{v.family()} : v.families());
  // A font with no point size (pointSizeF() not above 0) keeps the current size.
  if (v.pointSizeF() > 0) font_.setPointSizeF(v.pointSizeF());
  font_.setBold(v.bold());
  font_.setItalic(v.italic());
  return true;
}
bool LabelFace::SetPicture(const QImage& v) {
  picture_ = v;
  return true;
}
bool LabelFace::SetIconSize(int v) {
  iconSize_ = v;
  return true;
}
bool LabelFace::SetIconAlignment(int v) {
  iconAlignment_ = v;
  return true;
}
bool LabelFace::SetThemeColor(int v) {
  // The false tells the caller no redraw is needed.
  if (v == themeColor_) return false;
  themeColor_ = v;
  ApplyTheme();
  return true;
}
bool LabelFace::SetColorFrom(BgrColor v) {
  colorFrom_ = v;
  // This goes straight into the drawing colour whatever the theme, until the next ApplyTheme
  // replaces it.
  drawColorFrom_ = v;
  return true;
}
bool LabelFace::SetBackColoR(BgrColor v) {
  backColoR_ = v;
  drawBackColor_ = v;
  return true;
}

void LabelFace::StyleDefaults() {
  switch (style_) {
    case 0:
      foreColor_ = 0xCF3603;
      frameColor_ = 0xC3C3C3;
      textBoxColor_ = kWhite;
      alignment_ = 0;
      // Style 0 takes the host background given through SetHostBackColor.
      fillColor_ = hostBack_;
      break;
    case 1:
    case 4:
      foreColor_ = kBlack;
      frameColor_ = kBlack;
      textBoxColor_ = kWhite;
      alignment_ = 2;
      // Styles 1 and 4 force theme 0 and its colours directly, bypassing SetThemeColor's no-change
      // check.
      themeColor_ = 0;
      ApplyTheme();
      break;
    case 2:
      foreColor_ = kBlack;
      frameColor_ = 0x6A6A6A;
      textBoxColor_ = 0xB0EFF0;
      alignment_ = 2;
      rounded_ = true;
      break;
    case 3:
      foreColor_ = kBlack;
      frameColor_ = kBlack;
      textBoxColor_ = 0xB0EFF0;
      alignment_ = 2;
      fillColor_ = 0xE0FFFF;
      break;
    default:
      // A style outside 0..4 returns here and changes nothing, not even the text format.
      return;
  }
  SetTextFormat();
}

void LabelFace::SetTextFormat() {
  // Alignment 0 gives left, 1 right, and every other value centred.
  textFormat_ = alignment_ == 0 ? 0x24 : alignment_ == 1 ? 0x26 : 0x25;
}

void LabelFace::ApplyTheme() {
  switch (themeColor_) {
    case 0:
      drawColorFrom_ = 0xE2A981;
      drawBackColor_ = 0xFEECDD;
      drawFrameColor_ = 0x800000;
      break;
    case 2:
      drawColorFrom_ = 0x8FC5B5;
      drawBackColor_ = 0xE1F9F7;
      drawFrameColor_ = 0x385D3F;
      break;
    case 3:
      drawColorFrom_ = 0xABC2C2;
      drawBackColor_ = 0xF2F8F8;
      drawFrameColor_ = 0x739191;
      break;
    case 4:
      drawColorFrom_ = 0x01ACD9;
      drawBackColor_ = 0xA5EFFF;
      drawFrameColor_ = 0x1E5B75;
      break;
    case 5:
      drawColorFrom_ = colorFrom_;
      drawBackColor_ = backColoR_;
      drawFrameColor_ = frameColor_;
      break;
    default:  // theme 1 and every value outside 0..5
      drawColorFrom_ = 0xB49799;
      drawBackColor_ = 0xFBF4F4;
      drawFrameColor_ = 0x6F4B4B;
      break;
  }
}

QImage LabelFace::Render(int w, int h) const {
  // A negative size gives an empty image, which RedrawLable leaves alone.
  QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
  img.setDotsPerMeterX(kDotsPerMeter96);
  img.setDotsPerMeterY(kDotsPerMeter96);
  RedrawLable(img);
  return img;
}

void LabelFace::RedrawLable(QImage& img) const {
  const int W = img.width(), H = img.height();
  if (W <= 0 || H <= 0) return;  // a face of no height only clears, and has nothing to clear
  // Every style paints over this fill; a style outside 0..4 shows only this fill and the caption.
  img.fill(ToQColor(backColorOld_));

  int rl = 0, rt = 0, rr = 0, rb = 0;  // the text rectangle R
  int iconX = 0, iconY = 0;
  switch (style_) {
    case 0:
      OutlinedRect(img, W, H, frameColor_, fillColor_);
      // Without a caption the text rectangle stays empty and an icon's top stays 0.
      if (!caption_.isEmpty()) {
        // Every alignment writes in the same inset box, aligned as asked.
        rl = 21, rt = 0, rr = W - 21, rb = H;
        iconY = CInt((H - iconSize_) / 2.0);
      }
      break;
    case 1:
      // W - 1 puts the gradient's right frame edge on the last column.
      DrawGradientBox(img, drawBackColor_, drawColorFrom_, W - 1, H, drawFrameColor_);
      rl = 6, rt = 2, rr = W - 6, rb = H;
      // The extra 6 sets the icon 3 pixels below centre.
      iconY = CInt((H + 6 - iconSize_) / 2.0);
      break;
    case 2: {
      if (rounded_) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(ToQColor(frameColor_));
        p.setBrush(ToQColor(textBoxColor_));
        // A radius of half the height gives fully round ends.
        p.drawRoundedRect(QRect(0, 0, W - 1, H - 1), H / 2.0, H / 2.0);
      } else {
        OutlinedRect(img, W, H, frameColor_, textBoxColor_);
      }
      rl = 24, rt = 0, rr = W - 24, rb = H - 1;
      iconX = 12;
      iconY = CInt((H - iconSize_) / 2.0);
      break;
    }
    case 3: {
      const Bands& bands = themeColor_ == 0 ? kBandsTheme0 : kBandsOther;
      // The body starts at row 12; the bands then overwrite rows 1..11 and H-11..H-1, and row 0
      // keeps the background. On a short face the bottom bands, drawn last, cover the top ones.
      FillBox(img, 0, 12, W, H - 12, bands.body);
      for (int y = 1; y <= 11; ++y) DrawLineDC(img, 0, y, W, y, bands.top[static_cast<size_t>(y)]);
      for (int k = 11; k >= 1; --k) DrawLineDC(img, 0, H - k, W, H - k, bands.bottom[static_cast<size_t>(k)]);
      rl = 6, rt = 0, rr = W - 6, rb = H - 1;
      iconY = CInt((H - iconSize_) / 2.0);
      break;
    }
    case 4:
      // The body is ColorFrom blended halfway to white, under a 6-row header shading from white to
      // ColorFrom.
      OutlinedRect(img, W, H, kBlack, BlendColor(drawColorFrom_, kWhite));
      DrawGradientBox(img, kWhite, drawColorFrom_, W - 1, 6, kBlack);
      DrawGripDots(img, kWhite, BlendColor(kBlack, drawColorFrom_), 6);
      rl = 6, rt = 8, rr = W - 6, rb = H;
      // The icon drops 6 pixels to clear the header.
      iconY = CInt((H - iconSize_) / 2.0) + 6;
      break;
    default:
      break;
  }

  const bool hasIcon = !picture_.isNull();
  const bool centred = alignment_ != 0 && alignment_ != 1;
  if (hasIcon) {
    // With iconSize 16 the step is 22: the icon's side of the rectangle moves in by 22, and
    // centred text loses 22 on the other side too, so it stays centred in the face.
    const int step = 6 + iconSize_;
    if (iconAlignment_ == 0) {
      // Style 2 sets the icon further in, past the rounded end, replacing its earlier iconX. An
      // iconAlignment other than 0 or 1 keeps the style's iconX and leaves the rectangle
      // unchanged.
      iconX = style_ == 2 ? 27 : 6;
      rl += step;
      if (centred) rr -= step;
    } else if (iconAlignment_ == 1) {
      iconX = style_ == 2 ? W - 27 - iconSize_ : W - 6 - iconSize_;
      rr -= step;
      if (centred) rl += step;
    }
  }

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Text needs a caption and a rectangle of positive size: a style 2 face 40 wide has rr = 16
  // below rl = 24, so nothing is written.
  if (!caption_.isEmpty() && rr > rl && rb > rt) {
    const QRect r(rl, rt, rr - rl, rb - rt);
    // With TextShowMnemonic, "&" underlines the next character and "&&" shows one "&".
    int flags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::TextShowMnemonic;
    flags |= alignment_ == 0 ? Qt::AlignLeft : alignment_ == 1 ? Qt::AlignRight : Qt::AlignHCenter;
    p.setClipRect(r);
    p.setFont(font_);
    p.setPen(ToQColor(foreColor_));
    p.drawText(r, flags, caption_);
    p.setClipping(false);
  }
  if (hasIcon) {
    // Style 4 keeps the icon below its header (row 8) and style 1 below row 5; other styles move
    // only a negative top, to 3.
    if (style_ == 4) {
      iconY = std::max(iconY, 8);
    } else if (style_ == 1) {
      iconY = std::max(iconY, 5);
    } else if (iconY < 0) {
      iconY = 3;
    }
    // The picture is scaled to an iconSize square.
    p.drawImage(QRect(iconX, iconY, iconSize_, iconSize_), picture_);
  }
}

}  // namespace kb
