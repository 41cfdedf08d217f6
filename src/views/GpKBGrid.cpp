/*
 * Wraps a GpGridModel as a grid control: the constructor routes each left-button release on the
 * picture to LabKB_Click for the cell under it, ReWrite rebuilds the model and title from State,
 * and a click highlights the cell and emits its slot with Gpxz. Print and settings go through the
 * hooks only while Shows finds a name for the current Gpxz and GpNo.
 */
#include "views/GpKBGrid.h"

#include <QMouseEvent>

#include "platform/bounded_text.h"

namespace kb {

GpKBGrid::GpKBGrid(Document& d, QWidget* parent) : GridControl(d, model_.Surface, parent) {
  setObjectName(QStringLiteral("GpKBGrid1"));
  Picture1()->OnMouse = [this](QMouseEvent* e, QPoint at) {
    if (e->type() != QEvent::MouseButtonRelease || e->button() != Qt::LeftButton) return;
    const int i = model_.CellAt(at);
    if (i >= 0) LabKB_Click(i);
  };
  Picture1()->Refresh();
}

bool GpKBGrid::Shows() const { return !OccupancyName(d_, model_.st.Gpxz, model_.st.GpNo).isEmpty(); }

void GpKBGrid::ReSetAllKbThis() {
  model_.ReSetAllKbThis(d_);
  Label1()->setText(BoundedText(model_.Title, kShownLabelChars));
}

void GpKBGrid::ReWrite() {
  SetZouButtons(model_.st.DispZou, model_.st.DispLR);
  model_.Rebuild(d_);
  Label1()->setText(BoundedText(model_.Title, kShownLabelChars));
  ResetSurfaceLeft();
  Picture1()->Refresh();
  UserControl_Resize();
}

void GpKBGrid::LabKB_Click(int index) {
  model_.Highlight(index);
  Picture1()->update();
  emit GpClick(index, model_.st.Gpxz);
}

void GpKBGrid::ComZouClick(int i) {
  for (int k = 0; k < ComZouCount(); ++k) SetYellow(ComZou(k), false);
  SetYellow(ComZou(i), true);
  // Button i selects DispZou i - 1, so button 0 sets -1.
  model_.st.DispZou = i - 1;
  ReWrite();
}

void GpKBGrid::Command2Click(int i) {
  // The content buttons only show the mode; "设置" opens the property sheet.
  if (i != 5 || !hooks_.Settings || !Shows()) return;
  hooks_.Settings(Kind(), model_.st.GpNo);
}

void GpKBGrid::Command1Click() {
  if (!hooks_.Print || !Shows()) return;
  // The last argument is 0 for a classroom and 1 otherwise.
  hooks_.Print(Kind(), model_.st.GpNo, model_.st.Gpxz == 1 ? 0 : 1);
}

}  // namespace kb
