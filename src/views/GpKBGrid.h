#pragma once
// The group and classroom occupancy grid: per slot how many classes hold a
// lesson of one subject or group, or in one classroom, with the classes in the
// tooltip. Read-only; a click highlights the cell and reports its slot.
#include "views/GridControl.h"
#include "views/gp_grid_model.h"

namespace kb {

class GpKBGrid final : public GridControl {
  Q_OBJECT
 public:
  explicit GpKBGrid(Document& d, QWidget* parent = nullptr);

  // Gpxz, GpNo, DispZou, DispLR, Bh, Bw; set Gpxz and GpNo, then ReWrite.
  GpGridState& State() { return model_.st; }
  const GpGridModel& Model() const { return model_; }
  // Cell label s (the one that shows slot s).
  const GridText& LabKB(int s) const { return model_.Surface.PlainCells.at(static_cast<size_t>(s)); }

  void ReSetAllKbThis();
  void ReWrite() override;
  // A click on cell label `index`.
  void LabKB_Click(int index);

  void ComZouClick(int i) override;
  void Command2Click(int i) override;
  void Command1Click() override;
  void Label1Click() override {}

 signals:
  void GpClick(int js, int Gpxz);

 private:
  // The print and settings kinds: 3 classroom, 4 subject or group.
  int Kind() const { return model_.st.Gpxz == 1 ? 3 : 4; }
  bool Shows() const;

  GpGridModel model_;
};

}  // namespace kb
