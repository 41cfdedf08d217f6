/*
 * Stacks the occupancy grid above a read-only text box and ties them together: ReWrite resolves
 * czStr, records the kind and name and rebuilds the grid, and a grid click then builds the detail
 * for that slot from the kind and name recorded at the last ReWrite.
 */
#include "views/GPKB.h"

#include <QPlainTextEdit>

#include "mainwin/Resizer.h"
#include "views/GpKBGrid.h"
#include "views/occupancy_detail.h"

namespace kb {

GPKB::GPKB(Document& d, QWidget* parent) : GridPanelView(parent), d_(d) {
  grid_ = new GpKBGrid(d, Resizer1());
  text1_ = new QPlainTextEdit(Resizer1());
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Stack(grid_, text1_, 1815, 1395, [this] { return grid_->WholeHeight(); });
  connect(grid_, &GpKBGrid::GpClick, this, &GPKB::GpClick);
}

void GPKB::ReWrite() {
  const auto target = OccupancyTargetOf(d_, czStr);
  if (!target) return;
  kind_ = target->Gpxz;
  name_ = target->Name;
  grid_->State().Gpxz = target->Gpxz;
  grid_->State().GpNo = target->GpNo;
  grid_->ReWrite();
  FitGridPane();
}

void GPKB::GpClick(int js, int) {
  detail_ = OccupancyDetail(d_, kind_, name_, js);
  QString shown = detail_;
  // The box shows LF lines without the final break, while detail_ keeps CR LF.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (shown.endsWith(u'\n')) shown.chop(1);
  text1_->setPlainText(shown);
}

}  // namespace kb
