#include "editors/ban_sheet.h"

#include <algorithm>
#include <set>

#include "editors/name_entry.h"
#include "model/class_subjects.h"
#include "model/day_distribution.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "model/storable_text.h"
#include "platform/numbers.h"

namespace kb {

namespace {

// A count cell as a whole number; an empty or unreadable cell counts 0.
int CountValue(const QString& s) {
  int v = 0;
  if (!ToInt(s, &v)) return 0;
  return std::clamp(v, -32768, 32767);
}

}  // namespace

BanSheet::BanSheet(Document& d) : d_(d), follow_(d) {
  follow_.Renamed = [this](RecordKind kind, const QString& from, const QString& to) { FollowRename(kind, from, to); };
  follow_.Removed = [this](RecordKind kind, const QString& name) { FollowRemove(kind, name); };
  follow_.Own = [this](RecordKind kind, const QString& name) { return kind == RecordKind::Class && name == key_; };
}

void BanSheet::FollowRename(RecordKind kind, const QString& from, const QString& to) {
  switch (kind) {
    case RecordKind::Class: {
      if (from != key_) break;
      key_ = to;
      const int b = Refind();
      if (b < 0) break;
      const BanRec& c = d_.Ban[static_cast<size_t>(b)];
      if (Text1 == loadedText1_) Text1 = c.Name;
      loadedText1_ = c.Name;
      Caption = QStringLiteral("设置") + c.LjName + c.Name;
      Combo1 = c.LjName;
      Label5 = QStringLiteral("简称：") + c.LjShort;
      break;
    }
    case RecordKind::Teacher:
    case RecordKind::Room:
      for (BanSheetRow& r : Rows) {
        QString BanSheetCells::*cell = kind == RecordKind::Teacher ? &BanSheetCells::Tea : &BanSheetCells::Js;
        if (r.*cell == from) r.*cell = to;
        if (r.Loaded && (*r.Loaded).*cell == from) (*r.Loaded).*cell = to;
      }
      break;
    case RecordKind::Grade:
    case RecordKind::Gp:
      break;
  }
  ShowHeld();
}

void BanSheet::FollowRemove(RecordKind kind, const QString& name) {
  switch (kind) {
    case RecordKind::Teacher:
    case RecordKind::Room:
      // A cell loaded with the name follows the delete; one the user chose
      // keeps it, and the save names it.
      gone_ << name;
      for (BanSheetRow& r : Rows) {
        QString BanSheetCells::*cell = kind == RecordKind::Teacher ? &BanSheetCells::Tea : &BanSheetCells::Js;
        if (!r.Loaded || (*r.Loaded).*cell != name) continue;
        if (r.*cell == name) r.*cell = QString();
        (*r.Loaded).*cell = QString();
      }
      break;
    case RecordKind::Gp:
      // The class lost the subject with its lessons: a loaded row goes too.
      // A row the user added or edited keeps it, and the save names it:
      // storing the row would put the subject back into the class.
      gone_ << name;
      loadedKms_.removeAll(name);
      for (size_t i = Rows.size(); i-- > 0;) {
        if (Rows[i].Name != name || Rows[i].Edited()) continue;
        Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(i));
        if (Selected == static_cast<int>(i)) Selected = -1;
        else if (Selected > static_cast<int>(i)) --Selected;
      }
      break;
    case RecordKind::Class:
    case RecordKind::Grade:
      break;
  }
  ShowHeld();
}

int BanSheet::Kinds() const { return static_cast<int>(d_.KeXZ.size()); }

void BanSheet::Open() {
  if (ban < 0 || ban >= static_cast<int>(d_.Ban.size())) ban = 0;
  Closed = false;
  LoadBan(ban);
}

