#include "editors/hb_sheet.h"

#include <algorithm>

#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/storable_text.h"
#include "model/ts_string.h"
#include "platform/trim.h"

namespace kb {

namespace {
int Cells(const Document& d) { return std::max(0, d.DayKs) * 7; }

// The flags the cell text gives its first `read` cells, "1" for a held one, in
// a list of n (cells past either end hold none).
std::vector<int> CellFlags(const QString& text, int read, int n) {
  const QStringList cells = SplitTs(text, read);
  std::vector<int> kb(static_cast<size_t>(n), 0);
  for (size_t k = 0; k < kb.size() && k < static_cast<size_t>(cells.size()); ++k)
    kb[k] = cells[static_cast<qsizetype>(k)] == QLatin1String("1") ? 1 : 0;
  return kb;
}

HbRec EmptyHb(const Document& d, const QString& km, int week) {
  HbRec h;
  h.Km = km;
  h.Week = week;
  h.Kb.assign(static_cast<size_t>(Cells(d)), 0);
  h.Bans = QStringList{QString()};
  h.Teas = QStringList{QString()};
  return h;
}
}  // namespace

QString HbCellText(const std::vector<int>& kb) {
  if (std::none_of(kb.begin(), kb.end(), [](int f) { return f == 1; })) return QString();
  QString text;
  for (int f : kb) text += (f == 1 ? QStringLiteral("1") : QString()) + u'|';
  return text;
}

HbSheet::HbSheet(Document& d) : d_(d), follow_(d) {
  follow_.Renamed = [this](RecordKind kind, const QString& from, const QString& to) { FollowRename(kind, from, to); };
  follow_.Removed = [this](RecordKind kind, const QString& name) { FollowRemove(kind, name); };
  // The record shown is its subject's: without it the record is gone.
  follow_.Own = [this](RecordKind kind, const QString& name) { return kind == RecordKind::Gp && name == km_; };
  // The cells shown follow the day as the records' flags did: a cut period's
  // flag must not come back with the period and displace what was placed there.
  follow_.PeriodsChanged = [this](int from, int to) {
    Text2 = HbCellText(CellFlags(Text2, std::max(0, from) * 7, std::max(0, to) * 7));
  };
  // A week past the shorter cycle became every week in the records: so it does
  // here, or the save would hold the lesson in no week at all.
  follow_.WeeksChanged = [this](int, int to) {
    if (Week >= to) Week = -1;
  };
}

void HbSheet::FollowRename(RecordKind kind, const QString& from, const QString& to) {
  if (kind == RecordKind::Teacher) {
    List1 = RenamedIn(List1, from, to);
    loadedTeas_ = RenamedIn(loadedTeas_, from, to);
  } else if (kind == RecordKind::Class) {
    for (HbClassLine& l : List2)
      if (l.Key == from) l.Key = to;
    loadedBans_ = RenamedIn(loadedBans_, from, to);
  }
}

void HbSheet::FollowRemove(RecordKind kind, const QString& name) {
  if (kind == RecordKind::Teacher) {
    // A teacher the record held leaves it; one the user chose stays, and the save names it.
    if (loadedTeas_.contains(name)) List1 = RenamedIn(List1, name, QString());
    gone_ << name;
    loadedTeas_ = RenamedIn(loadedTeas_, name, QString());
  } else if (kind == RecordKind::Class) {
    // Likewise a class: the line goes unless the user ticked it since the load.
    gone_ << name;
    std::erase_if(List2, [&](const HbClassLine& l) { return l.Key == name && !(l.Ticked && !loadedBans_.contains(name)); });
    loadedBans_ = RenamedIn(loadedBans_, name, QString());
  } else if (kind == RecordKind::Gp) {
    // A subject the user typed stays, and the save names it. The record's own
    // subject going makes the record lost (see Own): km_ keeps its name to tell.
    goneKms_ << name;
  }
}

void HbSheet::Clamp() {
  if (d_.Hb.empty()) d_.Hb.push_back(EmptyHb(d_, QString(), 0));
  CurHb = std::clamp(CurHb, 0, static_cast<int>(d_.Hb.size()) - 1);
}

bool HbSheet::Held() const {
  return !follow_.Lost() && CurHb >= 0 && CurHb < static_cast<int>(d_.Hb.size()) &&
         d_.Hb[static_cast<size_t>(CurHb)].Km == km_;
}

void HbSheet::ShowHb() {
  fresh_ = false;
  Clamp();
  HbRec& h = d_.Hb[static_cast<size_t>(CurHb)];
  // A record made for fewer periods (or the reset document's single flag) grows to the day's cells.
  h.Kb.resize(static_cast<size_t>(Cells(d_)), 0);
  km_ = h.Km;
  Label4 = QStringLiteral("当前:") + QString::number(CurHb + 1) + u'/' + QString::number(d_.Hb.size());
  Text1 = h.Km;
  List1 = h.Teas.isEmpty() ? QStringList{QString()} : h.Teas;
  List2.clear();
  // The blank class of no grade is no class to tick: its key is "", which a
  // new record's class list of one empty name would show ticked.
  for (size_t i = 0; i < d_.Ban.size(); ++i) {
    if (ClassOfNoGrade(d_, static_cast<int>(i))) continue;
    const QString key = BanKey(d_.Ban[i]);
    List2.push_back({key, h.Bans.contains(key)});
  }
  Text2 = HbCellText(h.Kb);
  Week = h.Week;
  loadedTeas_ = List1;
  loadedBans_ = h.Bans;
  gone_.clear();
  goneKms_.clear();
  follow_.Loaded();
}

bool HbSheet::SaveHb() {
  Refused = false;
  if (follow_.Stale()) return false;
  if (follow_.Lost()) {
    TellNotSaved(d_, km_);
    ShowHb();
    return false;
  }
  for (const QString& t : List1) {
    if (t.isEmpty() || loadedTeas_.contains(t) || !gone_.contains(t) || FindTea(d_, t) >= 0) continue;
    TellNamesGone(d_, t);
    Refused = true;
    return false;
  }
  for (const HbClassLine& l : List2) {
    if (!l.Ticked || loadedBans_.contains(l.Key) || !gone_.contains(l.Key) || FindBan(d_, l.Key) >= 0) continue;
    TellNamesGone(d_, l.Key);
    Refused = true;
    return false;
  }
  if (Text1 != km_ && goneKms_.contains(Text1) && FindGp(d_, Text1) < 0) {
    TellNamesGone(d_, Text1);
    Refused = true;
    return false;
  }
  if (TellUncarried(d_.prompt(), Text1, QStringLiteral("课程名称"))) {
    Refused = true;
    return false;
  }
  if (!Held()) {
    ShowHb();
    return false;
  }
  // A merged lesson of no class is taught nowhere: none is made, edited or
  // made so by unticking. One whose classes were all deleted meanwhile and
  // that the user left as it is stays, so he can still move off it or delete it.
  const auto hasClass = [](const HbClassLine& l) { return l.Ticked && !l.Key.isEmpty(); };
  const bool hadClass = std::any_of(loadedBans_.begin(), loadedBans_.end(), [](const QString& k) { return !k.isEmpty(); });
  const HbRec& stored = d_.Hb[static_cast<size_t>(CurHb)];
  const bool edited = Text1 != stored.Km || Week != stored.Week ||
                      (List1.isEmpty() ? QStringList{QString()} : List1) != stored.Teas ||
                      CellFlags(Text2, Cells(d_), Cells(d_)) != stored.Kb;
  if (!Text1.isEmpty() && (fresh_ || hadClass || edited) && std::none_of(List2.begin(), List2.end(), hasClass)) {
    d_.prompt().Message(MsgHbNoClass());
    Refused = true;
    return false;
  }
  HbRec& h = d_.Hb[static_cast<size_t>(CurHb)];
  h.Km = Text1;
  h.Teas = List1.isEmpty() ? QStringList{QString()} : List1;
  h.Bans.clear();
  for (const HbClassLine& l : List2)
    if (l.Ticked && !l.Key.isEmpty()) h.Bans << l.Key;
  if (h.Bans.isEmpty()) h.Bans << QString();
  h.Kb = CellFlags(Text2, Cells(d_), Cells(d_));
  if (Week < -1 || Week >= d_.WeekNum) Week = -1;
  h.Week = Week;
  km_ = h.Km;
  loadedTeas_ = List1;
  loadedBans_ = h.Bans;
  fresh_ = false;
  // Lines of classes deleted meanwhile were kept only to be named.
  std::erase_if(List2, [&](const HbClassLine& l) { return FindBan(d_, l.Key) < 0; });
  ReSetHb(d_);
  return true;
}

void HbSheet::Command1_Click() { SaveHb(); }

void HbSheet::Command11_Click() {
  if (!SaveHb()) return;
  if (CurHb < static_cast<int>(d_.Hb.size()) - 1) ++CurHb;
  ShowHb();
}

void HbSheet::Command12_Click() {
  if (!SaveHb()) return;
  if (CurHb > 0) --CurHb;
  ShowHb();
}

void HbSheet::Command13_Click() {
  const QString picked = PickSubject ? PickSubject() : QString();
  if (picked.isEmpty()) return;
  const QString km = TrimSpaces(picked.split(u'|').front());
  if (km.isEmpty()) return;
  Text1 = km;
  int at = static_cast<int>(d_.Hb.size());
  if (!d_.Hb.empty() && d_.Hb.front().Km.isEmpty()) {
    at = 0;
  } else if (!d_.Hb.empty() && d_.Hb.back().Km.isEmpty()) {
    at = static_cast<int>(d_.Hb.size()) - 1;
  } else {
    d_.Hb.emplace_back();
  }
  d_.Hb[static_cast<size_t>(at)] = EmptyHb(d_, km, -1);
  CurHb = at;
  ShowHb();
  fresh_ = true;
}

void HbSheet::Command14_Click() {
  if (follow_.Stale()) return;
  if (!Held()) {
    // Its subject deleted elsewhere, the record went with it.
    if (follow_.Lost()) TellNotSaved(d_, km_);
    ShowHb();
    return;
  }
  if (d_.Hb.size() > 1) {
    d_.Hb.erase(d_.Hb.begin() + CurHb);
    CurHb = std::min(CurHb, static_cast<int>(d_.Hb.size()) - 1);
  } else {
    d_.Hb[0] = EmptyHb(d_, QString(), 0);
  }
  // The later records moved up: teachers' merged slots and the deleted
  // lesson's cells follow only when the merged lessons are applied again.
  ReSetHb(d_);
  ShowHb();
}

bool HbSheet::NeedSubject() {
  if (!Text1.isEmpty()) return false;
  d_.prompt().Message(QStringLiteral("请先单击\"新建\"新建一门课程的大课。"));
  for (HbClassLine& l : List2) l.Ticked = false;
  return true;
}

void HbSheet::List1_Click() {
  if (NeedSubject() || !PickTeachers) return;
  QString given;
  for (const QString& t : List1) given += t + u'|';
  List1.clear();
  for (const QString& t : PickTeachers(given).split(u'|'))
    if (!t.isEmpty()) List1 << t;
}

void HbSheet::List2_Click() { NeedSubject(); }

void HbSheet::Text2_Click() {
  if (NeedSubject() || !PickCells) return;
  Text2 = PickCells(Text2);
}

QString MsgHbNoClass() { return QStringLiteral("没有选择上这节大课的班，请在班级列表中至少选择一个班。"); }

QString HbSheetHelp() {
  const QString q = QStringLiteral("\"");
  return QStringList{
      QStringLiteral("合班课，也叫大课，是将多个班合在一起上课。本系统支持多个老师上共一个班的共一节课、同一个老师同时上多个班的课、多个老师同时上多个班的课，具体的操作方法是："),
      QStringLiteral("    一、单击") + q + QStringLiteral("新建") + q + QStringLiteral("，选择一门要合上的课程。"),
      QStringLiteral("    二、单击") + q + QStringLiteral("教师列表") + q +
          QStringLiteral("下面的空白，在弹出的窗口中选择上课的老师，可以同时选择多个。"),
      QStringLiteral("    三、在班级列表中选择上这节大课的班，可以选择多个。"),
      QStringLiteral("    四、单击课表后面的空白处，安排上这节大课的时间。"),
      QStringLiteral("    五、如果你是分了单双周排课的话，你还可以选择要上节课具体是哪一周"),
      QString(),
      QStringLiteral("注意：合课课全部是人为操作，电脑不对合班课进行任何错误判断，也不对合班课进行任何调整，所以除非确实有必要，请避免使用合班课。")}
      .join(QStringLiteral("\r\n"));
}

}  // namespace kb
