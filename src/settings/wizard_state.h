#pragma once
// The new-timetable wizard's working state: everything the user describes on
// its pages, held apart from the document until the finish builds one from it.
// Like the document's lists, the name lists are never empty: one empty entry
// stands for an empty list.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/trim.h"

namespace kb {

// The lesson kinds the wizard knows, by their index in XzKsSum.
enum WizardKind : int { kKindZk = 0, kKindZzx = 1, kKindWzx = 2 };
// "正课", "早自习", "晚自习".
const QString& WizardKindName(int kind);
// 1 for "早自习", 2 for "晚自习", 0 for any other kind name.
int WizardKindIndex(const QString& kind);

// The lessons of one subject in one grade.
struct LjKmRec {
  QString Km;     // the subject
  QString Js;     // the room chosen on the third page; empty until one is chosen
  int ZkKs = 0;   // lessons per cycle of "正课"
  int ZzxKs = 0;  // of "早自习"
  int WzxKs = 0;  // of "晚自习"
};

// A grade with one row per subject of KmList, in that order.
struct LjKsRec {
  QString Name;  // ends in "级"
  std::vector<LjKmRec> Kms;
};

// A teacher and its assignments, each "subject class" (数学 06级1班); an empty
// entry is a blanked assignment.
struct TeaRkRec {
  QString Name;
  QStringList Rk;
};

struct WizardState {
  QString KbNameStr;
  int KsNum = 0;    // periods per day
  int SwKsNum = 0;  // morning periods: the first SwKsNum periods
  QStringList KmList{QString()};
  std::vector<LjKsRec> LjList{LjKsRec{}};
  std::vector<int> BanNumList{0};  // classes per grade, parallel to LjList
  QStringList BanList{QString()};  // class names: grade name, number, "班"
  // The grade (index into LjList) and number of every class of BanList. A
  // class keeps its grade here, so a grade name with "级" inside works.
  std::vector<int> BanLj{0};
  std::vector<int> BanNo{0};
  std::vector<TeaRkRec> TeaList{TeaRkRec{QString(), {QString()}}};
  QStringList JsList{QString()};
  bool HasZzx = false;
  bool HasWzx = false;
  std::array<int, 3> XzKsSum{};  // lessons per cycle one class can hold of each kind
  int CurLj = 0;  // the grade shown on the third page

  // The daily schedule of the second page: the kind name of each period, and
  // for cell d + 7 * i (weekday d, 0 = Sunday, of period i) whether it holds lessons.
  QStringList KsKind;
  std::vector<bool> KbCells;

  // The weeks box of the first page as typed.
  QString WeeksText;
};

// Number of real entries of a list following the never-empty rule.
int RealCount(const QStringList& list);
template <class List>
int RealRecords(const List& list) {
  return (list.size() == 1 && list.front().Name.isEmpty()) ? 0 : static_cast<int>(list.size());
}

// A number box read as the wizard reads it: "0" put in front of the text
// without its spaces, then the leading digits as a whole number; an empty box
// counts 0. At most 32767.
int BoxNumber(const QString& text);

// The weeks number as typed (not limited to the cycle lengths).
int WeeksNumber(const WizardState& s);

}  // namespace kb
