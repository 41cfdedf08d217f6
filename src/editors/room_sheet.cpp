/*
 * Backs the classroom sheet. ShowJs loads the record at Crom into the fields and keeps its name.
 * Before each save, move, delete or rename, the record is found again by that name, so renames
 * elsewhere (followed through the SheetFollower hooks) and deletes are noticed first. SaveJs
 * writes only the requirement and capacity; the name changes only through RenameJs. ParseBanNum
 * turns the capacity box into a 16-bit number or a refusal.
 */
#include "editors/room_sheet.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "editors/name_entry.h"
#include "model/lookups.h"
#include "model/room_teacher_ops.h"
#include "platform/numbers.h"

namespace kb {

QString ParseBanNum(const QString& text, int* out) {
  // A box left empty is no limit, as the prompt's "0" says.
  if (text.trimmed().isEmpty()) {
    *out = 0;
    return {};
  }
  // Where Val finds a number: blanks, a sign, then a digit or a point and a digit.
  static const QRegularExpression number(QStringLiteral("^[ \\t]*[+-]?\\.?[0-9]"));
  if (!number.match(text).hasMatch()) return QStringLiteral("能同时上课的班数必须是数字（0表示不限制）！");
  const QString outOfRange = QStringLiteral("能同时上课的班数超出了范围！");
  const double v = Val(text);
  // 32767.5 passes this test, but CInt rounds it to 32768, which the next check refuses.
  if (!std::isfinite(v) || v < -32768.5 || v > 32767.5) return outOfRange;
  const int n = CInt(v);
  if (n < -32768 || n > 32767) return outOfRange;
  *out = n;
  return {};
}

RoomSheet::RoomSheet(Document& d) : d_(d), follow_(d) {
  follow_.Renamed = [this](RecordKind kind, const QString& from, const QString& to) {
    // Only a rename of this room changes the name fields. Any rename or delete may change the row
    // texts, so the rows are always rebuilt.
    if (kind == RecordKind::Room && from == name_ && !name_.isEmpty()) Text1 = name_ = to;
    ShowRows();
  };
  follow_.Removed = [this](RecordKind, const QString&) { ShowRows(); };
  // Own decides which delete marks the sheet lost.
  follow_.Own = [this](RecordKind kind, const QString& name) { return kind == RecordKind::Room && name == name_; };
}

// -1 once lost, even when a room of the same name has been added since.
int RoomSheet::Refind() const { return name_.isEmpty() || follow_.Lost() ? -1 : FindJs(d_, name_); }

int RoomSheet::Current() {
  const int j = Refind();
  // When lost, the user is told and ShowJs shows the record at the clamped Crom.
  if (RecordLost(d_, follow_, name_, j, Crom, d_.Js.size())) ShowJs();
  return j;
}

void RoomSheet::ShowJs() {
  Rows.clear();
  Text1.clear();
  Text2.clear();
  Text3 = QStringLiteral("0");
  name_.clear();
  if (Crom < 0 || Crom >= static_cast<int>(d_.Js.size())) return;
  const JsRec& js = d_.Js[static_cast<size_t>(Crom)];
  // An unnamed record leaves name_ empty, so the commands act on nothing.
  if (js.Name.isEmpty()) return;
  name_ = js.Name;
  Text1 = js.Name;
  Text2 = js.TsStr;
  Text3 = QString::number(js.BanNum);
  // Loaded before the rows: they look the room up, and a room shown after a
  // delete would still count as lost.
  follow_.Loaded();
  ShowRows();
}

void RoomSheet::ShowRows() {
  Rows.clear();
  if (name_.isEmpty() || Refind() < 0) return;
  for (const BanRec& b : d_.Ban)
    for (const BanKm& k : b.Kms)
      if (k.Js == name_) Rows.push_back({BanKey(b) + u' ' + k.Name, k.Tea});
}

bool RoomSheet::SaveJs() {
  if (follow_.Stale()) return false;
  const int j = Current();
  if (j < 0) return false;
  int n = 0;
  const QString refused = ParseBanNum(Text3, &n);
  if (!refused.isEmpty()) {
    d_.prompt().Message(refused);
    return false;
  }
  // Crom is taken from the index found again, since the room may sit elsewhere in the list by now.
  Crom = j;
  JsRec& js = d_.Js[static_cast<size_t>(j)];
  js.TsStr = Text2;
  js.BanNum = n;
  return true;
}

bool RoomSheet::Command1_Click() {
  // True lets the window close when there is nothing to store.
  if (name_.isEmpty() || follow_.Stale()) return true;  // nothing to store
  if (Current() < 0) return true;  // gone: the user was told
  return SaveJs();
}

bool RoomSheet::Move(int step) {
  const int j = Current();
  if (j < 0) return false;
  const int to = j + step;
  if (to < 0 || to >= static_cast<int>(d_.Js.size())) return false;
  // Saves before moving, so a refused capacity keeps the sheet on the current room.
  if (!SaveJs()) return false;
  Crom = to;
  ShowJs();
  return true;
}

void RoomSheet::Command11_Click() { Move(1); }
void RoomSheet::Command12_Click() { Move(-1); }

void RoomSheet::Command4_Click() {
  if (!AskText) return;
  const QString answer = AskTypedName(d_.prompt(), AskText, QStringLiteral("请输入新教室的名称："), QString());
  if (answer.isEmpty()) return;
  const int j = AddJs(d_, answer, QString());
  if (j < 0) return;
  Crom = j;
  ShowJs();
}

void RoomSheet::Command5_Click() {
  if (Current() < 0) return;
  const int r = DelJs(d_, name_);
  if (r < 0) return;
  // Shows the index DelJs returns, or 0 when that index lies past the shortened list.
  Crom = r >= static_cast<int>(d_.Js.size()) ? 0 : r;
  ShowJs();
}

void RoomSheet::Command6_Click() {
  if (Current() < 0 || !AskText) return;
  const QString answer = AskTypedName(d_.prompt(), AskText, QStringLiteral("请输入教室的新名字："), name_);
  if (answer.isEmpty()) return;
  const int j = RenameJs(d_, name_, answer);
  if (j < 0) return;
  Crom = j;
  ShowJs();
}

}  // namespace kb
