#pragma once
// What the classroom, grade and subject/group sheets' windows share: a dialog
// over one widget-free sheet that opens on a record index, runs each command
// between taking its boxes into the sheet and showing the sheet again, follows
// changes made elsewhere the same way, and lays out its row of buttons. Each
// window keeps its own controls.
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>
#include <vector>

#include "editors/Editors.h"
#include "editors/sheet_follower.h"
#include "editors/sheet_look.h"

namespace kb {

template <class S>
class RecordSheetWindow : public QDialog {
 public:
  S& Sheet() { return sheet_; }
  // Opens on record `index` (-1: the one of its last use); a sheet already
  // open keeps its record and comes to the front.
  void Open(int index, bool modal) {
    if (Editors::RaiseIfOpen(*this)) return;
    if (index >= 0) sheet_.*at_ = index;
    (sheet_.*show_)();
    ShowSheet();
    ed_.ShowSheet(*this, modal);
  }
  // The sheet's fields into the boxes, and the boxes' edits into the sheet.
  virtual void ShowSheet() = 0;
  virtual void TakeEdits() = 0;

 protected:
  // `at` is the sheet's record index, `show` its load of that record.
  RecordSheetWindow(Editors& ed, QWidget* parent, int S::*at, void (S::*show)())
      : QDialog(parent), ed_(ed), sheet_(ed.Doc()), at_(at), show_(show) {
    sheet_.AskText = [this](const QString& prompt, const QString& text) { return ed_.Input().Ask(prompt, text); };
    // Renames and deletes elsewhere reach the sheet without losing what is typed.
    sheet_.Follower().TakeEdits = [this] { TakeEdits(); };
    sheet_.Follower().ShowEdits = [this] { ShowSheet(); };
  }

  // A command of the sheet on the boxes as they stand, shown afterwards.
  template <class Command>
  void Run(Command command) {
    TakeEdits();
    {
      const SheetFollower::Command running(sheet_.Follower());
      command(sheet_);
    }
    ShowSheet();
  }
  void Run(void (S::*command)()) {
    Run([command](S& s) { (s.*command)(); });
  }

  // The row of buttons in order; a button without a click is shown disabled
  // and handed back through `unwired`.
  template <class W>
  QHBoxLayout* ButtonRow(std::initializer_list<std::pair<const char16_t*, void (W::*)()>> defs,
                         QPushButton** unwired = nullptr) {
    auto* row = new QHBoxLayout;
    for (const auto& [caption, click] : defs) {
      QPushButton* b = NewSheetButton(this, QString::fromUtf16(caption));
      if (click) {
        connect(b, &QPushButton::clicked, static_cast<W*>(this), click);
      } else {
        b->setEnabled(false);
        if (unwired) *unwired = b;
      }
      row->addWidget(b);
    }
    return row;
  }

  // The record's list(s) on top, taking the height left, then the fields
  // and the buttons.
  void LayOut(std::initializer_list<QWidget*> lists, QLayout* fields, QLayout* buttons) {
    auto* lay = new QVBoxLayout(this);
    for (QWidget* list : lists) lay->addWidget(list, 1);
    lay->addLayout(fields);
    lay->addLayout(buttons);
  }

  Editors& ed_;
  S sheet_;

 private:
  int S::*at_;
  void (S::*show_)();
};

}  // namespace kb
