/*
 * The detail panel's content for one class at one weekly cell is assembled here. That content is a
 * title from the class key, weekday and period, one row per week from the class's cells, and the
 * merged-lesson text gathered from Hb for each merged week. TitleClass maps a shown title back to
 * its class.
 */
#include "views/slot_detail.h"

#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {

// Bounds-checked element access: null for a negative or too large index.
template <class T>
const T* At(const std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

// The merged lessons of weekly cell k that week w of class `key` describes: a
// lesson of one week at its own row, a lesson of every week once, at the first.
QString MergedText(const Document& d, const QString& key, int k, int w) {
  QString text;
  for (const HbRec& m : d.Hb) {
    // Only merged records whose per-cell flag at k is 1 cover this cell.
    const int* flag = At(m.Kb, k);
    if (!flag || *flag != 1) continue;
    // A merged record of one week attaches to that week's row; one of all weeks (-1) attaches to
    // row 0 only, so it is listed once.
    if (!(m.Week == w || (m.Week == -1 && w == 0))) continue;
    if (!m.Bans.contains(key)) continue;
    const QString when = m.Week == -1 ? QStringLiteral("所有周") : QStringLiteral("第%1周").arg(m.Week + 1);
    text += when + QStringLiteral(" 由以下班合上这一节课：\n");
    for (const QString& b : m.Bans) text += QStringLiteral("    ") + b + u'\n';
    text += QStringLiteral("    合课教师：") + m.Teas.join(u',') + u'\n';
  }
  return text;
}

}  // namespace

QString TeacherLinkTip() { return QStringLiteral("可以在这里击左键或者右键打开课表窗口。"); }

SlotDetail BuildSlotDetail(const Document& d, int ban, int njs) {
  SlotDetail out;
  const int weeks = WeekDiv(d);
  // With 2 weeks, slot 17 gives b 16 and k 8: weekday 1, period 1.
  const int b = weeks * (njs / weeks);  // week 0 of the cell
  const int k = b / weeks;
  const int weekday = k % 7, period = k / 7;

  const BanRec* cls = ban >= 0 ? At(d.Ban, ban) : nullptr;
  // The title is set only when the class, weekday name and period all exist. Otherwise HasTitle
  // stays false.
  const QString* dayName = k >= 0 && weekday < d.XqName.size() ? &d.XqName[weekday] : nullptr;
  const KsRec* ks = k >= 0 ? At(d.Ks, period) : nullptr;
  if (cls && dayName && ks) {
    out.HasTitle = true;
    out.Title = BanKey(*cls) + u' ' + *dayName + u' ' + ks->Name;
  }

  // Rows always number WeekNum, with labels, even when nothing else can be filled.
  out.Rows.resize(static_cast<size_t>(d.WeekNum > 0 ? d.WeekNum : 0));
  for (size_t w = 0; w < out.Rows.size(); ++w) out.Rows[w].Zou = QStringLiteral("第%1周").arg(w + 1);
  // A missing class or a negative cell leaves the rows as bare week labels.
  if (!cls || k < 0) return out;

  const QString key = BanKey(*cls);
  for (int w = 0; w < static_cast<int>(out.Rows.size()); ++w) {
    SlotDetailRow& row = out.Rows[static_cast<size_t>(w)];
    const int s = b + w;
    const BanSlot* c = At(cls->Kb, s);
    if (!c) continue;
    row.Km = c->Km;
    row.Tea = c->Tea;
    row.Room = c->Js;
    row.Set = GetBanYs(d, ban, s);
    // The lesson kind comes from KbXZ at this slot, used only when it indexes KeXZ.
    if (const int* xz = At(d.KbXZ, s); xz && *xz >= 0 && *xz < d.KeXZ.size()) row.XZ = d.KeXZ[*xz];
    if (c->Locked) row.Lock = QStringLiteral("锁定");
    // A merged lesson is marked in Set, adds its merged text and gets no teacher link. Any other
    // lesson gets a link, with a tooltip only when a teacher is named.
    if (c->Ts == 1) {
      row.Set += QStringLiteral(" 合班");
      out.Merged += MergedText(d, key, k, w);
      out.ShowMerged = true;
    } else {
      row.TeaLink = true;
      if (!row.Tea.isEmpty()) row.TeaTip = TeacherLinkTip();
    }
  }
  return out;
}

int TitleClass(const Document& d, const QString& title) {
  for (size_t i = 0; i < d.Ban.size(); ++i) {
    const QString key = BanKey(d.Ban[i]);
    // An emptied class list keeps one nameless class, which names nothing.
    if (!key.isEmpty() && title.startsWith(key)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace kb
