#pragma once
// The grade and whole-school grid: every class of one grade (or of the school)
// side by side, one column per school day and class, paged by a horizontal
// scroll bar; a table taller than the control scrolls under a vertical bar. One
// surface widget paints the table of GradeTable; the content, week, settings
// and print buttons are real buttons on it.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "model/document.h"
#include "views/GridSurfaceView.h"
#include "views/cell_picker.h"
#include "views/grade_table.h"

namespace kb {

// What the grid's buttons reach outside the grids; an unset hook disables its
// button.
struct GradeGridHooks {
  // One print request (kind, index, content), as the class grid's.
  std::function<void(int xz, int BJ, int kblr)> Print;
  // The school's settings dialog (shown when the whole school is shown).
  std::function<void()> SystemSet;
  // The property sheet of grade lj.
  std::function<void(int lj)> SetLj;
};

class LjKBGrid final : public QWidget {
  Q_OBJECT
 public:
  explicit LjKBGrid(Document& d, QWidget* parent = nullptr);

  // lj, StartL, DispZou, DispLR; set lj and StartL, then ReWrite.
  GradeGridState& State() { return table_.st; }
  const GradeTable& Table() const { return table_; }

  void SetHooks(GradeGridHooks hooks);
  // The right-click picker (not owned); null: every pick is cancelled.
  void SetCellPicker(CellPicker* picker) { picker_ = picker ? picker : &cancelled_; }

  // Lays the table out for the document, lj, StartL and width; fills it.
  void ReWrite();
  // Refills heads and cells from StartL on.
  void WriteCells();
  // Colours every cell against cell label i: selected, same text, and for the
  // cells of i's class whether they could exchange with it.
  void ShowChange(int i);
  // The height in pixels that shows every period row and the bottom bar.
  int WholeHeight() const;

  // The buttons as the user presses them.
  void Command2Click(int i);
  void ComZouClick(int i);
  void Command1Click();

  // The mouse on cell label i (Button 1 left, 2 right, 4 middle; X, Y in twips
  // relative to the label), and the click (press and release on one label).
  void LabKB_MouseDown(int i, int Button, int Shift, float X, float Y);
  void LabKB_MouseMove(int i, int Button, int Shift, float X, float Y);
  void LabKB_MouseUp(int i, int Button, int Shift, float X, float Y);
  void LabKB_Click(int i);

  // Controls by their names.
  GridSurfaceView* Picture1() const { return picture1_; }
  QWidget* Picture2() const { return picture2_; }
  QPushButton* Command1() const { return command1_; }
  QPushButton* Command2(int i) const { return command2_.at(static_cast<size_t>(i)); }
  QPushButton* ComZou(int i) const;
  int ComZouCount() const { return static_cast<int>(comZou_.size()); }
  QLabel* LabelLJname() const { return title_; }
  QScrollBar* HScroll1() const { return hscroll1_; }
  // Scrolls the table when it is taller than the control (pixels).
  QScrollBar* VScroll1() const { return vscroll1_; }

 signals:
  void LjClick(int ban, int njs, bool Isban, int DispZou);
  void LjMove(int ban, int njs);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QPushButton* NewButton(QWidget* parent, const QString& caption, int leftTwips);
  void SetZouButtons();
  // Places the surface, the bars and the vertical scroll bar for the control's
  // size and the rows of the grade shown; returns the table's width (twips).
  int PlaceParts();
  void UpdateButtonsEnabled();
  void OnSurfaceMouse(QMouseEvent* e, QPoint twips);
  void Drop(int i);
  void ChooseCell(int i);
  bool ValidLabel(int i) const { return i >= 0 && i < table_.CellCount(); }

  Document& d_;
  GradeTable table_;
  GradeGridHooks hooks_;
  GridSurfaceView* picture1_;
  QWidget* picture2_;
  std::array<QPushButton*, 6> command2_{};
  QPushButton* command1_;
  std::vector<QPushButton*> comZou_;
  QLabel* title_;
  QScrollBar* hscroll1_;
  QScrollBar* vscroll1_;
  int widthTwips_ = -1;  // Picture1's width the table was laid out for
  int DownX = 0, DownY = 0;
  int capture_ = -1;     // the label that took the press, while a button is held
  CancelledCellPicker cancelled_;
  CellPicker* picker_ = &cancelled_;
};

}  // namespace kb
