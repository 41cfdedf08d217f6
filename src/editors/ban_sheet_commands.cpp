// The class sheet's commands: rows through the subject dialog, moving between
// classes, new, delete and rename of a class, copy and paste, check and help.
#include <algorithm>
#include <utility>

#include "editors/ban_sheet.h"
#include "editors/name_entry.h"
#include "editors/set_km_fields.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "platform/trim.h"

namespace kb {

namespace {

// Scans the rows from the top and returns the first index whose subject equals name exactly,
// passing over index except. Returns -1 when no other row has that subject.
int FindRow(const std::vector<BanSheetRow>& rows, const QString& name, int except = -1) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (i != except && rows[static_cast<size_t>(i)].Name == name) return i;
  return -1;
}

}  // namespace

bool BanSheet::TeacherRefused(QStringList& f) const {
  // Pads a short subject text to at least four fields so that f[3] exists. The trimmed teacher is
  // written back into f, so the row later stores it trimmed.
  f.resize(std::max<qsizetype>(f.size(), 4));
  f[3] = TrimSpaces(f[3]);
  const QString refused = CheckKmTeacher(d_, f[3]);
  if (!refused.isEmpty()) d_.prompt().Message(refused);
  return !refused.isEmpty();
}

// Field 2 (the subject) and Loaded are left alone; the caller sets them. Fields missing from f
// give empty cells through value(). Counts from field 6 on are rebuilt with exactly Kinds()
// entries.
void BanSheet::FillRowFields(BanSheetRow& row, const QStringList& f) const {
  row.Tea = f.value(3);
  row.Js = f.value(4);
  row.Ts = f.value(5);
  row.Counts.clear();
  for (int k = 0; k < Kinds(); ++k) row.Counts << f.value(6 + k);
}

QString BanSheet::RowKmset(int row) const {
  if (row < 0 || row >= static_cast<int>(Rows.size())) return QString();
  const BanSheetRow& r = Rows[static_cast<size_t>(row)];
  // Uses the same field layout FillRowFields reads back: class, row, subject, teacher, room,
  // requirement, then one count per kind. For example, class 2, row 0, 语文 with kinds A and B gives
  // "2,0,语文,tea,js,ts,A,B".
  QStringList f{QString::number(ban), QString::number(row), r.Name, r.Tea, r.Js, r.Ts};
  for (int k = 0; k < Kinds(); ++k) f << r.Counts.value(k);
  return f.join(QLatin1Char(','));
}

bool BanSheet::SaveGoesOn() { return SaveBan() == Saved::Done; }

// Returns false, letting the command go on, only when the class is found again by its key and the
// follower is not stale.
bool BanSheet::GoneClosed() {
  if (Refind() >= 0 && !follow_.Stale()) return false;
  // The blank class has no key to tell the user about, so the sheet shows whatever now stands at
  // its index instead of closing.
  if (!follow_.Stale() && key_.isEmpty()) {
    ShowIndex();
    return true;
  }
  if (!follow_.Stale()) TellNotSaved(d_, key_);
  Closed = true;
  return true;
}

void BanSheet::ShowIndex() {
  // With 3 classes, ban 5 becomes 2. An empty list gives max(0,-1) = 0.
  ban = std::clamp(ban, 0, std::max(0, static_cast<int>(d_.Ban.size()) - 1));
  LoadBan(ban);
}

void BanSheet::ShowMade(int made) {
  // The box's -1 (no class) and any index outside the list leave the sheet unchanged.
  if (made < 0 || made >= static_cast<int>(d_.Ban.size())) return;
  // Made in the blank class's place: nothing of the blank class is left to store.
  const bool blankTaken = key_.isEmpty() && !follow_.Stale() && FindBan(d_, key_) < 0;
  if (!blankTaken && !SaveGoesOn()) return;
  ban = made;
  LoadBan(ban);
}

int BanSheet::NextOfGrade(int from, int step) const {
  // Checks from itself first, then steps by step until it leaves the list at either end.
  for (int i = from; i >= 0 && i < static_cast<int>(d_.Ban.size()); i += step)
    if (d_.Ban[static_cast<size_t>(i)].LjName == Combo1) return i;
  return -1;
}

