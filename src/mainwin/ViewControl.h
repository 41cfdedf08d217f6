#pragma once
// What the main window needs of a timetable view: the key it shows (`czStr`, a
// NodeKey), a re-read of the document for that key, and the hover event that
// feeds the status bar's exchange sentence.
#include <QString>
#include <QWidget>

namespace kb {

class ViewControl : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  QString czStr;
  // Re-reads the document for czStr and redraws.
  virtual void ReWrite() = 0;

 signals:
  // The pointer is over cell njs of class ban (ban < 0: no lesson there).
  void SlotMove(int ban, int njs);
};

}  // namespace kb
