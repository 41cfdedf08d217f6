#pragma once
// The texts of the separate timetable window of one class or teacher: its class
// map, caption, cell texts, folded texts, tooltips and text colours. Its wording
// differs from the class grid's in places (a teacher's class and subject run
// together, no merged-lesson forms). Widget-free.
#include <QString>
#include <vector>

#include "model/document.h"

namespace kb {

class TimetableWindowTexts {
 public:
  // tea >= 0: the window of teacher tea; otherwise of class ban. An index
  // outside its list (the entity was deleted while the window was open) gives
  // an empty map: every cell empty, no caption.
  TimetableWindowTexts(const Document& d, int tea, int ban);

  bool Teacher() const { return tea_ >= 0; }
  // Per slot the class whose cell the window shows there, -1 for none.
  const std::vector<int>& KbBan() const { return kbBan_; }

  // "<class key>的课表" or "<teacher>的课表"; empty for a missing entity.
  QString Caption() const { return caption_; }
  // Caption of weekly cell i (period * 7 + weekday) in week mode DispZou (-1 all
  // weeks folded, k week k) and content mode DispLR. A week mode outside the
  // cycle is taken as -1.
  QString CellText(int i, int DispZou, int DispLR) const;
  // Text of slot s by content mode, "" when the slot shows no class.
  QString SlotText(int s, int DispLR) const;
  // The folded text of the cell whose week-0 slot is s0: "..." when its weeks
  // disagree, else SlotText(s0).
  QString GetAllZouText(int s0, int DispLR) const;
  // Tooltip of weekly cell i with caption `caption`: the caption itself, or for
  // "..." every week's text joined by "/".
  QString GetKbTip(int i, int DispLR, const QString& caption) const;

  enum class Ink { Black, Grey, Blue };
  // Text colour of weekly cell i: grey for "自动", blue when the week-0 slot is
  // not a regular lesson, else black.
  Ink CellInk(int i, const QString& caption) const;

 private:
  const BanSlot* Cell(int s, int* cls = nullptr) const;

  const Document& d_;
  int tea_;
  std::vector<int> kbBan_;
  QString caption_;
};

// The weekday columns a timetable shows: WeekDays from StartWeekDay, never past
// Saturday.
int ShownWeekdays(const Document& d);

}  // namespace kb
