/*
 * Moves the teacher limits, the option ticks and the print ticks between the document and the
 * dialog state. The load turns them into text and booleans; each apply step writes one group back,
 * the limits only when all four parse.
 */
#include "settings/settings_options.h"

#include <QStringList>

#include "settings/settings_texts.h"

namespace kb {

namespace {

// A whole number 0..32767, blanks around it allowed.
bool LimitValue(const QString& text, int* out) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok || v < 0 || v > 32767) return false;
  *out = v;
  return true;
}

}  // namespace

void LoadOptions(Document& d, SystemSetState& s) {
  const int limits[] = {d.TeaMaxKs, d.TeaMaxZk, d.TeaMaxSwZk, d.TeaMaxXwZk};
  // Same order as the writes in ApplyTeacherLimits: index 0 is TeaMaxKs and index 3 TeaMaxXwZk.
  for (size_t i = 0; i < s.Limits.size(); ++i) s.Limits[i] = QString::number(limits[i]);

  // Only an option equal to 1 reads ticked; any other value reads unticked.
  for (size_t i = 0; i < s.Options.size(); ++i) s.Options[i] = d.Options[i] == 1;

  if (d.PrintOptStr.isEmpty()) d.PrintOptStr = DefaultPrintOptStr();
  for (size_t i = 0; i < s.Print.size(); ++i) {
    // Positions 0, 3, 6 and 9 are ticked whatever the text holds there.
    if (i % 3 == 0) {
      s.Print[i] = true;
    } else {
      const qsizetype at = static_cast<qsizetype>(i);
      s.Print[i] = at < d.PrintOptStr.size() && d.PrintOptStr[at] == u'1';
    }
  }
}

bool ApplyTeacherLimits(Document& d, const SystemSetState& s) {
  int v[4] = {};
  for (size_t i = 0; i < s.Limits.size(); ++i) {
    if (!LimitValue(s.Limits[i], &v[i])) {
      d.prompt().Message(msg::BadLimits());
      return false;
    }
  }
  d.TeaMaxKs = v[0];
  d.TeaMaxZk = v[1];
  d.TeaMaxSwZk = v[2];
  d.TeaMaxXwZk = v[3];
  return true;
}

void ApplyOptions(Document& d, const SystemSetState& s) {
  QStringList flags;
  for (size_t i = 0; i < s.Options.size(); ++i) {
    d.Options[i] = s.Options[i] ? 1 : 0;
    flags << (s.Options[i] ? QStringLiteral("1") : QStringLiteral("0"));
  }
  // For example, ticks 1,0,0,1,0,0 give "1|0|0|1|0|0".
  d.OptionStr = flags.join(u'|');
}

void ApplyPrintOptions(Document& d, const SystemSetState& s) {
  QString t;
  // With every other box clear this yields "100100100100", the same as DefaultPrintOptStr.
  for (size_t i = 0; i < s.Print.size(); ++i) t += (i % 3 == 0 || s.Print[i]) ? u'1' : u'0';
  d.PrintOptStr = t;
}

}  // namespace kb
