#pragma once
// Lookups by name and the effective preset of a cell. Exact comparison, linear
// scans; the first match wins except in FindGp, which returns the last.
#include <QString>

#include "model/document.h"

namespace kb {

// KmCode values besides a class-subject index.
constexpr int kKmAuto = -1;     // "自动": left to scheduling
constexpr int kKmClear = -2;    // clear the cell; also an empty name or cell
constexpr int kKmUnknown = -3;  // a name the class does not take

int FindJs(const Document& d, const QString& name);
int FindTea(const Document& d, const QString& name);
int FindTeaPy(const Document& d, const QString& py);
// The first teacher whose pinyin code begins with prefix (letter case counts),
// -1 when none: the type-ahead rule of the tree and the teacher picker.
int FindTeaPyPrefix(const Document& d, const QString& prefix);
int FindGp(const Document& d, const QString& name);
int FindLj(const Document& d, const QString& name);
// A class by its BanKey (grade name followed by class name).
int FindBan(const Document& d, const QString& key);
int FindBanKm(const Document& d, int ban, const QString& km);
int FindBanKmTea(const Document& d, int ban, const QString& tea, const QString& km);
// -2 for "", -1 for "自动", else the class-subject index or -3.
int GetBanKmIndex(const Document& d, int ban, const QString& km);
// The class subject of the lesson in cell njs, -1 when out of range or none.
int GetNjsBanKm(const Document& d, int ban, int njs);
// The KmCode of cell njs, from its lesson or (useYs) its effective preset.
int GetBanKbKm(const Document& d, int ban, int njs, bool useYs);
int GetKeXZIndex(const Document& d, const QString& name);
// The effective preset text of a cell: the class's own when UseOwnYs, else YsKb.
// "" for a negative class or a slot outside the arrays.
const QString& GetBanYs(const Document& d, int ban, int njs);

// The BanKey of a class.
QString BanKey(const BanRec& b);

// True for a class that belongs to no grade: the blank class left when the
// last grade is deleted. It takes no name, no subjects and no lessons, and the
// first class made takes its place.
bool ClassOfNoGrade(const Document& d, int ban);

// The "自动" preset code.
const QString& AutoYs();

}  // namespace kb
