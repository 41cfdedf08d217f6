/*
 * Builds the new-timetable template into an empty document. It sets the week's shape, adds seven
 * periods and then renames and retypes them from a table, and marks the school days' cells for
 * scheduling with each cell's period kind. It then adds one room, four teachers, one grade with
 * two classes, and four subjects per class with their teachers and lesson counts. Periods must
 * exist before the slot loop, and each class's subjects must exist before their teachers and
 * counts are set.
 */
#include "model/template.h"

#include <iterator>

#include "model/class_subjects.h"
#include "model/cycle_shape.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/room_teacher_ops.h"
#include "model/slots.h"
#include "model/subject_group_ops.h"

namespace kb {

void NewDemoKb(Document& d) {
  d.WeekDays = 5;
  d.ShortBanName = false;
  d.DayKs = 7;
  d.WeekNum = 2;
  d.StartWeekDay = 1;
  d.KeXZ = {QStringLiteral("正课"), QStringLiteral("早自习"), QStringLiteral("晚自习")};

  // Seven periods are made first; the table below then overwrites them in place by index.
  for (int i = 1; i <= d.DayKs; ++i) AddKs(d, QStringLiteral("第%1节").arg(i), true, 0, 0);
  struct Period {
    const char16_t* name;
    bool lt;
    int xz, type;
  };
  static constexpr Period kPeriods[] = {
      {u"早自习", false, 1, 0}, {u"第一节", true, 0, 0}, {u"第二节", true, 0, 0}, {u"第三节", true, 0, 0},
      {u"第一节", false, 0, 1}, {u"第二节", false, 0, 1}, {u"晚自习", true, 2, 1},
  };
  // kPeriods has as many rows as DayKs, so each row rewrites the period AddKs made at the same
  // index.
  for (size_t p = 0; p < std::size(kPeriods); ++p) {
    KsRec& k = d.Ks[p];
    k.Name = QString::fromUtf16(kPeriods[p].name);
    k.Lt = kPeriods[p].lt;
    k.XZ = kPeriods[p].xz;
    k.Type = kPeriods[p].type;
  }

  const size_t nSlots = SlotCount(d);
  d.YsKb.assign(nSlots, QString());
  d.KbXZ.assign(nSlots, 0);
  for (size_t s = 0; s < nSlots; ++s) {
    const int njs = static_cast<int>(s);
    const int day = GetNjsDay(d, njs);
    // With StartWeekDay 1 and WeekDays 5, only days 1 to 5 get AutoYs; the other days' cells stay
    // "".
    if (day >= d.StartWeekDay && day <= d.StartWeekDay + d.WeekDays - 1) d.YsKb[s] = AutoYs();
    // XZ indexes KeXZ, so cells of the first period (xz 1) are marked as 早自习 and those of the last
    // (xz 2) as 晚自习.
    d.KbXZ[s] = d.Ks[static_cast<size_t>(GetNjsKs(d, njs))].XZ;
  }

  AddJs(d, QStringLiteral("微机室"), QStringLiteral("wjs"));
  AddTea(d, QStringLiteral("Aldren"), QStringLiteral("ald"));
  AddTea(d, QStringLiteral("Besko"), QStringLiteral("bsk"));
  AddTea(d, QStringLiteral("Corvel"), QStringLiteral("crv"));
  AddTea(d, QStringLiteral("Dumira"), QStringLiteral("dmr"));
  AddLj(d, QStringLiteral("一年级"));
  AddBan(d, QStringLiteral("一年级"), QStringLiteral("一班"));
  AddBan(d, QStringLiteral("一年级"), QStringLiteral("二班"));
  AddGp(d, QStringLiteral("语文"), QStringLiteral("yw"), 0, true);
  AddGp(d, QStringLiteral("数学"), QStringLiteral("xx"), 0, true);
  AddGp(d, QStringLiteral("音乐"), QStringLiteral("yy"), 0, true);
  AddGp(d, QStringLiteral("电脑"), QStringLiteral("ms"), 0, true);

  struct Subject {
    const char16_t* name;
    const char16_t* room;
    const char16_t* teacher;
    int lessons;  // regular lessons per two-week cycle
  };
  static constexpr Subject kSubjects[] = {
      {u"语文", u"", u"Aldren", 6},
      {u"数学", u"", u"Besko", 6},
      {u"音乐", u"", u"Corvel", 5},
      {u"电脑", u"微机室", u"Dumira", 4},
  };
  for (int ban = 0; ban < 2; ++ban) {
    for (const Subject& s : kSubjects) AddBanKm(d, ban, QString::fromUtf16(s.name), QString::fromUtf16(s.room));
    // Teachers are set in a second pass, once every subject of the class exists.
    for (const Subject& s : kSubjects) SetBanKmTea(d, ban, QString::fromUtf16(s.teacher), QString::fromUtf16(s.name));
    for (const Subject& s : kSubjects) {
      // The subject was added just above, so the lookup finds it; XZ[0] is the 正课 kind, matching
      // KeXZ[0].
      const int km = FindBanKm(d, ban, QString::fromUtf16(s.name));
      d.Ban[static_cast<size_t>(ban)].Kms[static_cast<size_t>(km)].XZ[0].Ks = s.lessons;
    }
  }
}

}  // namespace kb
