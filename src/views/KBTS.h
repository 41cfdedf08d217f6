#pragma once
// The slot detail panel under the class, teacher and grade grids: one weekly
// cell of one class across every week of the cycle. The title and the teacher
// texts are links: a left click shows the class or teacher view in the main
// window, another button opens the timetable window.
#include <QWidget>
#include <vector>

#include "model/document.h"

class QLabel;

namespace kb {

class KbMain;
class ShowKB;

class KBTS final : public QWidget {
  Q_OBJECT
 public:
  explicit KBTS(Document& d, QWidget* parent = nullptr);

  // The main window the links act on: by default the window the panel lies in.
  // Without one a left click on a link does nothing.
  void SetMain(KbMain* main) { main_ = main; }

  int ban() const { return ban_; }
  int njs() const { return njs_; }
  // Each redraws the panel when the value changes.
  void SetBan(int v);
  void SetNjs(int v);
  // A grid's clicked cell: class ban at slot njs, redrawn whatever changed.
  void ShowCell(int ban, int njs) {
    SetBan(ban);
    SetNjs(njs);
    ReWrite();
  }

  // Redraws from the document.
  void ReWrite();

  // The links: a mouse button released over the title, or over teacher row r.
  void Label1_MouseUp(Qt::MouseButton button);
  void LabTea_MouseUp(int r, Qt::MouseButton button);

  // --- what the panel shows ---
  enum Column { LabLock, LabZou, LabKM, LabTea, LabRoom, LabSet, LabXZ, kColumns };
  QLabel* Label1() const { return label1_; }
  QLabel* Label2() const { return label2_; }
  // Row r of a column; null when the row was never created.
  QLabel* Lab(Column c, int r) const;
  int RowsCreated() const { return static_cast<int>(rows_.size()); }
  bool TeaIsLink(int r) const;

  // The one timetable window the title opens, kept by the main window.
  static ShowKB* SharedShowKB(Document& d, QWidget* owner);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct Row {
    QLabel* labels[kColumns] = {};
    bool link = false;
  };
  void EnsureRows(int n);
  KbMain* Main() const;
  QWidget* Owner() const;

  Document& d_;
  KbMain* main_ = nullptr;
  int ban_ = 0;
  int njs_ = 0;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* heads_[4] = {};
  std::vector<Row> rows_;
};

}  // namespace kb
