/*
 * Wraps QSplitter as a two-pane container measured in twips. Each setter stores its value and then
 * calls Arrange. Arrange puts the two controls in pane order (swapped when inverted) and applies
 * the minimums, stretch factors and visibility, so every stored setting is applied again on each
 * change.
 */
#include "mainwin/Resizer.h"

#include "platform/twips.h"

namespace kb {

Resizer::Resizer(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
  setChildrenCollapsible(false);
  setOpaqueResize(true);
  setHandleWidth(TwipsToPx(separator_));
}

void Resizer::SetControls(QWidget* first, QWidget* second) {
  contained_[0] = first;
  contained_[1] = second;
  Arrange();
}

void Resizer::SetSeparatorSize(int twips) {
  if (twips < 15) return;
  separator_ = twips;
  // std::max keeps the bar at least one pixel wide whatever the twip conversion gives.
  setHandleWidth(std::max(1, TwipsToPx(twips)));
}

void Resizer::SetOrientation(int o) {
  orientation_ = o;
  if (o == 0) setOrientation(Qt::Vertical);
  if (o == 1) setOrientation(Qt::Horizontal);
  Arrange();
}

void Resizer::SetInvertControls(bool on) {
  if (invert_ == on) return;
  // Lengths are read before the swap so each control keeps its own length: {300, 500} becomes
  // {500, 300} once the controls trade places.
  const QList<int> lengths = sizes();
  invert_ = on;
  Arrange();
  if (lengths.size() == 2) setSizes({lengths[1], lengths[0]});
}

void Resizer::SetMin(int contained, int twips) {
  if (twips < 90) return;
  minSize_[contained] = twips;
  Arrange();
}

void Resizer::SetVisibleFlag(int pane, bool on) {
  const int mine = PaneIndex(pane);
  const int other = 1 - mine;
  const bool wasHidden = !visible_[0] || !visible_[1];
  visible_[mine] = on;
  // Both panes are never hidden together: hiding one while the other is hidden shows the other.
  if (!on && !visible_[other]) visible_[other] = true;
  Arrange();
  // A pane shown again shares the length with the other in halves.
  if (wasHidden && visible_[0] && visible_[1]) {
    const int px = orientation_ == 0 ? height() : width();
    // With 600 px and a 5 px bar, each pane gets (600 - 5) / 2 = 297 px.
    const int half = std::max(0, px - handleWidth()) / 2;
    setSizes({half, half});
  }
}

int Resizer::OuterLength() const { return PxToTwips(orientation_ == 0 ? height() : width()); }

int Resizer::PaneLength(int pane) const {
  QWidget* w = Pane(pane);
  if (!w) return 0;
  return PxToTwips(orientation_ == 0 ? w->height() : w->width());
}

void Resizer::SetPaneLength(int pane, int twips) {
  if (!Pane(pane)) return;
  const int l = OuterLength();
  // minSize_ is stored per contained control, so it is looked up through the pane's control index.
  const int m = minSize_[PaneIndex(pane)];
  int b = twips;
  // With a length of 3000 and a minimum of 90, a request for 2950 becomes 2910 and one for 40
  // becomes 90.
  if (b < m) {
    b = m;
  } else if (b > l - m) {
    b = l - m;
  }
  const int mine = TwipsToPx(b);
  const int rest = std::max(0, TwipsToPx(l) - mine);
  setSizes(pane == 0 ? QList<int>{mine, rest} : QList<int>{rest, mine});
}

void Resizer::Arrange() {
  // Arrange does nothing until both controls are set, or after either has been destroyed, because
  // the QPointer then reads null.
  if (!contained_[0] || !contained_[1]) return;
  for (int p = 0; p < 2; ++p) {
    QWidget* w = Pane(p);
    // insertWidget moves a control that is already in the splitter to index p.
    if (indexOf(w) != p) insertWidget(p, w);
    // Pane 1 keeps its length as the container grows or shrinks.
    setStretchFactor(p, p == 0 ? 0 : 1);
    const int min = std::max(1, TwipsToPx(minSize_[PaneIndex(p)]));
    if (orientation_ == 0) {
      w->setMinimumHeight(min);
      w->setMinimumWidth(0);
    } else {
      w->setMinimumWidth(min);
      w->setMinimumHeight(0);
    }
  }
  // With the first contained control hidden the second fills the container,
  // whatever its own flag says.
  const bool first = visible_[0];
  const bool second = first ? visible_[1] : true;
  contained_[0]->setVisible(first);
  contained_[1]->setVisible(second);
}

}  // namespace kb
