/*
 * Produces the texts and colours of grid cells. It builds per-week captions by display mode, and
 * folded captions that show "..." when neighbouring weeks disagree. It also builds the tooltip
 * listing each week, the lesson card's count line, and cell text colours. Each text goes from a
 * slot through KbBan to the class whose cell it shows, then to that class's slot record through
 * CellOf; CellOf gives null for an invalid cell, so empty slots give empty text. Folding and
 * tooltips treat slot s as the first of WeekDiv consecutive slots, one per week.
 */
#include "views/grid_texts.h"

#include "model/lesson_counts.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "views/grid_colors.h"

namespace kb {

namespace {

int KbBanAt(const KbGridState& st, int s) {
  return s >= 0 && s < static_cast<int>(st.KbBan.size()) ? st.KbBan[static_cast<size_t>(s)] : -1;
}

bool TeacherMerged(const Document& d, const KbGridState& st, int s) {
  return st.tea >= 0 && st.tea < static_cast<int>(d.Tea.size()) && MergedSlot(d.Tea[static_cast<size_t>(st.tea)], s);
}

// The plain text of a week in the tooltip's list.
QString PlainPart(const Document& d, const KbGridState& st, int s) {
  const int c = KbBanAt(st, s);
  if (c < 0) return QString();
  const BanSlot* x = CellOf(d, c, s);
  switch (st.DispLR) {
    case 0:
      return x ? x->Km : QString();
    case 1:
      return x ? x->Tea : QString();
    case 2:
      return x ? x->Js : QString();
    case 3:
      return GetBanName(d, c);
    case 4:
      return GetBanYs(d, c, s);
    default:
      return QString();
  }
}

// Weeks i and j of one weekly cell agree in the mode's field.
bool WeeksAgree(const Document& d, const KbGridState& st, int si, int sj) {
  const int ci = KbBanAt(st, si), cj = KbBanAt(st, sj);
  // Two empty weeks agree; an empty week and a filled one never do.
  if (ci < 0 || cj < 0) return ci < 0 && cj < 0;
  return CellFieldsAgree(d, st.DispLR, ci, si, cj, sj);
}

}  // namespace

const BanSlot* CellOf(const Document& d, int c, int s) {
  if (!ValidCell(d, c, s)) return nullptr;
  return &d.Ban[static_cast<size_t>(c)].Kb[static_cast<size_t>(s)];
}

bool CellFieldsAgree(const Document& d, int DispLR, int ci, int si, int cj, int sj) {
  // Mode 4 compares GetBanYs texts directly, before any record lookup.
  if (DispLR == 4) return GetBanYs(d, ci, si) == GetBanYs(d, cj, sj);
  const BanSlot* a = CellOf(d, ci, si);
  const BanSlot* b = CellOf(d, cj, sj);
  // Two missing records agree; one missing record does not.
  if (!a || !b) return a == b;
  switch (DispLR) {
    case 0:
      return a->Km == b->Km;
    case 1:
      return a->Tea == b->Tea;
    case 2:
      return a->Js == b->Js;
    case 3:
      return a->Ban == b->Ban;
    default:
      // Any other mode counts as agreeing.
      return true;
  }
}

QString GetBanName(const Document& d, int c) {
  if (c < 0 || c >= static_cast<int>(d.Ban.size())) return QString();
  const BanRec& b = d.Ban[static_cast<size_t>(c)];
  // ShortBanName chooses between short and full grade and class names.
  return d.ShortBanName ? b.LjShort + b.ShortName : b.LjName + b.Name;
}

QString FirstChar(const QString& s) {
  if (s.isEmpty()) return QString();
  // A surrogate pair counts as one character, so a character outside the basic plane is not cut in
  // half.
  const int n = s.size() >= 2 && s[0].isHighSurrogate() && s[1].isLowSurrogate() ? 2 : 1;
  return s.left(n);
}

QString WeekText(const Document& d, const KbGridState& st, int s) {
  const int c = KbBanAt(st, s);
  if (c < 0) return QString();
  const BanSlot* x = CellOf(d, c, s);
  // Mode 4 goes on without a record; every other mode needs one, so x is non-null below except in
  // mode 4.
  if (!x && st.DispLR != 4) return QString();
  const bool teacher = !st.IsClassView();
  switch (st.DispLR) {
    case 0:
      return x->Km;
    case 1: {
      if (!teacher) return x->Tea;
      // A merged teacher slot shows "合 " and the subject's first character instead of a class
      // name.
      if (TeacherMerged(d, st, s)) return QStringLiteral("合 ") + FirstChar(x->Km);
      const BanRec& b = d.Ban[static_cast<size_t>(c)];
      return b.LjShort + b.ShortName + QStringLiteral(" ") + FirstChar(x->Km);
    }
    case 2:
      return x->Js;
    case 3:
      // In the class view mode 3 gives the initials of subject and teacher, empty when there is no
      // subject.
      if (!teacher) return x->Km.isEmpty() ? QString() : FirstChar(x->Km) + QStringLiteral(" ") + FirstChar(x->Tea);
      return TeacherMerged(d, st, s) ? QStringLiteral("合班") : GetBanName(d, c);
    case 4:
      return GetBanYs(d, c, s);
    default:
      return QString();
  }
}

QString GetAllZouText(const Document& d, const KbGridState& st, int p, int day) {
  const int weeks = WeekDiv(d);
  // Slots run period by period, seven weekdays per period, with one slot per week inside a day;
  // with 2 weeks, period 1 and day 3 begin at (7 + 3) x 2 = 20.
  const int b = (p * 7 + day) * weeks;
  // Comparing neighbours is enough, since agreement means equality in one field.
  for (int i = 0; i + 1 < weeks; ++i) {
    if (!WeeksAgree(d, st, b + i, b + i + 1)) return QStringLiteral("...");
  }
  // All weeks agree; with no class in week 0 the cell is empty.
  if (KbBanAt(st, b) < 0) return QString();
  return WeekText(d, st, b);
}

QString GetKbTip(const Document& d, const KbGridState& st, int s, const QString& caption) {
  // Only folded cells get a per-week list, joined with "/".
  if (caption != QLatin1String("...")) return caption;
  QStringList parts;
  for (int i = 0; i < WeekDiv(d); ++i) parts << PlainPart(d, st, s + i);
  return parts.join(QLatin1Char('/'));
}

CountText KcListText(const Document& d, int ban, int i) {
  CountText out;
  if (ban < 0 || ban >= static_cast<int>(d.Ban.size())) return out;
  const BanRec& b = d.Ban[static_cast<size_t>(ban)];
  if (i < 0 || i >= static_cast<int>(b.Kms.size())) return out;
  const BanKm& km = b.Kms[static_cast<size_t>(i)];
  const int kinds = static_cast<int>(d.KeXZ.size());
  // For each lesson kind: the lessons the card requires, and those still left after GetKmCount.
  std::vector<int> required(static_cast<size_t>(kinds), 0), left(static_cast<size_t>(kinds), 0);
  int sum = 0;
  for (int j = 0; j < kinds; ++j) {
    const size_t k = static_cast<size_t>(j);
    required[k] = k < km.XZ.size() ? km.XZ[k].Ks : 0;
    left[k] = required[k] - GetKmCount(d, ban, i, j);
    sum += left[k];
  }
  // When lessons are left, each kind with a positive remainder and then the teacher are shown in
  // black; for example 4 required with 3 counted shows the kind name and ":1". Otherwise the
  // required totals and the teacher are shown in grey.
  if (sum >= 1) {
    for (int j = 0; j < kinds; ++j) {
      const size_t k = static_cast<size_t>(j);
      if (left[k] > 0) out.Text += d.KeXZ[j] + QStringLiteral(":") + QString::number(left[k]) + QStringLiteral(" ");
    }
    out.Text += QStringLiteral(" ") + km.Tea;
    out.Color = kGridBlack;
  } else {
    out.Text = QStringLiteral("总数:");
    for (int j = 0; j < kinds; ++j) out.Text += QString::number(required[static_cast<size_t>(j)]) + QStringLiteral(":");
    out.Text += QStringLiteral(" ") + km.Tea;
    out.Color = kGridGrey;
  }
  return out;
}

BgrColor CellForeColor(const Document& d, int s, const QString& caption) {
  // The automatic preset caption is grey in any slot.
  if (caption == AutoYs()) return kGridGrey;
  // A slot past KbXZ or of kind 0 is black; any other kind is blue.
  const bool regular = s < 0 || s >= static_cast<int>(d.KbXZ.size()) || d.KbXZ[static_cast<size_t>(s)] == 0;
  return regular ? kGridBlack : kGridBlue;
}

}  // namespace kb
