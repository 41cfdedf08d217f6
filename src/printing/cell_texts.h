#pragma once
// The text of one printed timetable cell: the slots of every week of a weekly
// cell (period * 7 + weekday) folded into one text, lines joined by CRLF.
#include <QString>

#include "model/document.h"

namespace kb {

// The line break inside a printed cell.
inline const QString kCrLf = QStringLiteral("\r\n");

// The table a class text is made for, which chooses its option positions.
enum class BanTable { Ban, Lj };

// PrintOptStr's position p (from 1) is "1"; a missing position is not.
bool PrintOpt(const Document& d, int p);

// Cell text of class ban for a class table ("ban") or a grade or whole-school
// table ("lj"): the week texts, folded. Empty for an unknown class.
QString GetBanKbStr(const Document& d, int ban, int ksDay, int kblr, BanTable kind);

// Cell text of teacher tea. In a slot of a merged lesson the class is the
// first class the merged lesson names; without one the week text is the merged
// lesson's subject.
QString GetTeaKbStr(const Document& d, int tea, int ksDay, int kblr);

// Class ban's share of a classroom (mode 0, `name` a room) or group (mode -1,
// `name` a subject) cell, ending in CRLF when it holds anything. An empty name
// matches no cell.
QString GetGpJsStr(const Document& d, int ban, int ksDay, int kblr, const QString& name, int mode);

// The weeks' texts as one: once when all agree, else numbered lines.
QString FoldWeeks(const QStringList& weeks);

}  // namespace kb
