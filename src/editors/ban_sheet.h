#pragma once
// The class sheet without its window: the rows of the class's subjects, the
// name boxes and check boxes as pending edits, the load that fills them from a
// class, the save that makes the class agree with them, the lesson check and
// every command of the sheet. The window only shows this state and forwards
// the user's actions.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "model/document.h"

namespace kb {

class InputBox;

// One row of the subject list: every cell as text.
struct BanSheetRow {
  QString Name;  // subject
  QString Tea;   // teacher, may be empty
  QString Js;    // room, empty = the class's own room
  QString Ts;    // special requirement
  QStringList Counts;  // lessons per cycle, one per lesson kind
  bool operator==(const BanSheetRow&) const = default;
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
  // Writes the pending edits into the sheet's class, found again by its key.
  // Stopped: a rename failed and the user answered No to "是否继续？"; Gone: the
  // class no longer exists, nothing was written and the sheet closed.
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

 private:
  int Refind();  // ban found again by key_, -1 when gone
  int Kinds() const;
  void FillRowFields(BanSheetRow& row, const QStringList& f) const;
  // Trims the teacher field [3] of a subject text; true after telling the user
  // when it names no teacher (the row is then left as it was).
  bool TeacherRefused(QStringList& f) const;
  void ShowHeld();
  bool SaveGoesOn();  // SaveBan, closing when the class is gone; true to go on
  int NextOfGrade(int from, int step) const;

  Document& d_;
  QString key_;
};

// The six lines of the sheet's help.
QString BanSheetHelp();

}  // namespace kb