void BanSheet::LoadBan(int src) {
  if (src < 0 || src >= static_cast<int>(d_.Ban.size())) return;
  Rows.clear();
  Selected = -1;
  Check1 = false;
  follow_.Loaded();
  gone_.clear();
  if (src == ban) {
    const BanRec& b = d_.Ban[static_cast<size_t>(ban)];
    key_ = BanKey(b);
    loadedText1_ = b.Name;
    loadedText2_ = b.ShortName;
    Caption = QStringLiteral("设置") + b.LjName + b.Name;
    Text1 = b.Name;
    Text2 = b.ShortName;
    Combo1 = b.LjName;
    Label5 = QStringLiteral("简称：") + b.LjShort;
    ShowHeld();
  }
  Check2 = d_.ShortBanName;
  loadedCheck2_ = Check2;
  const int kinds = Kinds();
  BanRec& s = d_.Ban[static_cast<size_t>(src)];
  if (src == ban) loadedKms_.clear();
  for (int i = 0; i < static_cast<int>(s.Kms.size()); ++i) {
    if (s.Kms[static_cast<size_t>(i)].Name.isEmpty()) continue;
    MakeKmDayStr(d_, src, i);
    s.Kms[static_cast<size_t>(i)].XZ.resize(static_cast<size_t>(kinds));
    BanSheetRow row = RowOf(src, static_cast<size_t>(i));
    if (src == ban) {
      loadedKms_ << row.Name;
    } else {
      // Pasted rows keep the teachers this class has for the same subjects,
      // and are edits as a whole.
      const int own = FindBanKm(d_, ban, row.Name);
      row.Tea = own >= 0 ? d_.Ban[static_cast<size_t>(ban)].Kms[static_cast<size_t>(own)].Tea : QString();
      row.Loaded.reset();
    }
    Rows.push_back(row);
  }
  Check1 = s.UseOwnYs;
  if (src == ban) loadedCheck1_ = Check1;
}

BanSheetRow BanSheet::RowOf(int b, size_t e) const {
  const BanKm& k = d_.Ban[static_cast<size_t>(b)].Kms[e];
  BanSheetRow row(k.Name, k.Tea, k.Js, k.Ts, {});
  for (int x = 0; x < Kinds(); ++x)
    row.Counts << QString::number(x < static_cast<int>(k.XZ.size()) ? k.XZ[static_cast<size_t>(x)].Ks : 0);
  row.Loaded = static_cast<const BanSheetCells&>(row);
  return row;
}

QString BanSheet::GoneName(const BanSheetRow& row, int b) const {
  const bool teaEdited = !row.Loaded || row.Tea != row.Loaded->Tea;
  const bool jsEdited = !row.Loaded || row.Js != row.Loaded->Js;
  if (teaEdited && gone_.contains(row.Tea) && FindTea(d_, row.Tea) < 0) return row.Tea;
  if (jsEdited && gone_.contains(row.Js) && FindJs(d_, row.Js) < 0) return row.Js;
  if (!row.Loaded && gone_.contains(row.Name) && FindGp(d_, row.Name) < 0) return row.Name;
  // The class's entry was deleted elsewhere: storing the edit would add it back.
  if (row.Loaded && row.Edited() && FindBanKm(d_, b, row.Name) < 0) return row.Name;
  return QString();
}

void BanSheet::Chosen(BanSheetRow& row, const QString& was) {
  if (!row.Loaded) return;
  const int b = Refind();
  if (row.Name != was || (b >= 0 && FindBanKm(d_, b, row.Name) < 0)) row.Loaded.reset();
}

BanSheetRow BanSheet::Effective(const BanSheetRow& row, int b) const {
  const int e = FindBanKm(d_, b, row.Name);
  if (!row.Loaded || e < 0) return row;
  const BanKm& k = d_.Ban[static_cast<size_t>(b)].Kms[static_cast<size_t>(e)];
  const BanSheetCells& was = *row.Loaded;
  BanSheetRow out = row;
  if (row.Tea == was.Tea) out.Tea = k.Tea;
  if (row.Js == was.Js) out.Js = k.Js;
  if (row.Ts == was.Ts) out.Ts = k.Ts;
  for (int x = 0; x < out.Counts.size(); ++x)
    if (row.Counts[x] == was.Counts.value(x) && x < static_cast<int>(k.XZ.size()))
      out.Counts[x] = QString::number(k.XZ[static_cast<size_t>(x)].Ks);
  return out;
}

