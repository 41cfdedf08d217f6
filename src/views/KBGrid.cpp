/*
 * Builds the class and teacher grid on top of GridControl. It rebuilds KbGridModel from the
 * document, updates the title, button captions, week buttons and surface size, and then lays the
 * control out again. The button handlers change the model's DispZou or DispLR and call ReWrite, or
 * pass the selected class or teacher to the program's hooks. Two ghost labels follow drags and are
 * hidden on every rewrite.
 */
#include "views/KBGrid.h"

#include "platform/bounded_text.h"
#include "platform/twips.h"

namespace kb {

namespace {
QRect Tw(int l, int t, int w, int h) { return QRect(TwipsToPx(l), TwipsToPx(t), TwipsToPx(w), TwipsToPx(h)); }
}  // namespace

// model_ is built after the base, so the base only stores the reference to its surface; the
// Refresh in this constructor is the first read of it.
KBGrid::KBGrid(Document& d, QWidget* parent) : GridControl(d, model_.Surface, parent) {
  setObjectName(QStringLiteral("KBGrid1"));
  labMove_ = new KBLable(GhostLabelSettings(), this);
  labMove_->setObjectName(QStringLiteral("LabMove"));
  // Each ghost's rect (twips) and geometry (pixels) are set from the same numbers and kept in step
  // by PlaceGhost.
  moveRect_ = QRect(720, 4080, 735, 255);
  labMove_->setGeometry(Tw(720, 4080, 735, 255));
  commandL_ = new KBLable(CellLabelSettings(), this);
  commandL_->setObjectName(QStringLiteral("CommandL"));
  cmdRect_ = QRect(2760, 4320, 735, 255);
  commandL_->setGeometry(Tw(2760, 4320, 735, 255));
  for (KBLable* ghost : {labMove_, commandL_}) {
    // A ghost follows the pointer; the cells under it keep receiving the mouse.
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->hide();
  }
  // Sizes the surface from the freshly built model before any rewrite.
  Picture1()->Refresh();
  Picture1()->OnMouse = [this](QMouseEvent* e, QPoint at) { OnSurfaceMouse(e, at); };
}

void KBGrid::ReSetAllKbThis() {
  kb::ReSetAllKbThis(d_, model_.st);
  Label1()->setText(BoundedText(model_.st.Title, kShownLabelChars));
}

void KBGrid::HideGhosts() {
  labMove_->hide();
  commandL_->hide();
}

// The order matters: the model is rebuilt first, and UserControl_Resize comes last because the
// scroll ranges depend on the surface size that Refresh has just set.
void KBGrid::ReWrite() {
  HideGhosts();
  model_.Rebuild(d_);
  Label1()->setText(BoundedText(model_.st.Title, kShownLabelChars));
  ResetSurfaceLeft();
  // The captions of buttons 1 and 3 swap depending on whether the grid shows a class or a teacher.
  if (model_.st.IsClassView()) {
    Command2(3)->setText(QStringLiteral("全部"));
    Command2(1)->setText(QStringLiteral("教师"));
  } else {
    Command2(3)->setText(QStringLiteral("班级"));
    Command2(1)->setText(QStringLiteral("全部"));
  }
  SetZouButtons(model_.st.DispZou, model_.st.DispLR);
  Picture1()->Refresh();
  UserControl_Resize();
}

void KBGrid::ReColorKb() {
  model_.ReColorKb(d_);
  Picture1()->update();
}

void KBGrid::WriteKcList() {
  model_.WriteKcList(d_);
  Picture1()->update();
}

// Clears yellow from every week button and marks only the one pressed.
void KBGrid::ComZouClick(int i) {
  for (int k = 0; k < ComZouCount(); ++k) SetYellow(ComZou(k), false);
  SetYellow(ComZou(i), true);
  // Button i maps to DispZou i - 1: button 0 gives -1, button 1 gives 0 (all weeks), button 2
  // gives 1.
  model_.st.DispZou = i - 1;
  ReWrite();
}

void KBGrid::Command2Click(int i) {
  // Button 5 is settings and never changes DispLR.
  if (i == 5) {
    // The property sheet is modal; the grid shows what it changed.
    if (!hooks_.Settings || !model_.st.Valid) return;
    if (model_.st.IsClassView()) {
      hooks_.Settings(0, model_.st.ban);
    } else {
      hooks_.Settings(1, model_.st.tea);
    }
    ReWrite();
    return;
  }
  for (int k = 0; k < 6; ++k) SetYellow(Command2(k), false);
  SetYellow(Command2(i), true);
  model_.st.DispLR = i;
  ReWrite();
}

// Passes kind 0 with the class for a class view and kind 1 with the teacher otherwise, with
// content 0.
void KBGrid::Command1Click() {
  // The subject content whatever the content mode.
  if (!hooks_.Print || !model_.st.Valid) return;
  if (model_.st.IsClassView()) {
    hooks_.Print(0, model_.st.ban, 0);
  } else {
    hooks_.Print(1, model_.st.tea, 0);
  }
}

void KBGrid::Label1Click() {
  if (hooks_.TitleClick && model_.st.Valid) hooks_.TitleClick(this, model_.st.tea, model_.st.ban);
}

}  // namespace kb
