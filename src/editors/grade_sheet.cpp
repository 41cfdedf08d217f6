#include "editors/grade_sheet.h"

#include <algorithm>

#include "editors/name_entry.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/storable_text.h"

namespace kb {

GradeSheet::GradeSheet(Document& d) : d_(d), follow_(d) {
  follow_.Renamed = [this](RecordKind kind, const QString& from, const QString& to) {
    if (kind == RecordKind::Grade && from == name_ && !name_.isEmpty()) Text1 = name_ = to;
    ShowRows();
  };
  follow_.Removed = [this](RecordKind, const QString&) { ShowRows(); };
  follow_.Own = [this](RecordKind kind, const QString& name) { return kind == RecordKind::Grade && name == name_; };
}

int GradeSheet::Refind() const { return name_.isEmpty() || follow_.Lost() ? -1 : FindLj(d_, name_); }

int GradeSheet::Current() {
  const int g = Refind();
  if (RecordLost(d_, follow_, name_, g, lj, d_.Lj.size())) ShowLj();
  return g;
}

void GradeSheet::ShowLj() {
  Text1.clear();
  Text2.clear();
  Rows.clear();
  name_.clear();
  if (lj < 0 || lj >= static_cast<int>(d_.Lj.size())) return;
  const LjRec& g = d_.Lj[static_cast<size_t>(lj)];
  name_ = g.Name;
  // Loaded before the rows: they look the grade up, and a grade shown after a
  // delete would still count as lost.
  follow_.Loaded();
  ShowRows();
  Text1 = g.Name;
  Text2 = g.Short;
}

void GradeSheet::ShowRows() {
  Rows.clear();
  if (name_.isEmpty() || Refind() < 0) return;
  for (const BanRec& b : d_.Ban)
    if (b.LjName == name_) Rows.push_back({b.Name, b.BZR});
}

bool GradeSheet::ShortRefused() {
  Refused = TellUncarried(d_.prompt(), Text2, QStringLiteral("简称"));
  return Refused;
}

bool GradeSheet::SaveLj() {
  Refused = false;
  if (follow_.Stale()) return false;
  const int g = Current();
  if (g < 0) return false;
  lj = g;
  if (Text2 != d_.Lj[static_cast<size_t>(g)].Short) {
    if (ShortRefused()) return false;
    SetLjShort(d_, name_, Text2);
  }
  return true;
}

void GradeSheet::Move(int step) {
  const int g = Current();
  if (g < 0) return;
  const int to = g + step;
  if (to < 0 || to >= static_cast<int>(d_.Lj.size())) return;
  if (!SaveLj() && Refused) return;
  lj = to;
  ShowLj();
}

void GradeSheet::Command7_Click() { Move(-1); }
void GradeSheet::Command8_Click() { Move(1); }
void GradeSheet::Command4_Click() { SaveLj(); }

void GradeSheet::Command1_Click() {
  // The grade shown is stored after the add: a short name it would refuse is
  // told before anything is added.
  if (!AskText || ShortRefused()) return;
  const QString answer = AskTypedName(d_.prompt(), AskText, QStringLiteral("请输入新年级的名称："), QString());
  if (answer.isEmpty()) return;
  const int a = AddLj(d_, answer);
  if (a < 0) return;
  // The grade shown is stored after the add, as the user typed it for that
  // grade; the unnamed record is never stored, so a new grade that reused it
  // keeps the short name made from its name.
  SaveLj();
  lj = a;
  ShowLj();
}

void GradeSheet::Command2_Click() {
  if (Current() < 0) return;
  DelLj(d_, name_);
  if (lj >= static_cast<int>(d_.Lj.size())) lj = 0;
  ShowLj();
}

void GradeSheet::Command3_Click() {
  if (Current() < 0 || !AskText) return;
  const QString answer = AskTypedName(d_.prompt(), AskText, QStringLiteral("请输入新年级的名字："), name_);
  if (answer.isEmpty()) return;
  const int g = RenameLj(d_, name_, answer, QString());
  if (g < 0) return;
  lj = g;
  name_ = d_.Lj[static_cast<size_t>(g)].Name;
  Text1 = name_;
}

}  // namespace kb
