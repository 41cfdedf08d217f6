/*
 * Caches each cell's drawn face and builds the grid surface as designed. FaceImage renders anew
 * when the size changes, and otherwise redraws in place only after a setter marked the face dirty.
 * DesignedSurface fills element 0 of each item list; EnsureItems later copies it, so these twip
 * positions are the templates every laid-out line, head and cell starts from.
 */
#include "views/grid_surface.h"

#include "label/song_ti.h"

namespace kb {

const QImage& GridCell::FaceImage(int w, int h) const {
  if (dirty_ || image_.width() != w || image_.height() != h) {
    // A new size needs a new image; at the same size the face redraws into the existing one.
    if (image_.width() != w || image_.height() != h) {
      image_ = face_.Render(w, h);
    } else {
      face_.RedrawLable(image_);
    }
    dirty_ = false;
  }
  return image_;
}

GridSurface DesignedSurface(bool faces, const QRect& plainCell) {
  GridSurface s;
  s.Size = QSize(5415, 3135);
  s.LineT = {{QLine(240, 480, 3360, 480)}, {QLine(240, 1080, 3600, 1080)}, {QLine(600, 1440, 3240, 1440)}};
  s.LineL = {{QLine(240, 480, 240, 2400)}, {QLine(600, 1080, 600, 2400)}, {QLine(1560, 480, 1560, 2040)}};
  s.Line1 = {{QLine(720, 480, 1560, 1080)}, {QLine(240, 720, 1560, 1080)}};
  auto text = [](QRect r, const char16_t* caption) {
    GridText t;
    t.Rect = r;
    t.Caption = QString::fromUtf16(caption);
    return t;
  };
  s.Label2 = {text(QRect(285, 840, 495, 255), u"时间"), text(QRect(360, 525, 495, 255), u"课程"),
              text(QRect(1080, 600, 495, 255), u"星期")};
  s.LabXQ = {text(QRect(1680, 720, 735, 255), u"星期一")};
  GridText js = text(QRect(600, 1200, 975, 255), u"第一节");
  js.Alignment = GridText::Centre;
  s.LabJS = {js};
  GridText am = text(QRect(360, 1200, 255, 615), u"上  午");
  am.WordWrap = true;
  GridText pm = text(QRect(360, 1200, 255, 615), u"下  午");
  pm.WordWrap = true;
  s.Label3 = {am, pm};
  if (faces) {
    GridCell cell(CellLabelSettings());
    cell.SetCaption(QString());  // cells of weeks never shown stay empty
    cell.Rect = QRect(1680, 1200, 735, 255);
    s.LabKB.push_back(cell);
  } else {
    GridText cell;
    cell.Rect = plainCell;
    cell.Alignment = GridText::Centre;
    s.PlainCells.push_back(cell);
  }
  s.Picture4 = QRect(0, 1560, 4815, 1095);
  // The card panel shows only on face-drawn grids.
  s.Picture4Visible = faces;
  GridCell card(CellLabelSettings());
  card.Rect = QRect(120, 120, 735, 255);
  s.Labkc.push_back(card);
  GridText count;
  count.Rect = QRect(840, 120, 3975, 255);
  s.LabKC2.push_back(count);
  return s;
}

}  // namespace kb
