// The mouse on the class and teacher grid: presses colour the grid, a left
// drag of a cell exchanges two lessons or (onto the card panel) removes one, a
// left drag of a card places its subject, a right click chooses a cell's
// subject through the program's picker.
#include <QMouseEvent>

#include "engine/exchange.h"
#include "engine/placement_check.h"
#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "views/KBGrid.h"
#include "views/grid_colors.h"
#include "views/grid_colouring.h"

namespace kb {

namespace {

// Fore colour given to a cell while it is dragged, so the source looks faded.
constexpr BgrColor kDraggedText = 0xE0E0E0;  // (224, 224, 224)

// Edges are excluded: for a rect with left 100 and width 50, both x = 100 and x = 150 fall
// outside.
bool StrictlyInside(const QRect& r, int x, int y) {
  return r.left() < x && x < r.left() + r.width() && r.top() < y && y < r.top() + r.height();
}

// The reason of the first week that refuses lesson km in weekly cell njs (the
// all-weeks check leaves the reason of its last week, which may allow it).
QString FirstRefusingReason(Document& d, int ban, int njs, int km) {
  // Weekly cell njs + w is checked for each week in turn; if no week refuses, the reason left by
  // the last check is returned.
  for (int w = 0; w < WeekDiv(d); ++w) {
    if (CheckKe(d, ban, njs + w, km, -99, -1, -1) != 0) return d.ReasonStr;
  }
  return d.ReasonStr;
}

// Gives -1 for an index outside KbBan.
int KbBanOf(const KbGridState& st, int s) {
  return s >= 0 && s < static_cast<int>(st.KbBan.size()) ? st.KbBan[static_cast<size_t>(s)] : -1;
}

}  // namespace

// The scroll values are twips, so the surface's left in control twips is their negation.
int KBGrid::Picture1Left() const { return -HScroll1()->value(); }
int KBGrid::Picture1Top() const { return -VScroll1()->value(); }

// The rect is in twips and the widget is placed in pixels; raise keeps the ghost above the bars.
void KBGrid::PlaceGhost(KBLable* ghost, QRect& rect, int left, int top, bool visible) {
  rect.moveTo(left, top);
  ghost->move(TwipsToPx(left), TwipsToPx(top));
  ghost->raise();
  ghost->setVisible(visible);
}

void KBGrid::ShowChange(int s) {
  kb::ShowChange(d_, model_, s);
  Picture1()->update();
}

void KBGrid::ShowPreview(int c) {
  kb::ShowPreview(d_, model_, c);
  Picture1()->update();
}

void KBGrid::ShowPut(int i) {
  kb::ShowPut(d_, model_, i);
  Picture1()->update();
}

// --- dispatch ---

KBGrid::Hit KBGrid::HitAt(QPoint at) const {
  // Cell labels are tried first, then, inside the panel, cards, then count labels, and then the
  // panel itself; a point outside all of these gives None.
  const GridSurface& s = model_.Surface;
  for (size_t i = 0; i < s.LabKB.size(); ++i) {
    if (s.LabKB[i].Visible && s.LabKB[i].Rect.contains(at)) return {Hit::Cell, static_cast<int>(i), s.LabKB[i].Rect.topLeft()};
  }
  if (!s.Picture4Visible || !s.Picture4.contains(at)) return {};
  const QPoint in = at - s.Picture4.topLeft();
  for (size_t i = 0; i < s.Labkc.size(); ++i) {
    if (s.Labkc[i].Visible && s.Labkc[i].Rect.contains(in))
      return {Hit::Card, static_cast<int>(i), s.Labkc[i].Rect.topLeft() + s.Picture4.topLeft()};
  }
  for (size_t i = 0; i < s.LabKC2.size(); ++i) {
    // A count hit keeps a zero origin; Dispatch does nothing with it.
    if (s.LabKC2[i].Visible && s.LabKC2[i].Rect.contains(in)) return {Hit::Count, static_cast<int>(i), {}};
  }
  return {Hit::Panel, -1, s.Picture4.topLeft()};
}

void KBGrid::OnSurfaceMouse(QMouseEvent* e, QPoint at) {
  const int shift = KBLable::ShiftCode(e->modifiers());
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      // Only the first press chooses the item; a second button pressed while the first is held
      // goes to the same item.
      if (capture_.kind == Hit::None) capture_ = HitAt(at);
      Dispatch(capture_, e->type(), KBLable::ButtonCode(e->button()), shift, at);
      break;
    case QEvent::MouseMove:
      // With a button held the moves belong to the item pressed; a press
      // outside every item drags nothing.
      if (e->buttons() != Qt::NoButton) {
        Dispatch(capture_, e->type(), KBLable::ButtonCode(e->buttons()), shift, at);
      } else {
        // With no button held, hovering goes to whatever item is under the pointer now.
        Dispatch(HitAt(at), e->type(), KBLable::ButtonCode(e->buttons()), shift, at);
      }
      break;
    case QEvent::MouseButtonRelease: {
      const Hit hit = capture_;
      // The capture is kept until every button is up, and the released item still gets this
      // release.
      if (e->buttons() == Qt::NoButton) capture_ = {};
      Dispatch(hit, e->type(), KBLable::ButtonCode(e->button()), shift, at);
      break;
    }
    default:
      break;
  }
}

