/*
 * Holds the teacher sheet's working copy: LoadTea fills Rows and the text fields from the teacher
 * at index tea, and Baseline snapshots them as the loaded values. SaveTea finds the teacher again
 * by name and writes only the fields that differ from their snapshot; unedited fields are re-read
 * from the document. The follower callbacks wired in the constructor keep name_, the rows, the
 * texts and gone_ in step with renames and deletes made elsewhere. Commands call Current or Refind
 * before acting, and GoneName blocks a save that would name something deleted since the load.
 */
#include "editors/tea_sheet.h"

#include <algorithm>

#include "editors/kmset.h"
#include "editors/name_entry.h"
#include "editors/sz_text.h"
#include "editors/tea_ts_cells.h"
#include "model/class_subjects.h"
#include "model/lookups.h"
#include "model/storable_text.h"
#include "model/pinyin.h"
#include "model/room_teacher_ops.h"
#include "model/slots.h"
#include "model/ts_string.h"
#include "platform/trim.h"

namespace kb {

namespace {
// Gives a container's size as int, so it compares with the int loop indexes.
int Size(const auto& v) { return static_cast<int>(v.size()); }
}  // namespace

// Lessons are summed per kind over the rows; a row with fewer counts than kinds adds only the
// counts it has. Slots are counted per kind from the non-empty YsKb entries, using their KbXZ
// kind.
TeaCount CountTeaKs(const Document& d, const std::vector<TeaRow>& rows) {
  const int kinds = static_cast<int>(d.KeXZ.size());
  std::vector<int> lessons(static_cast<size_t>(kinds), 0), places(static_cast<size_t>(kinds), 0);
  for (const TeaRow& r : rows)
    for (int k = 0; k < kinds && k < Size(r.Ks); ++k) lessons[static_cast<size_t>(k)] += r.Ks[static_cast<size_t>(k)];
  // Capping at the last index of both arrays keeps YsKb and KbXZ indexing in range. A KbXZ kind
  // outside 0..kinds-1 is counted for no kind.
  const int last = std::min({MaxNjs(d), Size(d.YsKb) - 1, Size(d.KbXZ) - 1});
  for (int njs = 0; njs <= last; ++njs) {
    if (d.YsKb[static_cast<size_t>(njs)].isEmpty()) continue;
    const int k = d.KbXZ[static_cast<size_t>(njs)];
    if (k >= 0 && k < kinds) ++places[static_cast<size_t>(k)];
  }
  TeaCount c;
  QString warning;
  for (int k = 0; k < kinds; ++k) {
    const auto i = static_cast<size_t>(k);
    // For example, a kind with 4 slots and 5 lessons adds "name[4]:5 " here and is then named in
    // the warning line.
    c.text += d.KeXZ[k] + u'[' + QString::number(places[i]) + QStringLiteral("]:") + QString::number(lessons[i]) + u' ';
    if (places[i] < lessons[i]) warning += d.KeXZ[k] + QStringLiteral("太多了！ ");
  }
  if (!warning.isEmpty()) {
    c.red = true;
    c.text += QStringLiteral("\r\n") + warning;
  }
  return c;
}

TeaSheet::TeaSheet(Document& d) : d_(d), follow_(d) {
  follow_.Renamed = [this](RecordKind kind, const QString& from, const QString& to) { FollowRename(kind, from, to); };
  follow_.Removed = [this](RecordKind kind, const QString& name) { FollowRemove(kind, name); };
  // Own answers true only for the teacher record this sheet loaded.
  follow_.Own = [this](RecordKind kind, const QString& name) { return kind == RecordKind::Teacher && name == name_; };
}

void TeaSheet::FollowRename(RecordKind kind, const QString& from, const QString& to) {
  // The unnamed record never takes a rename.
  if (kind == RecordKind::Teacher && from == name_ && !name_.isEmpty()) {
    name_ = to;
    Text1 = to;
  } else if (kind == RecordKind::Teacher) {
    // Another teacher: the requirement entries naming it follow, so the
    // mutual exclusion stays linked when the text is stored.
    Text3 = RenamedEntries(Text3, from, to);
    // The loaded copy is renamed too, so Text3 != loadedTs_ still means only a user edit.
    loadedTs_ = RenamedEntries(loadedTs_, from, to);
  } else if (kind == RecordKind::Class) {
    // BanKey changes in both the working rows and the loaded rows, so IsLoaded keeps matching
    // them.
    for (std::vector<TeaRow>* rows : {&Rows, &loadedRows_})
      for (TeaRow& r : *rows)
        if (r.BanKey == from) r.BanKey = to;
  }
}

QString TeaSheet::RenamedEntries(const QString& ts, const QString& from, const QString& to) const {
  if (ts.isEmpty()) return ts;
  QStringList e = SplitTs(ts, d_.DayKs * 7);
  for (QString& s : e)
    if (s == from) s = to;
  return JoinTs(e);
}

void TeaSheet::FollowRemove(RecordKind kind, const QString& name) {
  if (kind == RecordKind::Class || kind == RecordKind::Gp) {
    // The class or subject took its lessons along: a loaded row goes. A row
    // the user added stays, and the save names what it lost.
    QString TeaRow::*field = kind == RecordKind::Class ? &TeaRow::BanKey : &TeaRow::Km;
    // The name is recorded so that GoneName can refuse a save that names it.
    gone_ << name;
    // Rows is pruned before loadedRows_, because IsLoaded reads loadedRows_. The other order would
    // match nothing and keep every row.
    std::erase_if(Rows, [&](const TeaRow& r) { return r.*field == name && IsLoaded(r); });
    std::erase_if(loadedRows_, [&](const TeaRow& r) { return r.*field == name; });
    // A selection past the shortened list is dropped.
    if (Selected >= Size(Rows)) Selected = -1;
    Recount();
  }
  if (kind == RecordKind::Teacher && name != name_) {
    // Another teacher: a mutual exclusion loaded with the text went with the
    // teacher and follows; one the user set stays, and the save names it.
    gone_ << name;
    QStringList now = SplitTs(Text3, d_.DayKs * 7);
    QStringList was = SplitTs(loadedTs_, d_.DayKs * 7);
    // Only positions that held the name when loaded are cleared. A position the user set to that
    // name stays, and GoneName reports it.
    for (int i = 0; i < was.size(); ++i) {
      if (was[i] != name) continue;
      was[i].clear();
      if (now[i] == name) now[i].clear();
    }
    // Decided before loadedTs_ changes, so an unedited text becomes exactly the cleaned loaded
    // text and still counts as no edit.
    const bool edited = Text3 != loadedTs_;
    loadedTs_ = JoinTs(was);
    Text3 = edited ? JoinTs(now) : loadedTs_;
  }
  if (kind == RecordKind::Gp) {
    // A group the teacher held when loaded follows its delete, also in a list
    // the user edited; one the user added keeps it, and the save names it.
    if (loadedGp_.split(u'|').contains(name)) {
      // Both lists go through the same call, so an unedited Text2 still equals loadedGp_.
      loadedGp_ = RenamedIn(loadedGp_.split(u'|'), name, QString()).join(u'|');
      Text2 = RenamedIn(Text2.split(u'|'), name, QString()).join(u'|');
    }
  }
}

void TeaSheet::Baseline() {
  // gone_ restarts with the snapshot, because only deletes after it can be missed by the fields.
  gone_.clear();
  loadedRows_ = Rows;
  loadedPy_ = Text4;
  loadedGp_ = Text2;
  loadedTs_ = Text3;
  loadedSex_ = Sex;
}

// Matches on class key and subject only, so a row whose lesson counts were edited still counts as
// loaded.
bool TeaSheet::IsLoaded(const TeaRow& row) const {
  return std::any_of(loadedRows_.begin(), loadedRows_.end(),
                     [&](const TeaRow& r) { return r.BanKey == row.BanKey && r.Km == row.Km; });
}

// The rows are checked even when gone_ is empty. For a user-added row whose class is missing or
// deleted since the load, the class key is returned; otherwise the subject name is. Groups and
// exclusions count only when the user added them, they are in gone_ and they are still not found,
// so one made again passes.
QString TeaSheet::GoneName() const {
  // A row the user added names a class subject; one taken off the class
  // meanwhile (by a cell picker, or with its class or subject, also when one
  // of that name was made again) is no longer there to be given.
  for (const TeaRow& r : Rows) {
    if (IsLoaded(r)) continue;
    const int b = FindBan(d_, r.BanKey);
    if (b >= 0 && GetBanKmIndex(d_, b, r.Km) >= 0) continue;
    return b < 0 || gone_.contains(r.BanKey) ? r.BanKey : r.Km;
  }
  if (gone_.isEmpty()) return QString();
  if (Text2 != loadedGp_) {
    const QStringList was = loadedGp_.split(u'|');
    for (const QString& g : Text2.split(u'|'))
      if (!g.isEmpty() && !was.contains(g) && gone_.contains(g) && FindGp(d_, g) < 0) return g;
  }
  if (Text3 != loadedTs_) {
    const int n = d_.DayKs * 7;
    const QStringList now = SplitTs(Text3, n), was = SplitTs(loadedTs_, n);
    for (int i = 0; i < n; ++i)
      if (!now[i].isEmpty() && now[i] != was[i] && gone_.contains(now[i]) && FindTea(d_, now[i]) < 0) return now[i];
  }
  return QString();
}

// Otherwise the teacher is looked up by name, so an index shifted by other windows is still right.
int TeaSheet::Refind() const { return name_.isEmpty() || follow_.Lost() ? -1 : FindTea(d_, name_); }

int TeaSheet::Current() {
  const int t = Refind();
  if (t >= 0) return t;
  // The user is told only for a named teacher whose follower is not stale. The reload then drops
  // the sheet's edits.
  if (!name_.isEmpty() && !follow_.Stale()) TellNotSaved(d_, name_);
  ShowClamped();
  return -1;
}

void TeaSheet::ShowClamped() {
  // An empty list clamps to 0, which LoadTea's range check turns into the empty sheet.
  tea = std::clamp(tea, 0, std::max(0, Size(d_.Tea) - 1));
  LoadTea();
}

void TeaSheet::Open() { ShowClamped(); }

TeaRow TeaSheet::RowOf(int b, int k) const {
  const BanRec& br = d_.Ban[static_cast<size_t>(b)];
  const BanKm& km = br.Kms[static_cast<size_t>(k)];
  TeaRow r{km.Name, BanKey(br), {}};
  for (const KmXZ& x : km.XZ) r.Ks.push_back(x.Ks);
  // resize pads or cuts the counts to one per lesson kind, as CountTeaKs expects.
  r.Ks.resize(d_.KeXZ.size(), 0);
  return r;
}

void TeaSheet::LoadTea() {
  // Every field is cleared first, so a missing or unnamed record shows an empty sheet.
  Rows.clear();
  Selected = -1;
  Text4.clear();
  Text2.clear();
  Text3.clear();
  Sex = -1;
  name_.clear();
  Text1.clear();
  if (tea >= 0 && tea < Size(d_.Tea)) {
    TeaRec& t = d_.Tea[static_cast<size_t>(tea)];
    name_ = t.Name;
    Text1 = t.Name;
    if (!name_.isEmpty()) {
      // A missing pinyin code is computed and stored into the record here. loadedPy_ then holds
      // it, so it is no edit.
      if (t.PY.isEmpty()) t.PY = GetPyStr(t.Name);
      Text4 = t.PY;
      Text3 = t.TsStr;
      Text2 = t.Gp;
      Sex = std::clamp(t.Sex, 0, 2);
      if (SelectNode) SelectNode(name_);
      for (int b = 0; b < Size(d_.Ban); ++b) {
        const BanRec& br = d_.Ban[static_cast<size_t>(b)];
        for (int k = 0; k < Size(br.Kms); ++k) {
          const BanKm& km = br.Kms[static_cast<size_t>(k)];
          // Rows come in class order, then entry order, for every named entry taught by this name.
          if (!km.Name.isEmpty() && km.Tea == name_) Rows.push_back(RowOf(b, k));
        }
      }
    }
  }
  Recount();
  // Baseline follows Recount and the field loads, so the snapshot matches what is shown.
  Baseline();
  follow_.Loaded();
}

bool TeaSheet::HasBanKmRow(int b, int k) const {
  const BanRec& br = d_.Ban[static_cast<size_t>(b)];
  const QString key = BanKey(br);
  const QString& km = br.Kms[static_cast<size_t>(k)].Name;
  return std::any_of(Rows.begin(), Rows.end(), [&](const TeaRow& r) { return r.BanKey == key && r.Km == km; });
}

bool TeaSheet::SaveTea() {
  // Refused is set only for the name and pinyin refusals, which lets Command4 tell them apart from
  // a missing teacher. A stale follower returns without telling the user.
  Refused = false;
  if (follow_.Stale()) return false;
  const int t = Refind();
  if (t < 0) {
    if (!name_.isEmpty()) TellNotSaved(d_, name_);
    return false;
  }
  if (const QString gone = GoneName(); !gone.isEmpty()) {
    TellNamesGone(d_, gone);
    Refused = true;
    return false;
  }
  if (Text4 != loadedPy_ && TellUncarried(d_.prompt(), Text4, QStringLiteral("拼音码"))) {
    Refused = true;
    return false;
  }
  tea = t;
  const QString name = name_;
  {
    // A field not edited is read again: it may have changed elsewhere.
    TeaRec& r = d_.Tea[static_cast<size_t>(t)];
    if (Text2 != loadedGp_) r.Gp = Text2;
    else Text2 = r.Gp;
    if (Text4 != loadedPy_) r.PY = TrimSpaces(Text4);
    else Text4 = r.PY;
    // A Sex of -1 is never written.
    if (Sex >= 0 && Sex != loadedSex_) r.Sex = Sex;
  }
  const bool tsEdited = Text3 != loadedTs_;
  if (!tsEdited) Text3 = d_.Tea[static_cast<size_t>(t)].TsStr;
  // Builds a temporary row so that the loaded test reuses IsLoaded.
  const auto loaded = [this](const QString& key, const QString& km) { return IsLoaded(TeaRow{km, key, {}}); };
  // Entries the user took off the list lose their teacher; one given to this
  // teacher elsewhere meanwhile stays.
  for (int b = 0; b < Size(d_.Ban); ++b)
    for (int k = 0; k < Size(d_.Ban[static_cast<size_t>(b)].Kms); ++k) {
      const BanKm& km = d_.Ban[static_cast<size_t>(b)].Kms[static_cast<size_t>(k)];
      // An entry loses this teacher only when it was loaded and is no longer on the list.
      if (km.Tea == name && !HasBanKmRow(b, k) && loaded(BanKey(d_.Ban[static_cast<size_t>(b)]), km.Name))
        DelBanKmTea(d_, b, name, km.Name);
    }
  // Rows the user added are taken, from another teacher first; a loaded row
  // given to another teacher elsewhere meanwhile stays with that teacher.
  // A row whose class or subject is gone meanwhile cannot be assigned: skipped.
  for (const TeaRow& row : Rows) {
    if (loaded(row.BanKey, row.Km)) continue;
    const int b = FindBan(d_, row.BanKey);
    if (b < 0) continue;
    if (FindBanKmTea(d_, b, name, row.Km) >= 0) continue;
    const int k = GetBanKmIndex(d_, b, row.Km);
    if (k < 0) continue;
    const QString other = d_.Ban[static_cast<size_t>(b)].Kms[static_cast<size_t>(k)].Tea;
    if (!other.isEmpty()) DelBanKmTea(d_, b, other, row.Km);
    SetBanKmTea(d_, b, name, row.Km);
  }
  // The requirement text links other teachers both ways: an old copy would
  // undo links made or dropped elsewhere.
  if (tsEdited) SetTeaTs(d_, name, Text3);
  // Re-snapshotting after the write makes the next save compare against what was just stored, and
  // it clears gone_.
  Recount();
  Baseline();
  return true;
}

// Builds one entry for each class entry named like a subject group (IsKm), in group, class, then
// entry order. The flag is -1, the indexes are the current ones, and an entry is ticked when a row
// names it. The text is empty when no entry matches, which Command1 reports.
QString TeaSheet::BuildSzStr() const {
  QStringList entries;
  for (const GpRec& g : d_.Gp) {
    if (!g.IsKm || g.Name.isEmpty()) continue;
    for (int b = 0; b < Size(d_.Ban); ++b) {
      const BanRec& br = d_.Ban[static_cast<size_t>(b)];
      for (int k = 0; k < Size(br.Kms); ++k) {
        const BanKm& km = br.Kms[static_cast<size_t>(k)];
        if (km.Name.isEmpty() || km.Name != g.Name) continue;
        entries << QStringList{QStringLiteral("-1"), QString::number(b), QString::number(k), SzField(br.LjName),
                               HasBanKmRow(b, k) ? QStringLiteral("true") : QStringLiteral("false"), SzField(km.Tea)}
                       .join(u'|');
      }
    }
  }
  return entries.join(u',');
}

void TeaSheet::ApplySzStr(const QString& sstr) {
  // Rows are replaced wholesale from ticked entries whose indexes are in range, each rebuilt from
  // the document by RowOf.
  Rows.clear();
  Selected = -1;
  for (const SzRec& r : StrtoSZ(sstr)) {
    if (!r.Sel || r.Ban < 0 || r.Ban >= Size(d_.Ban)) continue;
    if (r.Km < 0 || r.Km >= Size(d_.Ban[static_cast<size_t>(r.Ban)].Kms)) continue;
    Rows.push_back(RowOf(r.Ban, r.Km));
  }
  Recount();
}

void TeaSheet::Command1_Click() {
  if (Current() < 0) return;
  const QString sstr = BuildSzStr();
  if (sstr.isEmpty()) {
    d_.prompt().Message(QStringLiteral("你至少应该为一个班设置一门学科！请在班属性里进行设置。"));
    return;
  }
  // Without a chooser the built text is applied as is. It ticks exactly the current rows' entries,
  // so the rows are re-read from the document.
  ApplySzStr(ChooseKm ? ChooseKm(sstr) : sstr);
}

void TeaSheet::Command2_Click() { SaveTea(); }

void TeaSheet::Command4_Click() {
  // The new-teacher box comes first. A save that fails without Refused, for the unnamed or a
  // deleted teacher, does not stop the move.
  const int id = NewTeachers ? NewTeachers() : -1;
  if (!SaveTea() && Refused) return;
  if (id >= 0) {
    tea = id;
    LoadTea();
  } else if (Refind() < 0) {
    ShowClamped();
  }
}

void TeaSheet::Command5_Click() {
  const int t = Current();
  if (t < 0) return;
  tea = t;
  const int last = Size(d_.Tea) - 1;
  DelTea(d_, name_);
  // The list shrinks by one, so only the last index steps back. For example, deleting index 2 of 3
  // shows index 1, and deleting index 0 shows the former index 1. The sheet's edits are not saved.
  if (tea == last) --tea;
  tea = std::clamp(tea, 0, std::max(0, Size(d_.Tea) - 1));
  if (SelectNode && !d_.Tea[static_cast<size_t>(tea)].Name.isEmpty()) SelectNode(d_.Tea[static_cast<size_t>(tea)].Name);
  LoadTea();
}

void TeaSheet::Command6_Click() {
  if (!AskText || Current() < 0) return;
  const QString answer = AskTypedName(d_.prompt(), AskText, QStringLiteral("请输入新教师的名字："), name_);
  if (answer.isEmpty()) return;
  const int t = RenameTea(d_, name_, answer);
  if (t < 0) return;
  tea = t;
  // name_ takes the name as the record now holds it, which may differ from the typed answer.
  name_ = d_.Tea[static_cast<size_t>(t)].Name;
  Text1 = name_;
  Text4 = d_.Tea[static_cast<size_t>(t)].PY;
}

void TeaSheet::Command7_Click() {
  const int t = Current();
  if (t < 0) return;
  tea = t;
  // The move happens only after a successful save; at the first teacher nothing happens.
  if (tea <= 0 || !SaveTea()) return;
  --tea;
  LoadTea();
}

void TeaSheet::Command8_Click() {
  const int t = Current();
  if (t < 0) return;
  tea = t;
  // At the last teacher, or when the save fails, the sheet stays where it is.
  if (tea >= Size(d_.Tea) - 1 || !SaveTea()) return;
  ++tea;
  LoadTea();
}

void TeaSheet::Menu_R_Del_Click() {
  if (Selected < 0 || Selected >= Size(Rows)) return;
  // Only the working copy changes; the document loses the entry at the next save.
  Rows.erase(Rows.begin() + Selected);
  Selected = -1;
  Recount();
}

void TeaSheet::Menu_R_Edit_Click() {
  if (Selected < 0 || Selected >= Size(Rows) || !EditKmset || Current() < 0) return;
  TeaRow& row = Rows[static_cast<size_t>(Selected)];
  for (int b = 0; b < Size(d_.Ban); ++b) {
    const BanRec& br = d_.Ban[static_cast<size_t>(b)];
    if (BanKey(br) != row.BanKey) continue;
    for (int k = 0; k < Size(br.Kms); ++k) {
      if (br.Kms[static_cast<size_t>(k)].Name.isEmpty() || br.Kms[static_cast<size_t>(k)].Name != row.Km) continue;
      // The edited set is written into the document at once, not at save. The row is then rebuilt
      // from it, and only the first matching entry is edited.
      StrtoKmset(d_, b, k, EditKmset(KmsetToStr(d_, b, k)));
      row = RowOf(b, k);
      Recount();
      return;
    }
  }
}

// Entries naming this teacher are dropped before the text becomes the edit.
void TeaSheet::SetRequirement(const QString& tsString) { Text3 = DropOwnName(tsString, name_, d_.DayKs); }

}  // namespace kb
