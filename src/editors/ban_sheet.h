#pragma once
// The class sheet without its window: the rows of the class's subjects, the
// name boxes and check boxes as pending edits, the load that fills them from a
// class, the save that makes the class agree with them, the lesson check and
// every command of the sheet. The window only shows this state and forwards
// the user's actions.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "editors/sheet_follower.h"
#include "model/document.h"

namespace kb {

class InputBox;

// The cells of a row the user can edit besides the subject.
struct BanSheetCells {
  QString Tea;   // teacher, may be empty
  QString Js;    // room, empty = the class's own room
  QString Ts;    // special requirement
  QStringList Counts;  // lessons per cycle, one per lesson kind
  bool operator==(const BanSheetCells&) const = default;
};

// One row of the subject list: every cell as text.
struct BanSheetRow : BanSheetCells {
  QString Name;  // subject
  // The cells as the class held them when loaded (kept in step with renames
  // and deletes elsewhere); none for a row the user added or pasted. A cell
  // still equal to its loaded value is no edit: the save takes the class's
  // current value, which may have changed elsewhere.
  std::optional<BanSheetCells> Loaded;

  BanSheetRow() = default;
  BanSheetRow(QString name, QString tea, QString js, QString ts, QStringList counts)
      : BanSheetCells{std::move(tea), std::move(js), std::move(ts), std::move(counts)}, Name(std::move(name)) {}
  // Rows are equal when they show the same cells.
  bool operator==(const BanSheetRow& o) const {
    return Name == o.Name && static_cast<const BanSheetCells&>(*this) == o;
  }
  // A cell differs from its loaded value, or the row is the user's own.
  bool Edited() const { return !Loaded || static_cast<const BanSheetCells&>(*this) != *Loaded; }
};

class BanSheet {
 public:
  explicit BanSheet(Document& d);

  // --- what the commands ask outside the sheet ---
  // The subject dialog: shown modally on a settings text, gives back its text
  // afterwards ("" when nothing is to be written). Unset: 增加 and 修改 do nothing.
  std::function<QString(const QString& theSet)> EditKmset;
  // The new-class box for a grade: shown modally, gives back the index of the
  // last class made or found, -1 for none. Unset: no class is made.
  std::function<int(const QString& ljStr)> NewClass;
  // The input box of 改名 (the text typed, "" when cancelled). Unset: 改名 does nothing.
  std::function<QString(const QString& prompt, const QString& text)> AskText;
  // The help pop-up. Unset: 帮助 does nothing.
  std::function<void(const QString& text)> ShowHelp;

  // --- state ---
  int ban = 0;  // the class shown
  std::vector<BanSheetRow> Rows;
  int Selected = -1;  // selected row, -1 for none
  QString Text1;      // class name
  QString Text2;      // short class name
  bool Check1 = false;  // own presets
  bool Check2 = false;  // short class names in timetables
  QString Combo1;       // the grade shown
  QString Label5;       // "简称：" and the grade's short name
  QString Label4;       // key of the class held by 复制设置
  QString Caption;
  bool Closed = false;  // a command closed the sheet
  // The key of the class whose rows are shown ("" before the first load).
  const QString& Key() const { return key_; }

  // Opening: a class index outside the list shows the first class.
  void Open();
  // Fills the sheet from class src (src differs from ban only when pasting).
  // Writes the document: every listed subject gets a new day distribution and
  // a count for every lesson kind.
  void LoadBan(int src);

  enum class Saved { Done, Stopped, Gone };
  // Writes the pending edits into the sheet's class, found again by its key;
  // cells not edited take the class's current values. Only subjects taken
  // off the sheet leave the class and only rows the user added are added: a
  // row as loaded whose subject left the class elsewhere goes, an entry added
  // elsewhere stays (and is shown). Stopped: a rename failed and the user
  // answered No to "是否继续？", or an edit names a teacher, room or subject
  // deleted meanwhile, or edits a subject the class lost meanwhile (the user
  // is told, nothing is written), or the blank class shown (a class of no
  // grade, with no name) was taken by a class made since, which the sheet now
  // shows, or a row would give the class of no grade a subject (the user is
  // told, nothing is written); Gone: the class was deleted elsewhere (the user
  // is told) or the document replaced, nothing was written and the sheet closed.
  Saved SaveBan();
  // The text of 检查: per lesson kind, preset slots against lessons in the rows.
  QString CheckText() const;

