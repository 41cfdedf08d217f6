#pragma once
// The merged-lesson editor without its window: the record shown, its subject,
// teachers, classes, cells and week, and every command. Every save writes the
// record back and re-applies all merged lessons. The sheet keeps the index and
// subject it loaded and writes only while that index still holds that subject;
// teacher and class names follow renames and deletes made elsewhere.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "editors/sheet_follower.h"
#include "model/document.h"

namespace kb {

struct HbClassLine {
  QString Key;
  bool Ticked = false;
  bool operator==(const HbClassLine&) const = default;
};

class HbSheet {
 public:
  explicit HbSheet(Document& d);

  // --- the pickers ---
  // The group picker for one subject: gives back its GpTxt ("" when none chosen).
  std::function<QString()> PickSubject;
  // The teacher picker for several teachers: given and giving back "|"-joined names.
  std::function<QString(const QString& teaString)> PickTeachers;
  // The cell grid: given and giving back the cell text.
  std::function<QString(const QString& tsString)> PickCells;

  // --- state ---
  int CurHb = 0;
  QString Label4;             // "当前:n/m"
  QString Text1;              // subject
  QStringList List1;          // teachers
  std::vector<HbClassLine> List2;  // every class, ticked when taking part
  QString Text2;              // cells: "1" or "" per cell, each followed by "|"
  int Week = -1;              // -1 every week, else the week of the cycle
  int Weeks() const { return d_.WeekNum; }

  // Shows record CurHb (an index past the end shows the last record).
  void ShowHb();
  // Writes the record and re-applies the merged lessons. False with nothing
  // written when the record shown is no longer at its index, the document was
  // replaced, its subject was deleted meanwhile (the user is told, the record
  // now at the index is shown), or a teacher, class or subject the user chose
  // was deleted meanwhile, a lesson with a subject has no class ticked, or the
  // subject holds a character the document cannot carry (the user is told,
  // Refused is set: the editor stays open). A week the cycle
  // does not have is saved as every week.
  bool SaveHb();
  bool Refused = false;

  // Renames and deletes elsewhere reach the editor here; the window hooks in.
  SheetFollower& Follower() { return follow_; }

  void Command1_Click();   // 确定
  void Command11_Click();  // ↓
  void Command12_Click();  // ↑
  void Command13_Click();  // 新建
  void Command14_Click();  // 删除
  // The field clicks; each first asks for a subject.
  void List1_Click();
  void List2_Click();
  void Text2_Click();

 private:
  bool Held() const;
  bool NeedSubject();
  void Clamp();

  void FollowRename(RecordKind kind, const QString& from, const QString& to);
  void FollowRemove(RecordKind kind, const QString& name);

  Document& d_;
  QString km_;  // the subject loaded
  QStringList loadedTeas_;  // the teachers as loaded or stored
  QStringList loadedBans_;  // the classes taking part as loaded or stored
  bool fresh_ = false;      // the record was made by 新建 and not saved yet
  QStringList gone_;        // teachers and classes deleted elsewhere since the load
  QStringList goneKms_;     // subjects deleted elsewhere since the load
  SheetFollower follow_;
};

// The editor's help text.
QString HbSheetHelp();
// The refusal to save a merged lesson with no class ticked.
QString MsgHbNoClass();

// The cell text of a record's flags: "" when no cell is held.
QString HbCellText(const std::vector<int>& kb);

}  // namespace kb
