#pragma once
// The subject and group sheet without its window: one entry of the subjects
// and groups, its kind, pinyin code, two requirements and its members, and
// every command. The name is display-only (a typed name would leave every
// reference on the old one). The sheet keeps the name it loaded and finds it
// again before each write; an index outside the list shows empty fields and
// the commands act on nothing.
#include <QString>
#include <QStringList>
#include <functional>

#include "editors/sheet_follower.h"
#include "model/document.h"

namespace kb {

class GroupSheet {
 public:
  explicit GroupSheet(Document& d);

  // The input box (prompt, default text); "" when cancelled.
  std::function<QString(const QString& prompt, const QString& text)> AskText;

  int gp = 0;
  QStringList List1;  // member subjects: class key, " ", subject
  QStringList List2;  // member teachers
  QString Text1;      // name (display only)
  QString Text4;      // pinyin code
  QString Text2;      // subject-side requirement (TsKm)
  QString Text3;      // teacher-side requirement (TsStr)
  bool IsKm = false;  // 学科 chosen
  const QString& Name() const { return name_; }

  void ShowGp();
  // Writes requirements, pinyin code and kind into the entry, found again by
  // name. False with nothing written when unnamed, the document was replaced,
  // or gone (the user is told; the sheet then shows the clamped index), and
  // when the pinyin code holds a character the document cannot carry (the user
  // is told, Refused is set: the sheet stays open).
  bool SaveGp();
  bool Refused = false;

  void Command1_Click();  // 确定
  void Command4_Click();  // 新建
  void Command5_Click();  // 删除
  void Command7_Click();  // ↑
  void Command8_Click();  // ↓
  // 学科 (true) or 组 (false) chosen: written at once, the members follow.
  void Option1_Click(bool isKm);

  // Renames and deletes elsewhere reach the sheet here; the window hooks in.
  SheetFollower& Follower() { return follow_; }

 private:
  int Refind() const;
  // Refind for a command: when the record was deleted elsewhere the user is
  // told the edits were not saved and the record now at the index is shown.
  int Current();
  void ShowGpMembers(const GpRec& g);
  void Move(int step);
  void ShowMembers();  // the member lists of the entry shown, read again

  Document& d_;
  QString name_;
  SheetFollower follow_;
};

// The sheet's help text.
QString GroupSheetHelp();

}  // namespace kb
