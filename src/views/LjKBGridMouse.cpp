// The mouse on the grade grid: a click selects a cell and colours the cells of
// its class by whether they could exchange with it, a left drag exchanges two
// lessons of one class, a right click chooses the subject (or in the preset
// mode the preset) of a cell through the program's picker.
#include <QMouseEvent>

#include "engine/exchange.h"
#include "label/KBLable.h"
#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "platform/numbers.h"
#include "views/LjKBGrid.h"

namespace kb {

namespace {

constexpr BgrColor kDraggedText = 0xE0E0E0;  // (224, 224, 224)

bool StrictlyInside(const QRect& r, int x, int y) {
  return r.left() < x && x < r.left() + r.width() && r.top() < y && y < r.top() + r.height();
}

}  // namespace

void LjKBGrid::OnSurfaceMouse(QMouseEvent* e, QPoint at) {
  const int shift = KBLable::ShiftCode(e->modifiers());
  auto relative = [&](int i, float& X, float& Y) {
    const QRect& r = table_.Cell(i).Rect;
    X = static_cast<float>(at.x() - r.left());
    Y = static_cast<float>(at.y() - r.top());
  };
  float X = 0, Y = 0;
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      // The label pressed first keeps the moves and the release until every
      // button is up.
      if (capture_ < 0) capture_ = table_.CellAt(at);
      if (capture_ < 0) return;
      relative(capture_, X, Y);
      LabKB_MouseDown(capture_, KBLable::ButtonCode(e->button()), shift, X, Y);
      break;
    }
    case QEvent::MouseMove: {
      const int i = e->buttons() != Qt::NoButton ? capture_ : table_.CellAt(at);
      if (i < 0) return;
      relative(i, X, Y);
      LabKB_MouseMove(i, KBLable::ButtonCode(e->buttons()), shift, X, Y);
      break;
    }
    case QEvent::MouseButtonRelease: {
      const int i = capture_;
      if (e->buttons() == Qt::NoButton) capture_ = -1;
      if (i < 0) return;
      relative(i, X, Y);
      LabKB_MouseUp(i, KBLable::ButtonCode(e->button()), shift, X, Y);
      // A click: the left button pressed and released over the same label.
      if (e->button() == Qt::LeftButton && table_.CellAt(at) == i) LabKB_Click(i);
      break;
    }
    default:
      break;
  }
}

void LjKBGrid::LabKB_MouseDown(int i, int Button, int Shift, float X, float Y) {
  if (!ValidLabel(i)) return;
  const GridText& cell = table_.Cell(i);
  GridText& ghost = table_.Ghost();
  ghost.Rect.moveTo(cell.Rect.topLeft());
  ghost.Caption = cell.Caption;
  ghost.Visible = false;
  DownX = CInt(X);
  DownY = CInt(Y);
}

void LjKBGrid::LabKB_MouseMove(int i, int Button, int Shift, float X, float Y) {
  if (!ValidLabel(i)) return;
  GridText& cell = table_.Cell(i);
  if (Button == 1 && table_.st.DispLR != 4) {
    // No threshold: the first move with the left button drags.
    GridText& ghost = table_.Ghost();
    ghost.Rect.moveTo(CInt(cell.Rect.left() + X - DownX), CInt(cell.Rect.top() + Y - DownY));
    ghost.Visible = true;
    cell.ForeColor = kDraggedText;
    picture1_->update();
    return;
  }
  if (!cell.Visible) return;
  const auto [ban, njs] = table_.CellMap[static_cast<size_t>(i)];
  emit LjMove(ban, njs);
}

void LjKBGrid::LabKB_MouseUp(int i, int Button, int Shift, float X, float Y) {
  if (!ValidLabel(i)) return;
  if (Button == 1 && table_.Ghost().Visible) {
    Drop(i);
  } else if (Button == 2) {
    ChooseCell(i);
  }
}

void LjKBGrid::Drop(int i) {
  const GridText& ghost = table_.Ghost();
  const int cx = CInt(ghost.Rect.left() + ghost.Rect.width() / 2.0);
  const int cy = CInt(ghost.Rect.top() + ghost.Rect.height() / 2.0);
  const auto [b, s] = table_.CellMap[static_cast<size_t>(i)];
  const QString caption = table_.Cell(i).Caption;
  for (int j = 0; j < table_.CellCount(); ++j) {
    const GridText& target = table_.Cell(j);
    if (!target.Visible || !StrictlyInside(target.Rect, cx, cy) || target.Caption == caption) continue;
    const auto [bj, sj] = table_.CellMap[static_cast<size_t>(j)];
    if (b < 0 || bj != b) continue;
    // DoSwapKe starts the undo step and asks before a refused exchange.
    DoSwapKe(d_, table_.st.DispZou, b, sj, s);
    ReWrite();
    break;
  }
  table_.Ghost().Visible = false;
  table_.Cell(i).ForeColor = 0;
  picture1_->update();
}

void LjKBGrid::LabKB_Click(int i) {
  if (!ValidLabel(i) || !table_.Cell(i).Visible) return;
  const auto [b, s] = table_.CellMap[static_cast<size_t>(i)];
  const int zou = table_.st.DispZou;
  d_.SelNjs = zou != 0 ? s : -(s / WeekDiv(d_));
  emit LjClick(b, s, true, zou);
  ShowChange(i);
}

void LjKBGrid::ChooseCell(int i) {
  const auto [b, s] = table_.CellMap[static_cast<size_t>(i)];
  if (!ValidCell(d_, b, s)) return;
  const bool preset = table_.st.DispLR == 4;
  const CellChoice choice = picker_->PickClassCell(b, s, GetBanKbKm(d_, b, s, preset));
  if (!choice.chosen) {
    // A closed picker changes and records nothing (applying the current code
    // again would re-place, clear or spread the lesson); its menu may have
    // changed the subjects, so the cells are filled afresh.
    WriteCells();
    return;
  }
  d_.history().SetDqPoint(0);
  const BanRec& ban = d_.Ban[static_cast<size_t>(b)];
  bool place = true;
  if (preset && !ban.UseOwnYs) {
    d_.prompt().Message(QStringLiteral("请先在班属性页里勾上“自定义预设课表”。"));
    place = false;
  } else if (!preset && GetBanYs(d_, b, s).isEmpty()) {
    d_.prompt().Message(QStringLiteral("请在“预设”视图完成这个操作！"));
    place = false;
  }
  if (place) {
    if (table_.st.DispZou == 0) {
      SetKeAllZou(d_, b, s, choice.km, preset, false);
    } else {
      SetKe(d_, b, s, choice.km, preset, false);
    }
  }
  WriteCells();
}

}  // namespace kb
