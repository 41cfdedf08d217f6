#pragma once
// A two-pane container with a bar between the panes that the user drags: the
// tree beside the view area in the main window, a grid above its detail panel in
// the views. Lengths are in twips; pane 1 keeps its length when the container
// resizes and pane 2 takes the rest.
#include <QPointer>
#include <QSplitter>

namespace kb {

class Resizer : public QSplitter {
  Q_OBJECT
 public:
  explicit Resizer(QWidget* parent = nullptr);

  // The two contained controls, in the host's order. Further controls are ignored.
  void SetControls(QWidget* first, QWidget* second);

  int SeparatorSize() const { return separator_; }
  // Below 15 twips is ignored.
  void SetSeparatorSize(int twips);

  // 0 stacked (pane 1 on top), 1 side by side (pane 1 on the left). Other values
  // are kept but leave the panes as they are.
  int Orientation() const { return orientation_; }
  void SetOrientation(int o);

  // The second contained control becomes pane 1.
  bool InvertControls() const { return invert_; }
  void SetInvertControls(bool on);

  // Minimum length of pane 1 / pane 2; below 90 twips is ignored.
  int MinControlSize1() const { return minSize_[PaneIndex(0)]; }
  int MinControlSize2() const { return minSize_[PaneIndex(1)]; }
  void SetMinControlSize1(int twips) { SetMin(PaneIndex(0), twips); }
  void SetMinControlSize2(int twips) { SetMin(PaneIndex(1), twips); }

  // Pane visibility; hiding one pane while the other is hidden shows the other.
  bool Control1Visible() const { return visible_[PaneIndex(0)]; }
  bool Control2Visible() const { return visible_[PaneIndex(1)]; }
  void SetControl1Visible(bool on) { SetVisibleFlag(0, on); }
  void SetControl2Visible(bool on) { SetVisibleFlag(1, on); }

  // The pane's length along the split (0 without the pane). Setting it clamps
  // between the pane's minimum and the container's length less the minimum, and
  // gives the other pane the rest.
  int Control1Size() const { return PaneLength(0); }
  int Control2Size() const { return PaneLength(1); }
  void SetControl1Size(int twips) { SetPaneLength(0, twips); }
  void SetControl2Size(int twips) { SetPaneLength(1, twips); }

 private:
  // The contained-control index (0 or 1) of pane p.
  int PaneIndex(int p) const { return invert_ ? 1 - p : p; }
  QWidget* Pane(int p) const { return contained_[PaneIndex(p)]; }
  void SetMin(int contained, int twips);
  void SetVisibleFlag(int pane, bool on);
  int PaneLength(int pane) const;
  void SetPaneLength(int pane, int twips);
  int OuterLength() const;  // twips along the split
  void Arrange();           // order, minimums, bar and visibility of the panes

  QPointer<QWidget> contained_[2];
  int separator_ = 45;
  int orientation_ = 1;
  bool invert_ = false;
  int minSize_[2] = {90, 90};
  bool visible_[2] = {true, true};
};

}  // namespace kb
