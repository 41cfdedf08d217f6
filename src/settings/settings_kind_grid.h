#pragma once
// The lesson-kind grid (设置每一节课的性质): one caption per weekly cell
// (period x 7 + weekday), taken from week 0 of KbXZ; clicks step a cell, a row
// or a column to the next kind; 确定 writes every week of the cycle.
#include <QString>
#include <vector>

#include "model/document.h"

namespace kb {

struct KindGrid {
  int Periods = 0;                // DayKs at opening
  std::vector<QString> Captions;  // Periods x 7
};

// The grid for the document's periods; a kind index outside KeXZ shows "正课".
KindGrid LoadKindGrid(const Document& d);

// The kind after `caption`: the next entry of KeXZ, wrapping to "正课"; a
// caption that is no kind steps to "正课".
QString NextKind(const Document& d, const QString& caption);

// A click on cell `cell`, on the heading of period `row` (stepping from the
// row's Sunday cell) or on the heading of weekday `day` (stepping from the
// column's first-period cell).
void ClickKindCell(const Document& d, KindGrid& g, int cell);
void ClickKindRow(const Document& d, KindGrid& g, int row);
void ClickKindColumn(const Document& d, KindGrid& g, int day);

// 确定: every week of every cell takes the kind its caption names, with the
// DayKs and WeekNum in force now: cells cut since opening are skipped, and so
// is a caption that no longer names a kind.
void SaveKindGrid(Document& d, const KindGrid& g);

}  // namespace kb