void BanSheet::ShowClass(int b) {
  if (b < 0 || b >= static_cast<int>(d_.Ban.size())) b = 0;
  // Class b is already shown and the sheet is open, so nothing is saved or reloaded.
  if (!key_.isEmpty() && !follow_.Lost() && FindBan(d_, key_) == b && !Closed) return;
  // The rows shown belong to their own class: store them there first.
  if (!key_.isEmpty() && !Closed && SaveBan() == Saved::Stopped) return;
  // Reopens a sheet that a command had closed.
  Closed = false;
  ban = b;
  LoadBan(ban);
}

void BanSheet::Command1_Click() {
  // Done and Gone both close the sheet; only Stopped keeps it open for the user to act.
  if (SaveBan() != Saved::Stopped) Closed = true;
}

void BanSheet::Command3_Click() {
  if (!EditKmset || NoGradeSubjectsRefused(d_, ban)) return;
  const QString set = EditKmset(QString());
  if (set.isEmpty()) return;
  QStringList f = set.split(QLatin1Char(','));
  // Compared and stored trimmed: " 语文" is the row 语文, not a second one.
  const QString name = f.value(2).trimmed();
  if (name.isEmpty() || TeacherRefused(f)) return;
  int target = FindRow(Rows, name);
  if (target >= 0) {
    // Answering No leaves every row untouched.
    if (d_.prompt().Ask(QStringLiteral("这一科目已经存在,是否覆盖现有设置?"), Buttons::YesNo) != Answer::Yes) return;
  } else {
    // A new row has no Loaded cells, so it counts as the user's own row and is added at the next
    // save.
    Rows.push_back(BanSheetRow{name, {}, {}, {}, {}});
    target = static_cast<int>(Rows.size()) - 1;
  }
  FillRowFields(Rows[static_cast<size_t>(target)], f);
  Chosen(Rows[static_cast<size_t>(target)], name);
}

void BanSheet::Command5_Click() {
  if (!EditKmset || Selected < 0 || Selected >= static_cast<int>(Rows.size())) return;
  const int p = Selected;
  const QString set = EditKmset(RowKmset(p));
  if (set.isEmpty()) return;
  QStringList f = set.split(QLatin1Char(','));
  const QString name = f.value(2).trimmed();
  if (name.isEmpty() || TeacherRefused(f)) return;
  int target = p;
  const int other = FindRow(Rows, name, p);
  // Renaming row p to the subject of another row writes the dialog's cells into that other row and
  // leaves row p as it was.
  if (other >= 0) {
    if (d_.prompt().Ask(QStringLiteral("这一科目已经存在,是否使用现有设置将其覆盖?"), Buttons::YesNo) != Answer::Yes)
      return;
    target = other;
  }
  BanSheetRow& row = Rows[static_cast<size_t>(target)];
  const QString was = row.Name;
  row.Name = name;
  FillRowFields(row, f);
  Chosen(row, was);
}

void BanSheet::Command4_Click() {
  if (Selected < 0 || Selected >= static_cast<int>(Rows.size())) return;
  // Because the save deletes only subjects taken off the sheet, this row's subject leaves the
  // class at the next save.
  Rows.erase(Rows.begin() + Selected);
  Selected = -1;
}

void BanSheet::Command6_Click() {
  if (Selected <= 0 || Selected >= static_cast<int>(Rows.size())) return;
  std::swap(Rows[static_cast<size_t>(Selected)], Rows[static_cast<size_t>(Selected - 1)]);
  --Selected;
}

void BanSheet::Command7_Click() {
  if (Selected < 0 || Selected >= static_cast<int>(Rows.size()) - 1) return;
  std::swap(Rows[static_cast<size_t>(Selected)], Rows[static_cast<size_t>(Selected + 1)]);
  ++Selected;
}

void BanSheet::Command8_Click() { d_.prompt().Message(CheckText()); }

