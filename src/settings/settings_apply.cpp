#include "settings/settings_apply.h"

#include "editors/sheet_follower.h"
#include "model/cycle_shape.h"
#include "model/storable_text.h"
#include "settings/settings_options.h"
#include "settings/settings_periods.h"
#include "settings/settings_presets.h"
#include "settings/settings_texts.h"
#include "settings/wizard_texts.h"

namespace kb {

SystemSetState LoadSettings(Document& d) {
  SystemSetState s;
  BuildYsBuf(d, s);
  LoadPeriodRows(d, s);
  LoadOptions(d, s);
  s.Weeks = QString::number(d.WeekNum);
  s.KbName = d.KbName;
  s.Kinds = d.KeXZ.join(u',');
  return s;
}

QString KindsRefusal(QString kinds) {
  if (const QString refused = UncarriedRefusal(kinds, QStringLiteral("课的类型的名字")); !refused.isEmpty())
    return refused;
  // As the apply reads the text; one not beginning with "正课" has its own refusal.
  kinds.replace(QStringLiteral("，"), QStringLiteral(","));
  if (!kinds.startsWith(QStringLiteral("正课"))) return QString();
  // Any blank counts as nothing here: the apply trims the text of every kind of
  // blank, so a separator before a trailing full-width space still ends it.
  // A repeat is compared as the kinds are found by name, exactly: the settings
  // import would give every slot of the later one the earlier one's kind.
  QStringList seen;
  for (const QString& k : kinds.trimmed().split(u',')) {
    if (k.trimmed().isEmpty()) return msg::EmptyKind();
    if (k.contains(u'|')) return msg::BarInKind();
    if (seen.contains(k)) return msg::RepeatedKind(k);
    seen << k;
  }
  return QString();
}

bool ApplySettings(Document& d, SystemSetState& s, const std::function<void()>& showCaption) {
  // 0. The name makes the caption; an empty one would leave "--[学校--]".
  if (TrimSpaces(s.KbName).isEmpty()) {
    d.prompt().Message(wizard_msg::NoName());
    return false;
  }
  if (TellUncarried(d.prompt(), s.KbName, QStringLiteral("课表名字"))) return false;
  if (const QString refused = KindsRefusal(s.Kinds); !refused.isEmpty()) {
    d.prompt().Message(refused);
    return false;
  }
  // A preset the user chose names a subject deleted meanwhile: chosen again first.
  if (const QString gone = GoneYsChoice(d, s); !gone.isEmpty()) {
    TellNamesGone(d, gone);
    return false;
  }

  // 1. Lesson kinds; the test looks at the text before it is trimmed.
  s.Kinds.replace(QStringLiteral("，"), QStringLiteral(","));
  if (!s.Kinds.startsWith(QStringLiteral("正课"))) {
    d.prompt().Message(msg::KindsFirst());
    return true;
  }
  s.Kinds = TrimSpaces(s.Kinds);
  if (s.Kinds != d.KeXZ.join(u',')) SetKeXZStr(d, s.Kinds);

  // 2. and 3. Periods, then presets and school days.
  ApplyPeriods(d, s);
  ApplyPresets(d, s);
  s.YsLoaded = s.YsBuf;

  // 4. to 6. Limits and options.
  ApplyTeacherLimits(d, s);
  ApplyOptions(d, s);
  ApplyPrintOptions(d, s);

  // 7. Name and caption.
  d.KbName = TrimSpaces(s.KbName);
  if (showCaption) showCaption();

  // 8. Weeks, last: the change empties every timetable after its question.
  bool ok = false;
  const int weeks = TrimSpaces(s.Weeks).toInt(&ok);
  if (!ok || weeks < 1 || weeks > 4) {
    d.prompt().Message(msg::BadWeeks());
    return true;
  }
  if (weeks != d.WeekNum) {
    SetWeekNum(d, weeks);
    if (d.WeekNum == weeks) BuildYsBuf(d, s);
  }
  return true;
}

}  // namespace kb
