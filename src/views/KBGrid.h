#pragma once
// The class and teacher timetable grid: one surface widget paints the cell
// model of KbGridModel; the week buttons, the content buttons, the settings and
// print buttons and the title reach the program through its hooks.
#include "views/GridControl.h"
#include "views/kb_grid_model.h"
#include "views/label/KBLable.h"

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

  // The drag ghosts of a cell and of a card.
  KBLable* LabMove() const { return labMove_; }
  KBLable* CommandL() const { return commandL_; }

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
  KbGridModel model_;
  KBLable* labMove_;
  KBLable* commandL_;
};

}  // namespace kb
