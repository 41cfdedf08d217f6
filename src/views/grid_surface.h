#pragma once
// The items a grid's scrolled surface (`Picture1`) shows, in twips: lines, plain
// labels, face-drawn cell labels and the lesson-card panel. One widget paints
// them all; items are created on first need, take over the settings of their
// element 0 and are afterwards only moved, hidden and shown.
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <vector>

#include "label/label_face.h"

namespace kb {

constexpr BgrColor kSurfaceWhite = 0xFFFFFF;

struct GridLine {
  QLine Line;  // from (x1, y1) to (x2, y2), twips
  bool Visible = true;
  int Width = 1;  // pixels
};

// A plain text label.
struct GridText {
  enum Align { Left, Right, Centre };
  QRect Rect;  // twips
  QString Caption;
  BgrColor ForeColor = 0;
  BgrColor BackColor = kSurfaceWhite;
  Align Alignment = Left;
  bool WordWrap = false;
  bool Visible = true;
  QString Tip;
};

// A cell label painted with the label face. Every setter takes effect at the
// next paint: the face image is redrawn when it is next asked for.
class GridCell {
 public:
  explicit GridCell(const LabelSettings& s) : face_(s) {}

  QRect Rect;  // twips; cells are never resized
  bool Visible = true;
  QString Tip;

  const QString& Caption() const { return face_.Caption(); }
  void SetCaption(const QString& v) {
    if (v != face_.Caption()) Touch(face_.SetCaption(v));
  }
  BgrColor ForeColor() const { return face_.ForeColor(); }
  void SetForeColor(BgrColor v) {
    if (v != face_.ForeColor()) Touch(face_.SetForeColor(v));
  }
  BgrColor BackColoR() const { return face_.BackColoR(); }
  void SetBackColoR(BgrColor v) {
    if (v != face_.BackColoR()) Touch(face_.SetBackColoR(v));
  }
  const LabelFace& Face() const { return face_; }
  // The face at w x h pixels, drawn again after any change.
  const QImage& FaceImage(int w, int h) const;

 private:
  void Touch(bool redraw) { dirty_ = dirty_ || redraw; }

  LabelFace face_;
  mutable QImage image_;
  mutable bool dirty_ = true;
};

// Grows v to n elements, each new one a copy of element 0 (hidden).
template <typename T>
void EnsureItems(std::vector<T>& v, size_t n) {
  while (v.size() < n) {
    T copy = v.front();
    copy.Visible = false;
    v.push_back(copy);
  }
}

struct GridSurface {
  QSize Size;  // twips
  std::vector<GridLine> LineT, LineL, Line1;
  std::vector<GridText> Label2, LabXQ, LabJS, Label3;
  std::vector<GridCell> LabKB;       // cell labels of face-drawn grids, index = slot
  std::vector<GridText> PlainCells;  // cell labels of grids with plain cells, index = slot
  // The lesson-card panel; its cards and count labels lie relative to it.
  QRect Picture4;
  bool Picture4Visible = false;
  std::vector<GridCell> Labkc;
  std::vector<GridText> LabKC2;
  // The grade table's grade and class heads and its drag ghost (painted last).
  std::vector<GridText> LabLJ, LabBan, LabMove;
};

// The surface as designed: the frame of a grid with one cell label of slot 0
// (face-drawn when faces, else plain at plainCell) and the card panel's first
// card and count label.
GridSurface DesignedSurface(bool faces, const QRect& plainCell = QRect(1640, 1140, 615, 225));

}  // namespace kb
