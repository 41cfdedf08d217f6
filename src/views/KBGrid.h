#pragma once
// The class and teacher timetable grid: one surface widget paints the cell
// model of KbGridModel; the week buttons, the content buttons, the settings and
// print buttons and the title reach the program through its hooks.
#include "label/KBLable.h"
#include "views/GridControl.h"
#include "views/cell_picker.h"
#include "views/kb_grid_model.h"

namespace kb {

class KBGrid final : public GridControl {
  Q_OBJECT
 public:
  explicit KBGrid(Document& d, QWidget* parent = nullptr);

  // The public variables (tea, ban, DispZou, DispLR, Bh, Bw) and the map.
  KbGridState& State() { return model_.st; }
  const KbGridState& State() const { return model_.st; }
  const KbGridModel& Model() const { return model_; }
  const GridSurface& Surface() const { return model_.Surface; }

  // Cell label s, card i, count label i (the items of the surface).
  const GridCell& LabKB(int s) const { return model_.Surface.LabKB.at(static_cast<size_t>(s)); }
  const GridCell& Labkc(int i) const { return model_.Surface.Labkc.at(static_cast<size_t>(i)); }
  const GridText& LabKC2(int i) const { return model_.Surface.LabKC2.at(static_cast<size_t>(i)); }

  // The drag ghosts of a cell and of a card, and their places in twips in the
  // control's own coordinates.
  KBLable* LabMove() const { return labMove_; }
  KBLable* CommandL() const { return commandL_; }
  const QRect& LabMoveRect() const { return moveRect_; }
  const QRect& CommandLRect() const { return cmdRect_; }

  // The right-click pickers (not owned); null: every pick is cancelled.
  void SetCellPicker(CellPicker* picker) { picker_ = picker ? picker : &cancelled_; }

  // The mouse on a cell label, a card and the card panel, as the surface hands
  // it on: Button 1 left, 2 right, 4 middle; X, Y in twips relative to the item.
  void LabKB_MouseDown(int i, int Button, int Shift, float X, float Y);
  void LabKB_MouseMove(int i, int Button, int Shift, float X, float Y);
  void LabKB_MouseUp(int i, int Button, int Shift, float X, float Y);
  void Labkc_MouseDown(int i, int Button, int Shift, float X, float Y);
  void Labkc_MouseMove(int i, int Button, int Shift, float X, float Y);
  void Labkc_MouseUp(int i, int Button, int Shift, float X, float Y);
  void Picture4_MouseUp(int Button, int Shift, float X, float Y);

  // The press colourings and the teacher grid's preview.
  void ShowChange(int s);
  void ShowPreview(int c);
  void ShowPut(int i);

  // Rebuilds the map, the title, the layout, every text and colour.
  void ReWrite() override;
  void ReSetAllKbThis();
  void ReColorKb();
  void WriteKcList();

  // The buttons as the user presses them.
  void ComZouClick(int i) override;
  void Command2Click(int i) override;
  void Command1Click() override;
  void Label1Click() override;

 signals:
  void KBClick(int ban, int njs, bool Isban, int DispZou);
  void KBmove(int ban, int njs);

 private:
  // What the pointer is over: a cell, a card, a count label, the panel.
  struct Hit {
    enum Kind { None, Cell, Card, Count, Panel } kind = None;
    int index = -1;
    QPoint origin;  // the item's top-left in the surface's twips
  };
  Hit HitAt(QPoint surfaceTwips) const;
  // A press picks the item under the pointer; it keeps the moves and the
  // release until the last button is up.
  void OnSurfaceMouse(QMouseEvent* e, QPoint surfaceTwips);
  void Dispatch(const Hit& hit, QEvent::Type type, int Button, int Shift, QPoint surfaceTwips);
  // The right button's choice of the subject (or preset) of cell i.
  void ChooseCell(int i);
  int Picture1Left() const;
  int Picture1Top() const;
  void PlaceGhost(KBLable* ghost, QRect& rect, int left, int top, bool visible);
  void HideGhosts();

  KbGridModel model_;
  KBLable* labMove_;
  KBLable* commandL_;
  QRect moveRect_, cmdRect_;
  int DownX = 0, DownY = 0;          // grab offset of a cell drag
  int CardDownX = 0, CardDownY = 0;  // grab offset of a card drag
  bool cardDrag_ = false;            // the card was pressed with the left button
  Hit capture_;
  CancelledCellPicker cancelled_;
  CellPicker* picker_ = &cancelled_;
};

}  // namespace kb
