/*
 * Backs the subject-and-group sheet. ShowGp loads the entry at gp into the fields and member lists
 * and records its name; SaveGp finds that name again through Current before writing the
 * requirements, pinyin code and kind back. The follower's rename and remove callbacks only redraw
 * the member lists, while Own ties the sheet to the loaded entry's name, so deleting it elsewhere
 * makes Refind return -1. Moving, switching kind and deleting all pass through Current or SaveGp
 * before another entry is shown.
 */
#include "editors/group_sheet.h"

#include <algorithm>

#include "editors/name_entry.h"
#include "model/lookups.h"
#include "model/storable_text.h"
#include "model/subject_group_ops.h"
#include "platform/trim.h"

namespace kb {

GroupSheet::GroupSheet(Document& d) : d_(d), follow_(d) {
  follow_.Renamed = [this](RecordKind, const QString&, const QString&) { ShowMembers(); };
  follow_.Removed = [this](RecordKind, const QString&) { ShowMembers(); };
  follow_.Own = [this](RecordKind kind, const QString& name) { return kind == RecordKind::Gp && name == name_; };
}

int GroupSheet::Refind() const { return name_.isEmpty() || follow_.Lost() ? -1 : FindGp(d_, name_); }

void GroupSheet::ShowMembers() {
  List1.clear();
  List2.clear();
  const int i = Refind();
  if (i >= 0) ShowGpMembers(d_.Gp[static_cast<size_t>(i)]);
}

void GroupSheet::ShowGp() {
  List1.clear();
  List2.clear();
  Text1.clear();
  Text4.clear();
  Text2.clear();
  Text3.clear();
  name_.clear();
  // An unnamed first entry leaves every field empty, whatever gp holds.
  if (gp < 0 || gp >= static_cast<int>(d_.Gp.size()) || d_.Gp.front().Name.isEmpty()) return;
  const GpRec& g = d_.Gp[static_cast<size_t>(gp)];
  if (g.Name.isEmpty()) return;
  name_ = g.Name;
  Text1 = g.Name;
  Text4 = g.PY;
  Text3 = g.TsStr;
  Text2 = g.TsKm;
  IsKm = g.IsKm;
  ShowGpMembers(g);
  follow_.Loaded();
}

void GroupSheet::ShowGpMembers(const GpRec& g) {
  // A subject entry's members are the class subjects bearing its name, with their teachers. A
  // group's members are the teachers and class subjects whose "|"-split Gp field lists it. For
  // example, "语文组|新教师组" matches 新教师组. Duplicate teachers are skipped.
  if (g.IsKm) {
    for (const BanRec& b : d_.Ban)
      for (const BanKm& k : b.Kms) {
        if (k.Name != g.Name) continue;
        List1 << BanKey(b) + u' ' + k.Name;
        if (!k.Tea.isEmpty() && !List2.contains(k.Tea)) List2 << k.Tea;
      }
    return;
  }
  for (const TeaRec& t : d_.Tea)
    if (t.Gp.split(u'|').contains(g.Name) && !List2.contains(t.Name)) List2 << t.Name;
  for (const BanRec& b : d_.Ban)
    for (const BanKm& k : b.Kms)
      if (k.Gp.split(u'|').contains(g.Name)) List1 << BanKey(b) + u' ' + k.Name;
}

int GroupSheet::Current() {
  const int i = Refind();
  if (RecordLost(d_, follow_, name_, i, gp, d_.Gp.size())) ShowGp();
  return i;
}

bool GroupSheet::SaveGp() {
  Refused = false;
  if (follow_.Stale()) return false;
  const int i = Current();
  if (i < 0) return false;
  // The pinyin code is checked before any field is written, so a refusal leaves the entry
  // untouched.
  if (TellUncarried(d_.prompt(), Text4, QStringLiteral("拼音码"))) {
    Refused = true;
    return false;
  }
  gp = i;
  GpRec& g = d_.Gp[static_cast<size_t>(i)];
  g.TsStr = Text3;
  g.TsKm = Text2;
  g.PY = Text4;
  g.IsKm = IsKm;
  return true;
}

void GroupSheet::Command1_Click() { SaveGp(); }

void GroupSheet::Move(int step) {
  // Any failed save stops the move. At either end the save still happens, but the sheet stays
  // where it is.
  if (!SaveGp()) return;
  const int to = gp + step;
  if (to < 0 || to >= static_cast<int>(d_.Gp.size())) return;
  gp = to;
  ShowGp();
}

void GroupSheet::Command7_Click() { Move(-1); }
void GroupSheet::Command8_Click() { Move(1); }

void GroupSheet::Option1_Click(bool isKm) {
  if (follow_.Stale() || Current() < 0) return;
  IsKm = isKm;
  // A refused box keeps the sheet as it is, the choice not taken.
  if (!SaveGp() && Refused) {
    IsKm = !isKm;
    return;
  }
  ShowGp();
}

void GroupSheet::Command4_Click() {
  const QString answer =
      AskText ? AskTypedName(d_.prompt(), AskText, QStringLiteral("请输入新科目或者组的名字（多个名字间用\"|\"分开）："),
                             QString(), true)
              : QString();
  int last = -1;
  // Each part is trimmed and empty parts are skipped. For example, "行政组| |男教师组" tries two adds and
  // shows the last one accepted. ShowGp then reloads from the document even when nothing was
  // added.
  if (!answer.isEmpty())
    for (const QString& part : answer.split(u'|')) {
      const QString name = TrimSpaces(part);
      if (name.isEmpty()) continue;
      const int i = AddGp(d_, name, QString(), 0, true);
      if (i >= 0) last = i;
    }
  if (last >= 0) gp = last;
  ShowGp();
}

void GroupSheet::Command5_Click() {
  if (follow_.Stale()) return;
  const int i = Current();
  if (i < 0) return;
  gp = i;
  if (d_.prompt().Ask(QStringLiteral("所有班的这门课程都会被删除，是否继续？"), Buttons::YesNo) == Answer::Yes)
    DelGp(d_, name_);
  // After the prompt the entry before is shown, never below index 0.
  gp = std::max(0, gp - 1);
  ShowGp();
}

QString GroupSheetHelp() {
  return QStringList{
      QStringLiteral("    “科目/组”是排课系统2.0版中引入的一个新概念，它是将某些老师或者科目放在一起成为一个组，然后对这个组进行统一的设置。组有两种："),
      QStringLiteral("     一是科目组，比如语文组、数学组，这种组的成员一般由电脑自动管理的。"),
      QStringLiteral("     二是非科目组，比如行政组、男教师组，新教师组，这种组的成员是，这种组的成员教师必须由人工管理。"),
      QString(),
      QStringLiteral("    组的属性设置包括两个方面："),
      QStringLiteral("    一是对于组内教师的特殊要求：比如语文组教师周一上午不上课，是所有语文老师周一上午都不上课，如果某个老师同时在语文和体育课，由于他是语文组的成员，所以，周一上午他的体育课也不能排。"),
      QStringLiteral("    二是对于组内学科的特殊要求：比如所有天的星期一下午不上语文课，就可以设置科目的特殊要求，让周一上午不排语文课。")}
      .join(QStringLiteral("\r\n"));
}

}  // namespace kb
