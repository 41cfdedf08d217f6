#pragma once
// The owner-drawn label: one line of text on a styled face, kept in an image
// that every setter and every resize redraws. It passes presses, moves and
// releases on with the pointer in twips relative to itself; Qt's implicit grab
// keeps sending moves and the release to the label that was pressed.
#include <QImage>
#include <QWidget>

#include "label/label_face.h"

namespace kb {

class KBLable final : public QWidget {
  Q_OBJECT
 public:
  // A label with no stored settings (style 1, theme 0, black on black).
  explicit KBLable(QWidget* parent = nullptr);
  // A label read from its stored settings.
  explicit KBLable(const LabelSettings& s, QWidget* parent = nullptr);

  const LabelFace& Face() const { return face_; }
  // The face as last drawn.
  const QImage& FaceImage() const { return image_; }

  BgrColor FrameColor() const { return face_.FrameColor(); }
  void SetFrameColor(BgrColor v) { Apply(face_.SetFrameColor(v)); }
  BgrColor FillColor() const { return face_.FillColor(); }
  void SetFillColor(BgrColor v) { Apply(face_.SetFillColor(v)); }
  bool RoundedCornerTxtBox() const { return face_.RoundedCornerTxtBox(); }
  void SetRoundedCornerTxtBox(bool v) { Apply(face_.SetRoundedCornerTxtBox(v)); }
  const QString& Caption() const { return face_.Caption(); }
  void SetCaption(const QString& v) { Apply(face_.SetCaption(v)); }
  int Alignment() const { return face_.Alignment(); }
  void SetAlignment(int v) { Apply(face_.SetAlignment(v)); }
  int Style() const { return face_.Style(); }
  void SetStyle(int v) { Apply(face_.SetStyle(v)); }
  BgrColor ForeColor() const { return face_.ForeColor(); }
  void SetForeColor(BgrColor v) { Apply(face_.SetForeColor(v)); }
  BgrColor TextBoxColor() const { return face_.TextBoxColor(); }
  void SetTextBoxColor(BgrColor v) { Apply(face_.SetTextBoxColor(v)); }
  BgrColor BackColorOLD() const { return face_.BackColorOLD(); }
  void SetBackColorOLD(BgrColor v) { Apply(face_.SetBackColorOLD(v)); }
  const QFont& Font() const { return face_.Font(); }
  void SetFont(const QFont& v) { Apply(face_.SetFont(v)); }
  const QImage& Picture() const { return face_.Picture(); }
  void SetPicture(const QImage& v) { Apply(face_.SetPicture(v)); }
  int IconSize() const { return face_.IconSize(); }
  void SetIconSize(int v) { Apply(face_.SetIconSize(v)); }
  int IconAlignment() const { return face_.IconAlignment(); }
  void SetIconAlignment(int v) { Apply(face_.SetIconAlignment(v)); }
  int ThemeColor() const { return face_.ThemeColor(); }
  void SetThemeColor(int v) { Apply(face_.SetThemeColor(v)); }
  BgrColor ColorFrom() const { return face_.ColorFrom(); }
  void SetColorFrom(BgrColor v) { Apply(face_.SetColorFrom(v)); }
  BgrColor BackColoR() const { return face_.BackColoR(); }
  void SetBackColoR(BgrColor v) { Apply(face_.SetBackColoR(v)); }

  // Redraws the face image from the properties.
  void RedrawLable();
  // How often the face was drawn (an unchanged theme draws nothing).
  int Redraws() const { return redraws_; }

  // Qt's mouse state as the label reports it: Button 1 left, 2 right, 4
  // middle; Shift 1 shift, 2 control, 4 alt.
  static int ButtonCode(Qt::MouseButtons b);
  static int ShiftCode(Qt::KeyboardModifiers m);

 signals:
  void MouseDown(int Button, int Shift, float X, float Y);
  void MouseMove(int Button, int Shift, float X, float Y);
  void MouseUp(int Button, int Shift, float X, float Y);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Apply(bool redraw) {
    if (redraw) RedrawLable();
  }

  LabelFace face_;
  QImage image_;
  int redraws_ = 0;
};

}  // namespace kb
