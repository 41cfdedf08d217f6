#pragma once
// A small school that uses every feature the document carries: two lesson kinds,
// a double lesson, a locked cell, a class with its own presets, merged lessons
// for every week and for one week, requirements, names with "&<>\"'" and
// Chinese text. Three periods a day, a two-week cycle (42 slots).
#include "model/document.h"
#include "model/init_data.h"
#include "model/slots.h"

namespace kb::test {

// A requirement text with entry i forbidden ("1") or naming a teacher.
inline QString Ts(const Document& d, int i, const QString& v = QStringLiteral("1")) {
  QStringList e;
  for (int k = 0; k < d.DayKs * 7; ++k) e << QString();
  e[i] = v;
  return e.join(u'|');
}

inline void MakeFormatSchool(Document& d) {
  InitData(d);
  d.KbName = QStringLiteral("2024 春季 & <测试> \"课表\" 'A'");
  d.SchoolName = QStringLiteral("示例中学");
  d.SchoolID = 7;
  d.DayKs = 3;
  d.WeekNum = 2;
  d.WeekDays = 5;
  d.StartWeekDay = 1;
  d.ShortBanName = false;
  d.AllKindsInWeek = true;
  d.KeXZ = {QStringLiteral("正课"), QStringLiteral("早自习")};
  d.TeaMaxKs = 6, d.TeaMaxZk = 4, d.TeaMaxSwZk = 3, d.TeaMaxXwZk = 2;
  d.TeaMinKs = 1, d.TeaMinZk = 0, d.TeaMinSwZk = 0, d.TeaMinXwZk = -1;
  d.OptionStr = QStringLiteral("1|0|1|0|0|0");
  d.Options = {};
  d.Options[0] = d.Options[2] = 1;
  d.PrintOptStr = QStringLiteral("100100100100");
  for (int i = 0; i < kFixedTable; ++i) {
    d.MaxDay[i] = std::min(i, 3);
    d.MaxAm[i] = i % 2;
    d.MaxPm[i] = i % 3;
    d.MaxLt[i] = i / 2;
    d.MaxJg[i] = 40 - i;
  }
  const int n = MaxNjs(d) + 1;
  d.YsKb.assign(n, QString());
  d.KbXZ.assign(n, 0);
  for (int s = 0; s < n; ++s) {
    const int wd = GetNjsDay(d, s);
    if (wd >= 1 && wd <= 5) d.YsKb[s] = QStringLiteral("自动");
    if (GetNjsKs(d, s) == 0) d.KbXZ[s] = 1;
  }
  d.YsKb[MakeNjs(d, 0, 1, 0)] = d.YsKb[MakeNjs(d, 0, 1, 1)] = QStringLiteral("数学");

  d.Ks = {KsRec{QStringLiteral("早读"), false, 1, 0, 70000, 72400},
          KsRec{QStringLiteral("第1节"), true, 0, 0, 80000, 82700},
          KsRec{QStringLiteral("第2节"), true, 0, 1, 140000, 142700}};
  d.Gp = {GpRec{QStringLiteral("语文"), QString(), QStringLiteral("yw"), 1, true, QString(), QString()},
          GpRec{QStringLiteral("数学"), QString(), QStringLiteral("sx"), 1, true, QString(), Ts(d, 2)},
          GpRec{QStringLiteral("体育"), QString(), QStringLiteral("ty"), 2, true, QString(), QString()},
          GpRec{QStringLiteral("美术"), QString(), QStringLiteral("ms"), 2, true, QString(), QString()},
          GpRec{QStringLiteral("理科组"), QStringLiteral("张三"), QStringLiteral("lkz"), 0, false, Ts(d, 5),
                Ts(d, 6)}};
  d.Lj = {LjRec{QStringLiteral("一年级"), QStringLiteral("一.")}, LjRec{QStringLiteral("二年级"), QStringLiteral("二.")}};
  d.Js = {JsRec{QStringLiteral("实验室"), QStringLiteral("sys"), Ts(d, 20), 2},
          JsRec{QStringLiteral("操场"), QStringLiteral(" cc "), QString(), 0}};

  auto subjects = [&d]() {
    BanKm yw{QStringLiteral("语文"), QStringLiteral("张三"), QString(), QString()};
    yw.XZ = {KmXZ{4, 1, 1, QStringLiteral("2")}, KmXZ{1, 0, 0, QStringLiteral("0")}};
    BanKm sx{QStringLiteral("数学"), QStringLiteral("李四"), QStringLiteral("实验室"), Ts(d, 3)};
    sx.XZ = {KmXZ{5, 2, 0, QStringLiteral("1")}, KmXZ{0, 0, 0, QString()}};
    return std::vector<BanKm>{yw, sx};
  };
  const QString names[3][3] = {{QStringLiteral("1班"), QStringLiteral("一年级"), QStringLiteral("一.")},
                               {QStringLiteral("2班"), QStringLiteral("一年级"), QStringLiteral("一.")},
                               {QStringLiteral("1班"), QStringLiteral("二年级"), QStringLiteral("二.")}};
  d.Ban.assign(3, BanRec{});
  for (int b = 0; b < 3; ++b) {
    BanRec& r = d.Ban[b];
    r.Name = names[b][0];
    r.LjName = names[b][1];
    r.LjShort = names[b][2];
    r.ShortName = r.Name.left(1);
    r.Kms = subjects();
    r.Kb.assign(n, BanSlot{});
    for (int s = 0; s < n; ++s) {
      r.Kb[s].Ban = b;
      r.Kb[s].Ys = d.YsKb[s];
    }
  }
  d.Ban[0].BZR = QStringLiteral("王老师");
  d.Ban[1].BZR = QStringLiteral("A&<>\"'B");
  d.Ban[1].UseOwnYs = true;
  d.Ban[1].Kb[MakeNjs(d, 1, 2, 0)].Ys = QStringLiteral("语文");
  d.Ban[1].Kb[MakeNjs(d, 2, 5, 1)].Ys = QString();
  d.Ban[2].Locked = true;

  d.Tea.assign(3, TeaRec{});
  const QString teaNames[3] = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")};
  for (int t = 0; t < 3; ++t) {
    d.Tea[t].Name = teaNames[t];
    d.Tea[t].PY = QStringLiteral("t%1").arg(t);
    d.Tea[t].Kb.assign(n, -1);
    d.Tea[t].Dk.assign(n, 0);
  }
  d.Tea[0].Sex = 1;
  d.Tea[0].Gp = QStringLiteral("理科组");
  d.Tea[0].TsStr = Ts(d, 8, QStringLiteral("李四"));
  d.Tea[1].Sex = 2;
  d.Tea[1].Locked = true;
  d.Tea[1].Gp = QStringLiteral("理科组|语文");

  auto place = [&d](int ban, int njs, const QString& km, const QString& tea, const QString& js, int lt) {
    BanSlot& c = d.Ban[ban].Kb[njs];
    c.Km = km;
    c.Tea = tea;
    c.Js = js;
    c.Lt = lt;
  };
  // A double lesson of 数学 on Monday, periods 1 and 2, in both weeks.
  for (int w = 0; w < 2; ++w) {
    place(0, MakeNjs(d, 1, 1, w), QStringLiteral("数学"), QStringLiteral("李四"), QStringLiteral("实验室"), 1);
    place(0, MakeNjs(d, 2, 1, w), QStringLiteral("数学"), QStringLiteral("李四"), QStringLiteral("实验室"), 2);
    d.Tea[1].Kb[MakeNjs(d, 1, 1, w)] = d.Tea[1].Kb[MakeNjs(d, 2, 1, w)] = 0;
  }
  // A locked lesson on Tuesday, period 1, first week.
  place(0, MakeNjs(d, 1, 2, 0), QStringLiteral("语文"), QStringLiteral("张三"), QString(), 0);
  d.Ban[0].Kb[MakeNjs(d, 1, 2, 0)].Locked = true;
  d.Tea[0].Kb[MakeNjs(d, 1, 2, 0)] = 0;
  // Merged lesson 0: 体育 every week, Wednesday period 2, classes 0 and 2.
  HbRec pe;
  pe.Teas = {QStringLiteral("王五"), QStringLiteral("张三")};
  pe.Bans = {QStringLiteral("一年级1班"), QStringLiteral("二年级1班")};
  pe.Km = QStringLiteral("体育");
  pe.Week = -1;
  pe.Kb.assign(d.DayKs * 7, 0);
  pe.Kb[2 * 7 + 3] = 1;
  // Merged lesson 1: 美术 in the second week only, Thursday period 1, class 1.
  HbRec art;
  art.Teas = {QStringLiteral("王五")};
  art.Bans = {QStringLiteral("一年级2班")};
  art.Km = QStringLiteral("美术");
  art.Week = 1;
  art.Kb.assign(d.DayKs * 7, 0);
  art.Kb[1 * 7 + 4] = 1;
  d.Hb = {pe, art};
  for (int w = 0; w < 2; ++w) {
    const int s = MakeNjs(d, 2, 3, w);
    for (int b : {0, 2}) {
      place(b, s, QStringLiteral("体育"), QStringLiteral("王五 张三"), QStringLiteral("操场"), 0);
      d.Ban[b].Kb[s].Ts = 1;
    }
    for (int t : {0, 2}) {
      d.Tea[t].Kb[s] = 0;
      d.Tea[t].Dk[s] = 1;
    }
  }
  const int artSlot = MakeNjs(d, 1, 4, 1);
  place(1, artSlot, QStringLiteral("美术"), QStringLiteral("王五"), QString(), 0);
  d.Ban[1].Kb[artSlot].Ts = 1;
  d.Tea[2].Kb[artSlot] = 1;
  d.Tea[2].Dk[artSlot] = 1;
}

}  // namespace kb::test