void KBGrid::Dispatch(const Hit& hit, QEvent::Type type, int Button, int Shift, QPoint at) {
  // X and Y are relative to the item's top-left; for the panel, relative to the panel.
  const float X = static_cast<float>(at.x() - hit.origin.x());
  const float Y = static_cast<float>(at.y() - hit.origin.y());
  const bool down = type == QEvent::MouseButtonPress, up = type == QEvent::MouseButtonRelease;
  switch (hit.kind) {
    case Hit::Cell:
      if (down) LabKB_MouseDown(hit.index, Button, Shift, X, Y);
      else if (up) LabKB_MouseUp(hit.index, Button, Shift, X, Y);
      else LabKB_MouseMove(hit.index, Button, Shift, X, Y);
      break;
    case Hit::Card:
      if (down) Labkc_MouseDown(hit.index, Button, Shift, X, Y);
      else if (up) Labkc_MouseUp(hit.index, Button, Shift, X, Y);
      else Labkc_MouseMove(hit.index, Button, Shift, X, Y);
      break;
    case Hit::Panel:
      if (up) Picture4_MouseUp(Button, Shift, X, Y);
      break;
    default:
      break;
  }
}

// --- cells ---

void KBGrid::LabKB_MouseDown(int i, int Button, int Shift, float X, float Y) {
  if (i < 0 || i >= static_cast<int>(model_.Surface.LabKB.size())) return;
  const GridCell& cell = model_.Surface.LabKB[static_cast<size_t>(i)];
  labMove_->SetCaption(cell.Caption());
  // The ghost is put on the cell but stays hidden until the first left-button move.
  PlaceGhost(labMove_, moveRect_, cell.Rect.left(), cell.Rect.top(), false);
  // DownX is X plus the horizontal scroll. With cell left 1000, scroll 200 and a press at X 50, a
  // move to X 80 puts the ghost at 1000 + 80 - 250 = 830 in control twips, 30 to the right of the
  // cell.
  DownX = CInt(X - Picture1Left());
  DownY = CInt(Y - Picture1Top());
  // Pressing an empty cell keeps the previous SelBan.
  if (!cell.Caption().isEmpty()) model_.st.SelBan = KbBanOf(model_.st, i);
  d_.SelNjs = i;
  ShowChange(i);
}

void KBGrid::LabKB_MouseMove(int i, int Button, int Shift, float X, float Y) {
  KbGridState& st = model_.st;
  // In content mode 4 moves are ignored entirely: no drag and no hover.
  if (st.DispLR == 4 || i < 0 || i >= static_cast<int>(model_.Surface.LabKB.size())) return;
  GridCell& cell = model_.Surface.LabKB[static_cast<size_t>(i)];
  if (Button == 1) {
    // No threshold: the first move with the left button drags.
    PlaceGhost(labMove_, moveRect_, CInt(cell.Rect.left() + X - DownX), CInt(cell.Rect.top() + Y - DownY), true);
    cell.SetForeColor(kDraggedText);
    Picture1()->update();
    return;
  }
  const int ban = KbBanOf(st, i);
  // A class view, or a filled cell that is not a preview, reports its own class. A teacher view
  // over an empty or preview cell shows the preview and reports SelBan.
  if (st.IsClassView() || (!cell.Caption().isEmpty() && cell.ForeColor() != kPreviewText)) {
    emit KBmove(ban, i);
    return;
  }
  ShowPreview(i);
  emit KBmove(st.SelBan, i);
}