  // Shows class b while the sheet is open: the class shown is stored first.
  void ShowClass(int b);

  // --- commands ---
  void Command1_Click();   // 确定
  void Command3_Click();   // 增加
  void Command4_Click();   // 删除 (row)
  void Command5_Click();   // 修改
  void Command6_Click();   // 上移
  void Command7_Click();   // 下移
  void Command8_Click();   // 检查
  void Command9_Click();   // 复制设置
  void Command10_Click();  // 粘贴设置
  void Command11_Click();  // ↓
  void Command12_Click();  // ↑
  void Command13_Click();  // 新建
  void Command14_Click();  // 删除 (class)
  void Command15_Click();  // 改名
  void Command16_Click();  // 帮助
  // The user chose a grade in the grade box.
  void Combo1_Activated(const QString& grade);

  // The row as the subject dialog's settings text.
  QString RowKmset(int row) const;
  // The class 粘贴设置 takes: the held key found again, class 0 before any copy, -1 when gone.
  int HeldBan() const;

  // Renames and deletes elsewhere reach the sheet here; the window hooks in.
  SheetFollower& Follower() { return follow_; }

 private:
  int Refind();  // ban found again by key_, -1 when gone
  int Kinds() const;
  void FillRowFields(BanSheetRow& row, const QStringList& f) const;
  // Trims the teacher field [3] of a subject text; true after telling the user
  // when it names no teacher (the row is then left as it was).
  bool TeacherRefused(QStringList& f) const;
  void ShowHeld();
  bool SaveGoesOn();  // SaveBan, closing when the class is gone; true to go on
  // The class is gone (the user is told) or stale: the sheet closed. The blank
  // class gone has no name to tell: the sheet shows what now stands at its index.
  bool GoneClosed();
  void ShowIndex();  // loads the class at the index shown, clamped into the list
  // After the new-class box: shows the class made, the class shown stored first.
  void ShowMade(int made);
  int NextOfGrade(int from, int step) const;
  void FollowRename(RecordKind kind, const QString& from, const QString& to);
  void FollowRemove(RecordKind kind, const QString& name);
  // The teacher, room or added subject an edit names that was deleted
  // elsewhere since the load, or the subject of an edited loaded row whose
  // entry class b no longer holds; "" when none.
  QString GoneName(const BanSheetRow& row, int b) const;
  // The user confirmed a row in the subject dialog (its subject was `was`):
  // a loaded row now naming another subject, or one whose entry was deleted
  // elsewhere, becomes a row of the user's, added at the next save.
  void Chosen(BanSheetRow& row, const QString& was);
  // Entry e of class b as a row, its cells as loaded.
  BanSheetRow RowOf(int b, size_t e) const;
  // The row with every cell not edited taken from entry e of class b.
  BanSheetRow Effective(const BanSheetRow& row, int b) const;

  Document& d_;
  QString key_;
  // The class's own values when loaded: a box still showing one is no edit.
  QString loadedText1_, loadedText2_;
  bool loadedCheck1_ = false, loadedCheck2_ = false;
  QStringList gone_;  // teachers, rooms and subjects deleted elsewhere since the load
  // The class's subjects when loaded or last stored: the save deletes only
  // these, so an entry added elsewhere meanwhile stays.
  QStringList loadedKms_;
  SheetFollower follow_;
};

// The six lines of the sheet's help.
QString BanSheetHelp();

// The class of no grade (ClassOfNoGrade) takes neither a name nor subjects:
// named, it would be a class that no grade lists and that the next open drops;
// given subjects, a run or a cell would give its teachers lessons no grade
// shows. The refusals say what to do: make a grade first while there is none;
// once there is one, a class made in it takes the blank class's place.
QString MsgClassOfNoGrade(const Document& d);
QString MsgNoGradeSubjects(const Document& d);
// True, the user told, when class ban is the class of no grade, which takes no
// subjects.
bool NoGradeSubjectsRefused(Document& d, int ban);

}  // namespace kb
