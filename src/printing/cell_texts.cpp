/*
 * Builds the text of one printed cell from the Document. ClassSlotText renders a single class slot
 * in the form kblr chooses. GetBanKbStr, GetTeaKbStr and GetGpJsStr call it once per week, reading
 * slot ksDay * Weeks(d) + w, and then fold the week texts into one. PrintOpt reads the option
 * string that decides which extra lines a subject text gets.
 */
#include "printing/cell_texts.h"

#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {

// The option lines a class slot text adds after the subject.
struct OptionLines {
  bool teacher = false;  // the lesson's teacher, also when empty
  bool klass = false;    // grade and class name, when the cell holds a subject
  bool room = false;     // the room, when there is one
};

const BanSlot* SlotOf(const Document& d, int ban, int njs) {
  if (!ValidCell(d, ban, njs)) return nullptr;
  return &d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)];
}

// kblr 0 gives the subject with the lines opt asks for, 1 the teacher, 2 the room, 3 grade and
// class name, 4 GetBanYs's text; an invalid cell or any other kblr gives an empty text.
QString ClassSlotText(const Document& d, int ban, int njs, int kblr, const OptionLines& opt) {
  const BanSlot* b = SlotOf(d, ban, njs);
  if (!b) return QString();
  const BanRec& c = d.Ban[static_cast<size_t>(ban)];
  switch (kblr) {
    case 0: {
      QString s = b->Km;
      if (opt.teacher) s += kCrLf + b->Tea;
      if (opt.klass && !b->Km.isEmpty()) s += kCrLf + c.LjName + c.Name;
      if (opt.room && !b->Js.isEmpty()) s += kCrLf + b->Js;
      return s;
    }
    case 1:
      return b->Tea;
    case 2:
      return b->Js;
    case 3:
      return c.LjName + c.Name;
    case 4:
      return GetBanYs(d, ban, njs);
    default:
      return QString();
  }
}

// A WeekNum of 0 or less counts as one week, so every cell reads at least one slot.
int Weeks(const Document& d) { return d.WeekNum > 0 ? d.WeekNum : 1; }

}  // namespace

bool PrintOpt(const Document& d, int p) {
  return p >= 1 && p <= d.PrintOptStr.size() && d.PrintOptStr[p - 1] == QLatin1Char('1');
}

// Example: {"Math", "Math"} gives "Math"; {"Math", ""} gives "1.Math\r\n2.", keeping the empty
// week's numbered line.
QString FoldWeeks(const QStringList& weeks) {
  bool same = true;
  for (const QString& w : weeks) same = same && w == weeks.front();
  if (weeks.isEmpty()) return QString();
  if (same) return weeks.front();
  QStringList lines;
  for (int w = 0; w < weeks.size(); ++w) lines << QString::number(w + 1) + QLatin1Char('.') + weeks[w];
  return lines.join(kCrLf);
}

QString GetBanKbStr(const Document& d, int ban, int ksDay, int kblr, BanTable kind) {
  OptionLines opt;
  // Class tables read option positions 2 and 3, grade tables 5 and 6; class texts never get the
  // class line.
  opt.teacher = PrintOpt(d, kind == BanTable::Ban ? 2 : 5);
  opt.room = PrintOpt(d, kind == BanTable::Ban ? 3 : 6);
  QStringList weeks;
  // Example: with two weeks, period 2 on weekday 3 is ksDay 17, so slots 34 and 35 are read.
  for (int w = 0; w < Weeks(d); ++w) weeks << ClassSlotText(d, ban, ksDay * Weeks(d) + w, kblr, opt);
  return FoldWeeks(weeks);
}

QString GetTeaKbStr(const Document& d, int tea, int ksDay, int kblr) {
  if (tea < 0 || tea >= static_cast<int>(d.Tea.size())) return QString();
  const TeaRec& t = d.Tea[static_cast<size_t>(tea)];
  OptionLines opt;
  opt.klass = PrintOpt(d, 8);
  opt.room = PrintOpt(d, 9);
  QStringList weeks;
  for (int w = 0; w < Weeks(d); ++w) {
    const int s = ksDay * Weeks(d) + w;
    // A slot past the teacher's list reads -1, an empty week; a value of 0 or more is a class
    // index unless MergedSlot marks it.
    const int v = s >= 0 && s < static_cast<int>(t.Kb.size()) ? t.Kb[static_cast<size_t>(s)] : -1;
    if (v < 0) {
      weeks << QString();
    } else if (MergedSlot(t, s)) {
      // The value indexes the merged lessons; show the lesson of its first class.
      if (v >= static_cast<int>(d.Hb.size())) {
        weeks << QString();
        continue;
      }
      const HbRec& h = d.Hb[static_cast<size_t>(v)];
      const int c = h.Bans.isEmpty() ? -1 : FindBan(d, h.Bans.front());
      weeks << (c >= 0 ? ClassSlotText(d, c, s, kblr, opt) : h.Km);
    } else {
      weeks << ClassSlotText(d, v, s, kblr, opt);
    }
  }
  return FoldWeeks(weeks);
}

QString GetGpJsStr(const Document& d, int ban, int ksDay, int kblr, const QString& name, int mode) {
  if (ban < 0 || ban >= static_cast<int>(d.Ban.size()) || name.isEmpty()) return QString();
  const BanRec& c = d.Ban[static_cast<size_t>(ban)];
  QStringList weeks;
  for (int w = 0; w < Weeks(d); ++w) {
    const int s = ksDay * Weeks(d) + w;
    const BanSlot* b = SlotOf(d, ban, s);
    // Mode -1 compares the slot's subject and every other mode its room; a slot that does not
    // match adds an empty week.
    const bool ours = b && (mode == -1 ? b->Km == name : b->Js == name);
    weeks << (ours ? ClassSlotText(d, ban, s, kblr, OptionLines{}) : QString());
  }
  const QString label = c.LjShort + c.ShortName;
  bool same = true;
  for (const QString& w : weeks) same = same && w == weeks.front();
  QString out;
  // When the weeks agree, their text is printed once, or not at all when it is empty; otherwise
  // non-matching weeks keep an empty line.
  if (same) {
    if (!weeks.front().isEmpty()) out = label + weeks.front();
  } else {
    QStringList lines;
    for (int w = 0; w < weeks.size(); ++w)
      lines << (weeks[w].isEmpty() ? QString() : QString::number(w + 1) + QLatin1Char('.') + label + weeks[w]);
    out = lines.join(kCrLf);
  }
  QString bare = out;
  // The trailing CRLF lets MakeGpJsKb append several classes' shares; a result of only line breaks
  // counts as empty.
  bare.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  return bare.isEmpty() ? QString() : out + kCrLf;
}

}  // namespace kb
