#pragma once
// The occupancy of one subject or group (kind 0) or one classroom (kind 1): per
// slot how many classes hold a lesson of that subject or in that room, and
// which. Widget-free; the group and classroom grid and view show it.
#include <QString>
#include <vector>

#include "model/document.h"

namespace kb {

// The name that kind Gpxz (0 Gp, 1 Js) and index GpNo stand for; empty for an
// index outside the list or another kind.
QString OccupancyName(const Document& d, int Gpxz, int GpNo);

// Cell c matches `name` of kind Gpxz: its subject (0) or classroom (1) equals
// the name. An empty name matches nothing: neither empty cells nor lessons in a
// class's own room.
bool OccupancyMatch(const BanSlot& c, int Gpxz, const QString& name);

struct OccupancyCounts {
  bool HasTitle = false;  // false (a kind other than 0 or 1): the title stays
  QString Title;          // "<name>的课表"; empty for a name not found
  // Per slot 0..MaxNjs: the number of matching classes as text ("" for none),
  // and "<class key> <subject>/" for each of them in class order.
  std::vector<QString> KeCount, KeTip;
};

// Counts every slot of every class once (the grid's ReSetAllKbThis).
OccupancyCounts CountOccupancy(const Document& d, int Gpxz, int GpNo);

// The folded count of the cell whose week-0 slot is s0: the count of s0 when
// every week's count agrees, else "...".
QString GetAllZouCount(const Document& d, const std::vector<QString>& KeCount, int s0);

// The slot that week mode DispZou (0 all weeks, k week k) shows for the cell of
// week-0 slot s0; a week beyond the cycle shows the last week.
int OccupancyShownSlot(const Document& d, int s0, int DispZou);

}  // namespace kb