int BanSheet::Refind() {
  // A class of the same key made after the delete is another class.
  const int i = follow_.Lost() ? -1 : FindBan(d_, key_);
  if (i >= 0) ban = i;
  return i;
}

BanSheet::Saved BanSheet::SaveBan() {
  // A replaced document holds nothing of what the sheet shows.
  if (follow_.Stale()) {
    Closed = true;
    return Saved::Gone;
  }
  // Rows go only into the class they were loaded for, wherever it stands now.
  const int b = Refind();
  if (b < 0 && key_.isEmpty()) {
    // The blank class has no name to tell and nothing of its own to store: a
    // class made since took its place, and the sheet shows that class.
    ShowIndex();
    return Saved::Stopped;
  }
  if (b < 0) {
    TellNotSaved(d_, key_);
    Closed = true;
    return Saved::Gone;
  }
  for (const BanSheetRow& r : Rows) {
    const QString gone = r.Name.isEmpty() ? QString() : GoneName(r, b);
    if (gone.isEmpty()) continue;
    TellNamesGone(d_, gone);
    return Saved::Stopped;
  }
  // The class of no grade takes no subjects: a row of the user's would add one.
  if (ClassOfNoGrade(d_, b) && std::any_of(Rows.begin(), Rows.end(), [&](const BanSheetRow& r) {
        return !r.Loaded && !r.Name.isEmpty() && FindBanKm(d_, b, r.Name) < 0;
      })) {
    d_.prompt().Message(MsgNoGradeSubjects(d_));
    return Saved::Stopped;
  }
  // A row as loaded whose entry was deleted elsewhere follows the delete.
  if (std::erase_if(Rows, [&](const BanSheetRow& r) { return r.Loaded && FindBanKm(d_, b, r.Name) < 0; }) > 0)
    Selected = -1;
  // What the user did not edit is taken as the class holds it now.
  for (BanSheetRow& r : Rows) {
    r = Effective(r, b);
    r.Loaded = static_cast<const BanSheetCells&>(r);
  }
  auto kms = [&]() -> std::vector<BanKm>& { return d_.Ban[static_cast<size_t>(b)].Kms; };

  // A blank name or a second row of a subject has no entry of its own.
  std::vector<bool> accepted(Rows.size(), false);
  std::set<QString> seen;
  for (size_t r = 0; r < Rows.size(); ++r) {
    const QString& n = Rows[r].Name;
    accepted[r] = !n.isEmpty() && seen.insert(n).second;
  }

  // 1. Teachers of subjects that stay.
  for (size_t r = 0; r < Rows.size(); ++r) {
    if (!accepted[r]) continue;
    const int e = FindBanKm(d_, b, Rows[r].Name);
    if (e < 0) continue;
    const QString old = kms()[static_cast<size_t>(e)].Tea;
    if (old != Rows[r].Tea) ChangeBanKmTea(d_, b, old, Rows[r].Name, Rows[r].Tea);
  }
  // 2. Subjects removed, from the end so the indexes still to visit hold.
  // An entry the sheet never showed was added elsewhere meanwhile: it stays.
  for (int e = static_cast<int>(kms().size()) - 1; e >= 0; --e) {
    if (e >= static_cast<int>(kms().size())) continue;
    const BanKm entry = kms()[static_cast<size_t>(e)];
    const bool listed = std::any_of(Rows.begin(), Rows.end(), [&](const BanSheetRow& r) { return r.Name == entry.Name; });
    if (listed || !loadedKms_.contains(entry.Name)) continue;
    if (!entry.Tea.isEmpty()) DelBanKmTea(d_, b, entry.Tea, entry.Name);
    DelBanKm(d_, b, entry.Name);
  }
  // 3. Subjects added; a subject the class cannot take leaves its row out.
  for (size_t r = 0; r < Rows.size(); ++r) {
    if (!accepted[r] || FindBanKm(d_, b, Rows[r].Name) >= 0) continue;
    if (AddBanKm(d_, b, Rows[r].Name, QString()) < 0) {
      accepted[r] = false;
      continue;
    }
    if (!Rows[r].Tea.isEmpty()) SetBanKmTea(d_, b, Rows[r].Tea, Rows[r].Name);
  }
  // 4. The rows in their order, entry by entry. The other fields of an entry
  // (stored-only counts, groups, day distribution) stay where they are. The
  // entries added elsewhere go last, whole, and show as rows from now on.
  const auto rowed = [&](const BanKm& k) {
    for (size_t r = 0; r < Rows.size(); ++r)
      if (accepted[r] && Rows[r].Name == k.Name) return true;
    return false;
  };
  std::stable_partition(kms().begin(), kms().end(), rowed);
  size_t e = 0;
  for (size_t r = 0; r < Rows.size() && e < kms().size(); ++r) {
    if (!accepted[r]) continue;
    BanKm& k = kms()[e++];
    const BanSheetRow& row = Rows[r];
    k.Name = row.Name;
    k.Tea = row.Tea;
    k.Js = row.Js;
    k.Ts = row.Ts;
    for (size_t x = 0; x < k.XZ.size(); ++x)
      k.XZ[x].Ks = x < static_cast<size_t>(row.Counts.size()) ? CountValue(row.Counts[static_cast<int>(x)]) : 0;
  }
  for (; e < kms().size(); ++e)
    if (!kms()[e].Name.isEmpty()) Rows.push_back(RowOf(b, e));
  loadedKms_.clear();
  for (const BanKm& k : kms())
    if (!k.Name.isEmpty()) loadedKms_ << k.Name;

  QString failed;
  BanRec& c = d_.Ban[static_cast<size_t>(b)];
  // 5. Class name.
  if (Text1 != c.Name) {
    // A separator, a character the document cannot carry, or a class of no
    // grade, is a cause the user cannot guess: name it.
    if (const QString refused = NameRefusal(Text1, false); !refused.isEmpty())
      failed += QStringLiteral("班名字修改失败！--") + refused + u'\n';
    else if (ClassOfNoGrade(d_, b))
      failed += QStringLiteral("班名字修改失败！--") + MsgClassOfNoGrade(d_) + u'\n';
    else {
      // The sheet's own rename leaves the caption as it is.
      const QString caption = Caption;
      if (RenameBan(d_, b, Text1) < 0)
        failed += QStringLiteral("班名字修改失败！--可能是新名字为空或者有重名\n");
      else
        key_ = BanKey(d_.Ban[static_cast<size_t>(b)]);
      Caption = caption;
    }
  }
  // 6. Short name.
  if (Text2 != loadedText2_ && Text2 != c.ShortName) {
    if (const QString refused = UncarriedRefusal(Text2, QStringLiteral("简称")); !refused.isEmpty())
      failed += QStringLiteral("班简称修改失败！--") + refused + u'\n';
    else if (SetBanShort(d_, b, Text2) < 0)
      failed += QStringLiteral("班简称修改失败！\n");
  }
  // 7. Short class names in timetables.
  if (Check2 != loadedCheck2_) d_.ShortBanName = Check2;
  // 8. Own presets start from, or go back to, the school's.
  if (Check1 != loadedCheck1_ && Check1 != c.UseOwnYs) {
    const size_t n = std::min(SlotCount(d_), std::min(c.Kb.size(), d_.YsKb.size()));
    for (size_t i = 0; i < n; ++i) c.Kb[i].Ys = d_.YsKb[i];
    c.UseOwnYs = Check1;
  }
  // From here on an edit is what differs from the class as it now stands.
  loadedText1_ = c.Name;
  loadedText2_ = c.ShortName;
  loadedCheck1_ = c.UseOwnYs;
  loadedCheck2_ = d_.ShortBanName;
  // 9. The failures, after every write.
  if (!failed.isEmpty() &&
      d_.prompt().Ask(failed + QStringLiteral("\n是否继续？"), Buttons::YesNo) == Answer::No)
    return Saved::Stopped;
  return Saved::Done;
}

