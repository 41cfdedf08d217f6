#pragma once
// The frame every period-by-weekday grid control shares: the top bar with the
// settings button, the five content buttons and the title, the bottom bar with
// the print button, the week buttons and the horizontal scroll bar, the
// vertical scroll bar, and the scrolled surface. Sizes are kept in twips as
// designed; the control places its bars on every resize.
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <vector>

#include "model/document.h"
#include "views/GridSurfaceView.h"
#include "views/grid_hooks.h"

namespace kb {

class GridControl : public QWidget {
  Q_OBJECT
 public:
  GridControl(Document& d, const GridSurface& surface, QWidget* parent = nullptr);

  // Re-reads the document and redraws the whole grid.
  virtual void ReWrite() = 0;

  // The program's hooks; an unset one disables its button.
  void SetHooks(GridHooks hooks);
  const GridHooks& Hooks() const { return hooks_; }

  // Controls by their names.
  GridSurfaceView* Picture1() const { return picture1_; }
  QWidget* Picture2() const { return picture2_; }
  QWidget* Picture3() const { return picture3_; }
  QPushButton* Command1() const { return command1_; }
  QPushButton* Command2(int i) const { return command2_.at(static_cast<size_t>(i)); }
  // Week button i (created on first need; null past the created ones).
  QPushButton* ComZou(int i) const;
  int ComZouCount() const { return static_cast<int>(comZou_.size()); }
  QLabel* Label1() const { return label1_; }
  QScrollBar* HScroll1() const { return hscroll1_; }
  QScrollBar* VScroll1() const { return vscroll1_; }

  // A button shows the pressed yellow.
  static bool IsYellow(const QPushButton* b);
  static void SetYellow(QPushButton* b, bool yellow);

  // The bars and scroll bars for the control's size; every step that fails
  // (a negative size, a range too large) is clamped.
  void UserControl_Resize();

  // The height in pixels at which the whole surface shows without the vertical
  // scroll bar: every period row, the bars and the card panel.
  int WholeHeight() const { return picture1_->height(); }

 protected:
  // Week buttons "展开", "全部", "1周".."WeekNum周"; week button dispZou + 1
  // and content button dispLR yellow.
  void SetZouButtons(int dispZou, int dispLR);
  // Puts the surface back at the left (the thumb too), keeping its top.
  void ResetSurfaceLeft();

  // The buttons; the base colours nothing itself.
  virtual void ComZouClick(int i) = 0;
  virtual void Command2Click(int i) = 0;
  virtual void Command1Click() = 0;
  virtual void Label1Click() = 0;

  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

  Document& d_;
  GridHooks hooks_;

 private:
  QPushButton* NewButton(QWidget* parent, const QString& caption, int leftTwips);

  GridSurfaceView* picture1_;
  QWidget* picture3_;
  QWidget* picture2_;
  std::array<QPushButton*, 6> command2_{};
  QPushButton* command1_;
  std::vector<QPushButton*> comZou_;
  QLabel* label1_;
  QScrollBar* hscroll1_;
  QScrollBar* vscroll1_;
};

}  // namespace kb
