#pragma once
// The group and classroom view: the occupancy grid above a text box with the
// classes of the weekly cell last clicked, week by week, and a bar between them
// to share the height. czStr is "Sjs" and a classroom or "Sgp" and a subject or
// group; other keys leave the view as it is.
#include "mainwin/ViewControl.h"
#include "model/document.h"

class QPlainTextEdit;

namespace kb {

class GpKBGrid;
class Resizer;

class GPKB final : public ViewControl {
  Q_OBJECT
 public:
  explicit GPKB(Document& d, QWidget* parent = nullptr);
  void ReWrite() override;

  Resizer* Resizer1() const { return resizer_; }
  GpKBGrid* GpKBGrid1() const { return grid_; }
  QPlainTextEdit* Text1() const { return text1_; }
  // The detail text as built, lines ending in CR LF.
  const QString& DetailText() const { return detail_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void GpClick(int js, int Gpxz);

  Document& d_;
  Resizer* resizer_;
  GpKBGrid* grid_;
  QPlainTextEdit* text1_;
  int kind_ = 0;   // of the last ReWrite: 1 classroom, 0 subject or group
  QString name_;   // the name matched, read at the last ReWrite
  QString detail_;
};

}  // namespace kb