void KBGrid::LabKB_MouseUp(int i, int Button, int Shift, float X, float Y) {
  KbGridState& st = model_.st;
  if (i < 0 || i >= static_cast<int>(model_.Surface.LabKB.size())) return;
  // A right-button release opens the picker instead of finishing a drag.
  if (Button == 2) {
    ChooseCell(i);
    return;
  }
  if (Button != 1) return;
  // A visible ghost means the left button moved after the press.
  if (labMove_->isVisible()) {
    const GridSurface& s = model_.Surface;
    // moveRect_.left() minus Picture1Left() is the ghost's left in surface twips; passing the
    // panel's left edge counts as a drop on the panel.
    if (s.Picture4Visible && moveRect_.left() - Picture1Left() > s.Picture4.left()) {
      // Dropped on the card panel: the lesson goes.
      d_.history().SetDqPoint(0);
      // DispZou 0 clears the lesson in every week, any other value only in the shown week.
      if (st.DispZou == 0) {
        SetKeAllZou(d_, st.ban, i, kKmAuto, false, false);
      } else {
        SetKe(d_, st.ban, i, kKmAuto, false, false);
      }
    } else if (KbBanOf(st, i) >= 0) {
      // A free teacher slot has no class to exchange in: such a drag only redraws.
      const int cx = CInt(moveRect_.left() + moveRect_.width() / 2.0 - Picture1Left());
      const int cy = CInt(moveRect_.top() + moveRect_.height() / 2.0 - Picture1Top());
      for (int c = 0; c < static_cast<int>(model_.Surface.LabKB.size()); ++c) {
        const GridCell& target = model_.Surface.LabKB[static_cast<size_t>(c)];
        if (!target.Visible || !StrictlyInside(target.Rect, cx, cy)) continue;
        // A target showing the same caption is skipped.
        if (target.Caption() == model_.Surface.LabKB[static_cast<size_t>(i)].Caption()) continue;
        DoSwapKe(d_, st.DispZou, KbBanOf(st, i), c, i);
        ReWrite();
        ShowChange(c);
        // From here on i names the target, so the later ShowChange and KBClick refer to it.
        i = c;
      }
    }
    labMove_->hide();
    ReWrite();
    ReColorKb();
    ShowChange(i);
  } else {
    // Without a drag in all-weeks mode, SelNjs becomes the negated weekly index: with WeekDiv 3,
    // cell 7 gives -2.
    d_.SelNjs = st.DispZou != 0 ? i : -(i / WeekDiv(d_));
    if (st.DispLR != 4) ShowChange(i);
  }
  emit KBClick(KbBanOf(st, i), i, st.IsClassView(), st.DispZou);
}

void KBGrid::ChooseCell(int i) {
  KbGridState& st = model_.st;
  // Preset mode is content mode 4.
  bool preset = st.DispLR == 4;
  CellChoice choice;
  int b = -1;
  if (st.IsClassView()) {
    if (!st.Valid) return;
    choice = picker_->PickClassCell(st.ban, i, GetBanKbKm(d_, st.ban, i, preset));
    b = st.ban;
  } else {
    if (!st.Valid) return;
    choice = picker_->PickTeacherCell(st.tea, i);
    // In the teacher view the class comes from the picker's choice.
    b = choice.ban;
  }
  if (!choice.chosen) {
    // A closed picker changes and records nothing; its menu may have changed
    // the subjects, so the grid shows them afresh.
    ReWrite();
    return;
  }
  d_.history().SetDqPoint(0);
  if (b < 0 || b >= static_cast<int>(d_.Ban.size())) return;
  // A class without its own presets gets a prompt, and the choice is then applied as a normal
  // lesson.
  if (preset && !d_.Ban[static_cast<size_t>(b)].UseOwnYs) {
    d_.prompt().Ask(QStringLiteral("你不可以设置这个班的预设课表！如果要设置，请勾上“自定义预设课表”，\n"
                                   "否则，请在系统设置里修改系统默认的预设课表。"),
                    Buttons::OK);
    preset = false;
  }
  // The lesson is only set when the cell already has preset text or preset mode is on; otherwise,
  // outside the preset view, a message is shown.
  if (!GetBanYs(d_, b, i).isEmpty() || preset) {
    if (st.DispZou == 0) {
      SetKeAllZou(d_, b, i, choice.km, preset, false);
    } else {
      SetKe(d_, b, i, choice.km, preset, false);
    }
  } else if (st.DispLR != 4) {
    d_.prompt().Message(QStringLiteral("请在“预设”视图完成这个操作！"));
  }
  ReWrite();
}

