#pragma once
// The separate, read-only timetable window of one class or teacher. It re-reads
// the document whenever it becomes the active window, has its own week modes
// (-1 all weeks folded, k the week of index k) and highlights every cell that
// shows the text of a clicked cell. It follows its class or teacher by name
// through deletes and renames of others (the index moves with the list) and
// shows an empty grid once its own is deleted. A replaced document closes it:
// its class or teacher index named a record of the document before.
#include <QColor>
#include <QWidget>
#include <array>
#include <vector>

#include "model/document.h"
#include "model/document_follower.h"
#include "views/grid_hooks.h"
#include "views/timetable_window_frame.h"

class QPushButton;

namespace kb {

class ShowKbSurface;

class ShowKB final : public QWidget {
  Q_OBJECT
 public:
  // A top-level window owned by `owner`; `shared` windows only hide when closed,
  // the others are deleted.
  ShowKB(Document& d, QWidget* owner, bool shared = false);

  int tea = -1;     // >= 0: a teacher's window
  int ban = 0;      // the class, when tea < 0
  int DispZou = -1;  // -1 all weeks, k week index k
  int DispLR = 0;   // content mode 0..4
  int Bh = 0, Bw = 0;

  // Rebuilds the empty grid for the current document and settings.
  void Clear();
  // Clear, then caption, texts, tooltips and colours.
  void ReWrite();
  // Shows the window: a hidden one starts at week mode -1 ("loaded"); an open
  // one keeps its modes. Either way it is raised and re-read.
  void Open();

  void Command2_Click(int index);
  void ComZou_Click(int index);
  void LabKB_Click(int index);

  // --- what the window shows, by weekly cell index ---
  struct CellLabel {
    QString text, tip;
    QColor fore = Qt::black, back;
    QRect rect;  // twips inside the grid area
    bool shown = false;
  };
  const std::vector<CellLabel>& Cells() const { return cells_; }
  const TimetableWindowFrame& Frame() const { return frame_; }
  QPushButton* Command2(int i) const { return command2_.at(static_cast<size_t>(i)); }
  QPushButton* ComZou(int i) const { return i < static_cast<int>(comZou_.size()) ? comZou_[static_cast<size_t>(i)] : nullptr; }
  // The weekly cell at a point of the grid area (twips), -1 for none.
  int CellAt(QPoint twips) const;

  static QColor GridBack() { return QColor(255, 255, 192); }

 protected:
  bool event(QEvent* e) override;

 private:
  void SetZouButtons();
  void ReColorKb();
  static void Paint(QPushButton* b, bool yellow);
  // Takes the name of the record tea or ban points at, when the caller has
  // pointed the window at another index since (or `afresh`).
  void TakeOwn(bool afresh);
  void Removed(RecordKind kind, const QString& name);
  RecordKind OwnKind() const { return tea >= 0 ? RecordKind::Teacher : RecordKind::Class; }

  Document& d_;
  TimetableWindowFrame frame_;
  std::vector<CellLabel> cells_;
  QWidget* picture3_ = nullptr;
  ShowKbSurface* picture1_ = nullptr;
  std::array<QPushButton*, 5> command2_{};
  std::vector<QPushButton*> comZou_;
  DocumentFollower follow_;
  // The teacher's name or the class's key the window shows, and the indices
  // it was taken at; gone_ once that record was deleted.
  QString own_;
  int ownTea_ = -2, ownBan_ = -2;
  bool gone_ = false;
};

// A new timetable window of teacher tea (>= 0) or class ban, owned by `owner`
// and deleted when closed: what a click on a grid's title opens.
ShowKB* OpenTimetableWindow(Document& d, QWidget* owner, int tea, int ban);

// `hooks` with the title click opening such a window, owned by the grid.
GridHooks WithTimetableWindow(Document& d, GridHooks hooks);

}  // namespace kb
