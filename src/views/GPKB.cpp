#include "views/GPKB.h"

#include <QPlainTextEdit>

#include "mainwin/Resizer.h"
#include "platform/twips.h"
#include "views/GpKBGrid.h"
#include "views/occupancy_detail.h"

namespace kb {

GPKB::GPKB(Document& d, QWidget* parent) : ViewControl(parent), d_(d) {
  resizer_ = new Resizer(this);
  resizer_->setObjectName(QStringLiteral("Resizer1"));
  grid_ = new GpKBGrid(d, resizer_);
  text1_ = new QPlainTextEdit(resizer_);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  resizer_->SetControls(grid_, text1_);
  resizer_->SetOrientation(0);
  resizer_->setSizes({TwipsToPx(1815), TwipsToPx(1395)});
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
}

void GPKB::GpClick(int js, int) {
  detail_ = OccupancyDetail(d_, kind_, name_, js);
  QString shown = detail_;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (shown.endsWith(u'\n')) shown.chop(1);
  text1_->setPlainText(shown);
}

void GPKB::resizeEvent(QResizeEvent* e) {
  ViewControl::resizeEvent(e);
  resizer_->setGeometry(rect());
}

}  // namespace kb