// --- cards ---

void KBGrid::Labkc_MouseDown(int i, int Button, int Shift, float X, float Y) {
  GridSurface& s = model_.Surface;
  if (i < 0 || i >= static_cast<int>(s.Labkc.size())) return;
  // Only the pressed card keeps the selected background.
  for (GridCell& card : s.Labkc) card.SetBackColoR(kSurfaceWhite);
  GridCell& card = s.Labkc[static_cast<size_t>(i)];
  card.SetBackColoR(kSelectedCell);
  commandL_->SetCaption(card.Caption());
  // Card rects are relative to the panel, so the panel's left and top turn them into surface
  // twips.
  PlaceGhost(commandL_, cmdRect_, card.Rect.left() + s.Picture4.left(), card.Rect.top() + s.Picture4.top(), false);
  // For a card at surface left 3000, a press at X 40 and scroll 0, CardDownX is 2960, so a move to
  // X 100 puts the ghost at 3060.
  CardDownX = CInt(cmdRect_.left() - X + Picture1Left());
  CardDownY = CInt(cmdRect_.top() - Y + Picture1Top());
  // Only a left-button press arms the drag.
  cardDrag_ = Button == 1;
  ShowPut(i);
}

void KBGrid::Labkc_MouseMove(int i, int Button, int Shift, float X, float Y) {
  // A card pressed with another button than the left one is never dragged.
  if (Button != 1 || !cardDrag_) return;
  PlaceGhost(commandL_, cmdRect_, CInt(CardDownX + X), CInt(CardDownY + Y), true);
}

void KBGrid::Labkc_MouseUp(int i, int Button, int Shift, float X, float Y) {
  KbGridState& st = model_.st;
  // A release with the ghost never shown is a plain click and leaves everything as it is.
  if (Button != 1 || !commandL_->isVisible()) return;
  cardDrag_ = false;
  // Cards are placed only in a valid class view, and i must index that class's subjects.
  if (!st.IsClassView() || !st.Valid || i < 0 || i >= static_cast<int>(d_.Ban[static_cast<size_t>(st.ban)].Kms.size())) {
    commandL_->hide();
    return;
  }
  const QString name = d_.Ban[static_cast<size_t>(st.ban)].Kms[static_cast<size_t>(i)].Name;
  const int cx = CInt(cmdRect_.left() + cmdRect_.width() / 2.0 - Picture1Left());
  const int cy = CInt(cmdRect_.top() + cmdRect_.height() / 2.0 - Picture1Top());
  for (int c = 0; c < static_cast<int>(model_.Surface.LabKB.size()); ++c) {
    const GridCell& target = model_.Surface.LabKB[static_cast<size_t>(c)];
    // A target already showing the card's subject name is skipped.
    if (!target.Visible || !StrictlyInside(target.Rect, cx, cy) || target.Caption() == name) continue;
    const bool allWeeks = st.DispZou == 0;
    const int r = allWeeks ? CheckKeAllZou(d_, st.ban, c, i, -99, -1, -1) : CheckKe(d_, st.ban, c, i, -99, -1, -1);
    if (r == 0) {
      d_.history().SetDqPoint(0);
      if (allWeeks) {
        SetKeAllZou(d_, st.ban, c, i, false, false);
      } else {
        SetKe(d_, st.ban, c, i, false, false);
        // Only a single-week placement moves the selection to the target cell.
        d_.SelNjs = c;
      }
    } else {
      // Code 30 too: a card never displaces another class's lesson. The count
      // of all weeks together may refuse where no week refuses alone; its text
      // is the one the check left.
      const QString reason = allWeeks && r != kCheckCountFull ? FirstRefusingReason(d_, st.ban, c, i) : d_.ReasonStr;
      d_.prompt().Message(QStringLiteral("排课失败，原因是：") + reason);
    }
    ReWrite();
    ShowChange(c);
    // Only the first target found takes the card.
    break;
  }
  commandL_->hide();
}

void KBGrid::Picture4_MouseUp(int Button, int Shift, float X, float Y) {
  // A right-button release on the panel acts as the settings button.
  if (Button == 2) Command2Click(5);
}

}  // namespace kb
