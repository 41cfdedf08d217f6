#pragma once
// The teacher sheet without its window: the working copy of the teacher's
// assignments, the text fields, the count summary, and every command. The
// sheet keeps the name of the teacher it loaded, following renames elsewhere,
// and finds it again before each write, so a list changed by another window
// never gets one teacher's fields written into another; the unnamed record of
// an empty list is never written.
#include <QString>
#include <functional>
#include <vector>

#include "editors/sheet_follower.h"
#include "model/document.h"

namespace kb {

// One assignment row: subject, class key, lessons per cycle of every lesson kind.
struct TeaRow {
  QString Km;
  QString BanKey;
  std::vector<int> Ks;
  bool operator==(const TeaRow&) const = default;
};

// The count summary: per lesson kind its preset slots and the rows' lessons;
// red with a second line naming the kinds that have more lessons than slots.
struct TeaCount {
  QString text;
  bool red = false;
};
TeaCount CountTeaKs(const Document& d, const std::vector<TeaRow>& rows);

class TeaSheet {
 public:
  explicit TeaSheet(Document& d);

  // --- what the commands ask outside the sheet ---
  // The assignment chooser: shown on an assignment text, gives back the text
  // (unchanged when cancelled).
  std::function<QString(const QString& sstr)> ChooseKm;
  // The class subject dialog with the teacher locked: gives back its text.
  std::function<QString(const QString& theSet)> EditKmset;
  // The new-teacher box: the index of the last teacher made or found, -1 for none.
  std::function<int()> NewTeachers;
  // The input box (prompt, default text); "" when cancelled.
  std::function<QString(const QString& prompt, const QString& text)> AskText;
  // Selects the teacher's node in the navigation tree.
  std::function<void(const QString& name)> SelectNode;

  // --- state ---
  int tea = 0;
  std::vector<TeaRow> Rows;
  int Selected = -1;  // selected row, -1 for none
  QString Text1;      // name (display only)
  QString Text4;      // pinyin code
  QString Text2;      // groups
  QString Text3;      // requirements
  int Sex = -1;       // the sex picture shown, -1 for none
  TeaCount Label4;
  // The name of the teacher loaded ("" for the unnamed record).
  const QString& Name() const { return name_; }

  // Opening: an index past the end shows the last teacher.
  void Open();
  void LoadTea();
  // Writes the edits into the sheet's teacher, found again by name; fields
  // not edited stay as the document now holds them. False, with nothing
  // written, for the unnamed record, a replaced document, a teacher deleted
  // elsewhere (the user is told) or an edit naming a group, class, subject or
  // teacher deleted meanwhile, or a pinyin code the document cannot carry
  // (the user is told, Refused is set: the sheet stays open).
  bool SaveTea();
  bool Refused = false;
  void Recount() { Label4 = CountTeaKs(d_, Rows); }

  // The assignment text of every subject entry of the school.
  QString BuildSzStr() const;
  // The rows from a returned assignment text (ticked entries, in text order).
  void ApplySzStr(const QString& sstr);
  // True when a row names class b's entry k.
  bool HasBanKmRow(int b, int k) const;

  // --- commands ---
  void Command1_Click();  // 任课情况 (and 增加)
  void Command2_Click();  // 确定: save (the window closes)
  void Command4_Click();  // 新建
  void Command5_Click();  // 删除 (teacher)
  void Command6_Click();  // 改名
  void Command7_Click();  // ↑
  void Command8_Click();  // ↓
  void Menu_R_Del_Click();   // remove the selected row
  void Menu_R_Edit_Click();  // edit the selected row's class subject
  // The requirement grid's answer, without entries naming this teacher.
  void SetRequirement(const QString& tsString);

  // Renames and deletes elsewhere reach the sheet here; the window hooks in.
  SheetFollower& Follower() { return follow_; }

 private:
  int Refind() const;  // the loaded teacher's index, -1 when unnamed or gone
  // Refind for a command: when the teacher is gone the user is told the edits
  // were not saved and the teacher now at the index is shown.
  int Current();
  void ShowClamped();  // the clamped index, loaded
  TeaRow RowOf(int b, int k) const;
  void FollowRename(RecordKind kind, const QString& from, const QString& to);
  void FollowRemove(RecordKind kind, const QString& name);
  void Baseline();  // the fields as loaded or stored: what is no edit
  bool IsLoaded(const TeaRow& row) const;  // the row's entry was the teacher's when loaded
  // A group, assignment row or mutual exclusion the user added that names
  // something deleted elsewhere since the load; "" when none.
  QString GoneName() const;
  // A requirement text with every entry naming `from` naming `to`.
  QString RenamedEntries(const QString& ts, const QString& from, const QString& to) const;

  Document& d_;
  QString name_;
  // The fields as the teacher held them when loaded or last stored.
  std::vector<TeaRow> loadedRows_;
  QString loadedPy_, loadedGp_, loadedTs_;
  int loadedSex_ = -1;
  QStringList gone_;  // groups, subjects, classes and teachers deleted elsewhere since the load
  SheetFollower follow_;
};

}  // namespace kb