void BanSheet::Command9_Click() {
  // Saving first means the class stored under the held key matches what the sheet showed. Both the
  // index and the key are kept so that HeldBan can find the class again.
  if (!SaveGoesOn()) return;
  d_.CopyBan = ban;
  d_.CopyBanKey = key_;
  Label4 = key_;
}

void BanSheet::Command10_Click() {
  // Pasting gives the class subjects (and presets): none for the class of no grade.
  if (NoGradeSubjectsRefused(d_, ban) || !SaveGoesOn()) return;
  const int held = HeldBan();
  if (held < 0) {
    // The class copied is gone: nothing to paste.
    Label4.clear();
    return;
  }
  BanRec& to = d_.Ban[static_cast<size_t>(ban)];
  const BanRec& from = d_.Ban[static_cast<size_t>(held)];
  // Copies presets slot by slot, up to the smallest of the slot count and both classes' slot
  // lists. For example, 30 slots with lists of 30 and 25 copies 25 slots.
  const size_t n = std::min(SlotCount(d_), std::min(to.Kb.size(), from.Kb.size()));
  for (size_t i = 0; i < n; ++i) to.Kb[i].Ys = from.Kb[i].Ys;
  // Rows come from the held class, not from ban. Each loaded row is therefore the user's own
  // relative to this class.
  LoadBan(held);
}

void BanSheet::Command11_Click() {
  if (GoneClosed()) return;
  // At the last class of the grade nothing happens; otherwise the sheet is saved before it moves.
  const int next = NextOfGrade(ban + 1, 1);
  if (next < 0 || !SaveGoesOn()) return;
  ban = next;
  LoadBan(ban);
}

void BanSheet::Command12_Click() {
  if (GoneClosed()) return;
  const int prev = NextOfGrade(ban - 1, -1);
  if (prev < 0 || !SaveGoesOn()) return;
  ban = prev;
  LoadBan(ban);
}

void BanSheet::Combo1_Activated(const QString& grade) {
  Combo1 = grade;
  const int first = NextOfGrade(0, 1);
  if (first >= 0) {
    // Moving by the grade box drops the pending edits of the class shown.
    ban = first;
    LoadBan(ban);
    return;
  }
  // A grade with no class offers the new-class box.
  if (!NewClass) return;
  ShowMade(NewClass(grade));
}

void BanSheet::Command13_Click() {
  if (!NewClass) return;
  if (GoneClosed()) return;
  // A copy: the box may add classes, which moves the list.
  const QString grade = d_.Ban[static_cast<size_t>(ban)].LjName;
  ShowMade(NewClass(grade));
}

void BanSheet::Command14_Click() {
  if (GoneClosed()) return;
  DelBan(d_, ban);
  // A nameless first class after the delete leaves nothing to show, so the sheet closes.
  if (d_.Ban.front().Name.isEmpty()) {
    Closed = true;
    return;
  }
  const int first = NextOfGrade(0, 1);
  if (first < 0) {
    Closed = true;
    return;
  }
  ban = first;
  LoadBan(ban);
}

void BanSheet::Command15_Click() {
  if (!AskText) return;
  if (GoneClosed()) return;
  if (ClassOfNoGrade(d_, ban)) {
    d_.prompt().Message(MsgClassOfNoGrade(d_));
    return;
  }
  const QString answer =
      AskTypedName(d_.prompt(), AskText, QStringLiteral("请输入新班的名字："), d_.Ban[static_cast<size_t>(ban)].Name);
  // The sheet's own rename leaves the caption as it is; one made elsewhere changes it.
  const QString caption = Caption;
  // A negative result from RenameBan means the rename was refused and nothing changed.
  if (answer.isEmpty() || RenameBan(d_, ban, answer) < 0) return;
  Caption = caption;
  const BanRec& b = d_.Ban[static_cast<size_t>(ban)];
  Text1 = b.Name;
  // The key follows the name, so it is recomputed here; without this, Refind would no longer find
  // the class and the sheet would count it as gone.
  key_ = BanKey(b);
}

void BanSheet::Command16_Click() {
  if (ShowHelp) ShowHelp(BanSheetHelp());
}

}  // namespace kb