QString BanSheet::CheckText() const {
  const int kinds = Kinds();
  std::vector<int> preset(static_cast<size_t>(kinds), 0), lessons(static_cast<size_t>(kinds), 0);
  const int b = FindBan(d_, key_) >= 0 ? FindBan(d_, key_) : ban;
  if (b >= 0 && b < static_cast<int>(d_.Ban.size())) {
    const int last = std::min<int>(MaxNjs(d_), static_cast<int>(d_.KbXZ.size()) - 1);
    for (int i = 0; i <= last; ++i) {
      const int k = d_.KbXZ[static_cast<size_t>(i)];
      if (k >= 0 && k < kinds && !GetBanYs(d_, b, i).isEmpty()) ++preset[static_cast<size_t>(k)];
    }
  }
  for (const BanSheetRow& r : Rows)
    for (int k = 0; k < kinds && k < r.Counts.size(); ++k) lessons[static_cast<size_t>(k)] += CountValue(r.Counts[k]);
  QString text;
  for (int k = 0; k < kinds; ++k) {
    const int s = preset[static_cast<size_t>(k)], l = lessons[static_cast<size_t>(k)];
    text += d_.KeXZ[k] + QStringLiteral(": ") + QString::number(s);
    text += s == l ? QStringLiteral(" 完成。") : QStringLiteral("/") + QString::number(l) + QStringLiteral(" 失败！");
    text += QLatin1Char('\n');
  }
  return text;
}

