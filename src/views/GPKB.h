#pragma once
// The group and classroom view: the occupancy grid above a text box with the
// classes of the weekly cell last clicked, week by week, and a bar between them
// to share the height. czStr is "Sjs" and a classroom or "Sgp" and a subject or
// group; other keys leave the view as it is.
#include "model/document.h"
#include "views/GridPanelView.h"

class QPlainTextEdit;

namespace kb {

class GpKBGrid;

class GPKB final : public GridPanelView {
  Q_OBJECT
 public:
  explicit GPKB(Document& d, QWidget* parent = nullptr);
  void ReWrite() override;

  GpKBGrid* GpKBGrid1() const { return grid_; }
  QPlainTextEdit* Text1() const { return text1_; }
  // The detail text as built, lines ending in CR LF.
  const QString& DetailText() const { return detail_; }

 private:
  void GpClick(int js, int Gpxz);

  Document& d_;
  GpKBGrid* grid_;
  QPlainTextEdit* text1_;
  int kind_ = 0;   // of the last ReWrite: 1 classroom, 0 subject or group
  QString name_;   // the name matched, read at the last ReWrite
  QString detail_;
};

}  // namespace kb
