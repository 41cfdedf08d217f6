#pragma once
// The assignment chooser without its window: the entries of the assignment
// text, the grade tab shown and the ticks of its items. Ticks are copied into
// the entries when the tab changes, so every tab's ticks reach the result.
#include <QString>
#include <vector>

#include "editors/sz_text.h"
#include "model/document.h"

namespace kb {

class KmChoice {
 public:
  explicit KmChoice(const Document& d) : d_(d) {}

  // Reads the text and shows the first grade.
  void Load(const QString& sstr);
  // Shows grade g: one item per entry whose class belongs to it now (entries
  // whose class or subject lies outside the document are skipped).
  void FillKmList(int g);
  // Copies the ticks of the visible items into their entries.
  void SaveKmChecks();
  // A tab change: the ticks of the tab left are kept, grade g is shown.
  void ChangeTab(int g);
  // 全清: every visible item unticked.
  void ClearVisible();
  // The text with the ticks of every tab.
  QString Result();

  struct Item {
    QString text;
    bool checked = false;
  };
  std::vector<Item> items;  // the visible list; the window writes ticks here
  int Tab() const { return tab_; }
  const std::vector<SzRec>& Recs() const { return recs_; }

 private:
  const Document& d_;
  std::vector<SzRec> recs_;
  int tab_ = 0;
};

}  // namespace kb