int BanSheet::HeldBan() const {
  if (d_.CopyBanKey.isEmpty()) return d_.Ban.empty() ? -1 : 0;
  return FindBan(d_, d_.CopyBanKey);
}

void BanSheet::ShowHeld() {
  const int held = HeldBan();
  Label4 = held >= 0 && !d_.Ban[static_cast<size_t>(held)].Name.isEmpty() ? BanKey(d_.Ban[static_cast<size_t>(held)])
                                                                          : QString();
}

namespace {
QString NoGradeRefusal(const Document& d, const QString& refused) {
  return QStringLiteral("这个班不属于任何年级，") + refused +
         (AnyGrade(d) ? QStringLiteral("请选择一个年级，在其中新建班。") : MsgMakeGradeFirst());
}
}  // namespace

QString MsgClassOfNoGrade(const Document& d) { return NoGradeRefusal(d, QStringLiteral("不能命名。")); }

QString MsgNoGradeSubjects(const Document& d) { return NoGradeRefusal(d, QStringLiteral("不能设置科目。")); }

bool NoGradeSubjectsRefused(Document& d, int ban) {
  if (ban < 0 || ban >= static_cast<int>(d.Ban.size()) || !ClassOfNoGrade(d, ban)) return false;
  d.prompt().Message(MsgNoGradeSubjects(d));
  return true;
}

QString BanSheetHelp() {
  return QStringList{
      QStringLiteral("在这里你可以设置一个班的所有属性："),
      QStringLiteral("  1.双击科目的名字,可以修改科目的属性.单击\"增加\"可以新增一个科目.单击\"删除\"可以删除你当前选中的科目.单击\"上移\",\"下移\"可以改变排课时的优先顺序,\"检查\"可以检查你安排的课时总数与你的课时数是否相合."),
      QStringLiteral("  2.自定义预设课表  如果这个班的作息时间与系统默认不相同,请选中它,然后到班的预设视图中去修改."),
      QStringLiteral("  3.当设置好了一个班以后,你可以使用\"复制设置\"和\"粘贴设置\"使其它的班的设置与这个班一样"),
      QString(),
      QStringLiteral("  本系统可以设置每一个班的课都不相同,每一个班的作息也可以不相同."),
  }.join(QLatin1Char('\n'));
}

}  // namespace kb
