#pragma once
// What the slot detail panel shows for one weekly cell of one class: the title,
// one row per week of the cycle and the merged-lesson text. Widget-free, so the
// panel's rules test without a window.
#include <QString>
#include <vector>

#include "model/document.h"

namespace kb {

// One week's row of the panel.
struct SlotDetailRow {
  QString Lock;  // "锁定" or empty
  QString Zou;   // "第1周" ...
  QString Km, Tea, Room, Set, XZ;
  bool TeaLink = false;  // blue and underlined: a teacher link
  QString TeaTip;        // the link's tooltip, empty without a teacher
};

struct SlotDetail {
  bool HasTitle = false;  // false: the title keeps what it showed
  QString Title;          // e.g. "一年级一班 星期三 第三节"
  std::vector<SlotDetailRow> Rows;  // WeekNum rows (none for a cell outside the periods)
  bool ShowMerged = false;          // the cell holds a merged lesson in some week
  QString Merged;                   // its text, every line ending with "\n"
};

// The panel's content for class ban (negative: no class) at the weekly cell of
// slot njs (any week's slot of the cell). A class or slot outside the tables
// leaves the affected parts empty.
SlotDetail BuildSlotDetail(const Document& d, int ban, int njs);

// The class a title names: the first class whose key begins the title; -1 when
// none does.
int TitleClass(const Document& d, const QString& title);

// The tooltip of a teacher link.
QString TeacherLinkTip();

}  // namespace kb
