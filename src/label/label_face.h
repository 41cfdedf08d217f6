#pragma once
// The face of the owner-drawn cell label: its properties, the three colours the
// styles draw with, and the routine that paints the face into an image. Pixel
// rules: no antialiasing, a line colours its start point but not its end, a
// rectangle (l, t, r, b) covers l..r-1 and t..b-1. Colours are &HBBGGRR numbers.
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>

namespace kb {

using BgrColor = std::uint32_t;

// The stored settings of one label instance: the defaults of a label that is
// read from its form, and the presets of the system's instances below.
struct LabelSettings {
  BgrColor FrameColor = 0;
  BgrColor BackColorOLD = 0xFFFFFF;  // the host's background (white hosts)
  BgrColor FillColor = 0xFFFFFF;     // the host's background
  BgrColor TextBoxColor = 0xFFFFFF;
  int Style = 1;
  bool RoundedCornerTxtBox = false;
  QString Caption;
  BgrColor ForeColor = 0;
  int Alignment = 2;
  int IconAlignment = 0;
  QFont Font;  // the host's font
  QImage Picture;
  int IconSize = 16;
  int ThemeColor = 0;
  BgrColor ColorFrom = 0x9E9EFF;
  BgrColor BackColoR = 0xF0F0FF;
};

// A grid cell, a lesson card and the card ghost: a white-to-grey gradient with
// a grey frame and blue text in 宋体 9 point.
LabelSettings CellLabelSettings();
// The cell ghost: the cell's settings with black text.
LabelSettings GhostLabelSettings();
// The help pop-up's panel: the banded style-3 face under theme 0.
LabelSettings HelpPanelSettings();

class LabelFace {
 public:
  // A new label that has no stored settings: style 1, theme 0, black text,
  // ColorFrom and BackColoR 0.
  LabelFace();
  // Takes over stored settings (text format, font, theme), as a label read
  // from its form does.
  explicit LabelFace(const LabelSettings& s);

  // --- properties; every setter returns whether the face must be redrawn ---
  BgrColor FrameColor() const { return frameColor_; }
  bool SetFrameColor(BgrColor v);
  BgrColor FillColor() const { return fillColor_; }
  bool SetFillColor(BgrColor v);
  bool RoundedCornerTxtBox() const { return rounded_; }
  bool SetRoundedCornerTxtBox(bool v);
  const QString& Caption() const { return caption_; }
  bool SetCaption(const QString& v);
  int Alignment() const { return alignment_; }
  bool SetAlignment(int v);
  int Style() const { return style_; }
  bool SetStyle(int v);
  BgrColor ForeColor() const { return foreColor_; }
  bool SetForeColor(BgrColor v);
  BgrColor TextBoxColor() const { return textBoxColor_; }
  bool SetTextBoxColor(BgrColor v);
  BgrColor BackColorOLD() const { return backColorOld_; }
  bool SetBackColorOLD(BgrColor v);
  const QFont& Font() const { return font_; }
  bool SetFont(const QFont& v);
  const QImage& Picture() const { return picture_; }
  bool SetPicture(const QImage& v);
  int IconSize() const { return iconSize_; }
  bool SetIconSize(int v);
  int IconAlignment() const { return iconAlignment_; }
  bool SetIconAlignment(int v);
  int ThemeColor() const { return themeColor_; }
  // An unchanged theme does nothing (false).
  bool SetThemeColor(int v);
  BgrColor ColorFrom() const { return colorFrom_; }
  bool SetColorFrom(BgrColor v);
  BgrColor BackColoR() const { return backColoR_; }
  bool SetBackColoR(BgrColor v);

  // The host's background colour, which style 0's defaults take as FillColor.
  void SetHostBackColor(BgrColor v) { hostBack_ = v; }

  // --- derived state ---
  BgrColor DrawColorFrom() const { return drawColorFrom_; }
  BgrColor DrawBackColor() const { return drawBackColor_; }
  BgrColor DrawFrameColor() const { return drawFrameColor_; }
  // &H24 left, &H26 right, &H25 centred.
  int TextFormat() const { return textFormat_; }

  // The colours, alignment and box shape a style brings; nothing for a style
  // outside 0..4.
  void StyleDefaults();
  void SetTextFormat();
  // The three drawing colours from ThemeColor (theme 5: the label's own).
  void ApplyTheme();

  // Paints the whole face into img (its size is the face's W x H pixels).
  void RedrawLable(QImage& img) const;
  // A fresh image of w x h pixels holding the face.
  QImage Render(int w, int h) const;

 private:
  BgrColor frameColor_ = 0;
  BgrColor fillColor_ = 0xFFFFFF;
  bool rounded_ = false;
  QString caption_;
  int alignment_ = 2;
  int style_ = 1;
  BgrColor foreColor_ = 0;
  BgrColor textBoxColor_ = 0xFFFFFF;
  BgrColor backColorOld_ = 0xFFFFFF;
  QFont font_;
  QImage picture_;
  int iconSize_ = 16;
  int iconAlignment_ = 0;
  int themeColor_ = 0;
  BgrColor colorFrom_ = 0;
  BgrColor backColoR_ = 0;
  BgrColor hostBack_ = 0xFFFFFF;

  BgrColor drawColorFrom_ = 0;
  BgrColor drawBackColor_ = 0;
  BgrColor drawFrameColor_ = 0;
  int textFormat_ = 0x25;
};

// The colour halfway between a and b, each channel rounded half to even.
BgrColor BlendColor(BgrColor a, BgrColor b);

// An &HBBGGRR colour as a QColor, and back.
QColor ToQColor(BgrColor c);
BgrColor ToBgr(const QColor& c);

}  // namespace kb
