#pragma once
// Every field a stored document carries, plus the values an open may touch
// outside it, as "name=value" lines: two documents hold the same data when their
// dumps are equal, and a failing comparison shows the first differing line.
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

#include "model/document.h"

namespace kb::test {

inline QString Ints(const std::vector<int>& v) {
  QStringList s;
  for (int x : v) s << QString::number(x);
  return s.join(u',');
}

template <typename T>
inline QString Ints(const T& v) {
  return Ints(std::vector<int>(v.begin(), v.end()));
}

inline QStringList Dump(const Document& d) {
  QStringList o;
  auto put = [&o](const QString& k, const QString& v) { o << k + u'=' + v; };
  auto num = [&put](const QString& k, int v) { put(k, QString::number(v)); };
  put("KbName", d.KbName);
  put("KeXZ", d.KeXZ.join(u'\x1f'));
  put("SxwName", d.SxwName.join(u'\x1f'));
  put("KmXZNames", d.KmXZNames.join(u'\x1f'));
  num("ShortBanName", d.ShortBanName);
  num("DayKs", d.DayKs);
  num("WeekNum", d.WeekNum);
  num("WeekDays", d.WeekDays);
  num("StartWeekDay", d.StartWeekDay);
  num("SchoolID", d.SchoolID);
  put("Limits", Ints(std::vector<int>{d.TeaMaxKs, d.TeaMaxZk, d.TeaMaxSwZk, d.TeaMaxXwZk, d.TeaMinKs, d.TeaMinZk,
                                      d.TeaMinSwZk, d.TeaMinXwZk}));
  put("OptionStr", d.OptionStr);
  put("Options", Ints(d.Options));
  put("PrintOptStr", d.PrintOptStr);
  put("MaxDay", Ints(d.MaxDay));
  put("MaxAm", Ints(d.MaxAm));
  put("MaxPm", Ints(d.MaxPm));
  put("MaxLt", Ints(d.MaxLt));
  put("MaxJg", Ints(d.MaxJg));
  put("YsKb", QStringList(d.YsKb.begin(), d.YsKb.end()).join(u'\x1f'));
  put("KbXZ", Ints(d.KbXZ));
  put("KbFileName", d.KbFileName);
  for (size_t i = 0; i < d.Ks.size(); ++i) {
    const KsRec& k = d.Ks[i];
    put(QStringLiteral("Ks[%1]").arg(i), QStringList{k.Name, QString::number(k.Lt), QString::number(k.XZ),
                                                     QString::number(k.Type), QString::number(k.StartTime),
                                                     QString::number(k.EndTime)}
                                             .join(u'\x1f'));
  }
  for (size_t i = 0; i < d.Gp.size(); ++i) {
    const GpRec& g = d.Gp[i];
    put(QStringLiteral("Gp[%1]").arg(i), QStringList{g.Name, g.Leader, g.PY, QString::number(g.Main),
                                                     QString::number(g.IsKm), g.TsStr, g.TsKm}
                                             .join(u'\x1f'));
  }
  for (size_t i = 0; i < d.Lj.size(); ++i) put(QStringLiteral("Lj[%1]").arg(i), d.Lj[i].Name + u'\x1f' + d.Lj[i].Short);
  for (size_t i = 0; i < d.Js.size(); ++i) {
    const JsRec& j = d.Js[i];
    put(QStringLiteral("Js[%1]").arg(i), QStringList{j.Name, j.PY, j.TsStr, QString::number(j.BanNum)}.join(u'\x1f'));
  }
  for (size_t i = 0; i < d.Hb.size(); ++i) {
    const HbRec& h = d.Hb[i];
    // An empty list and a list of one empty name are stored alike.
    put(QStringLiteral("Hb[%1]").arg(i), QStringList{h.Teas.join(u'|'), h.Bans.join(u'|'), h.Km,
                                                     QString::number(h.Week), Ints(h.Kb)}
                                             .join(u'\x1f'));
  }
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    const BanRec& r = d.Ban[b];
    put(QStringLiteral("Ban[%1]").arg(b), QStringList{r.Name, r.LjName, r.ShortName, r.LjShort, r.BZR,
                                                      QString::number(r.UseOwnYs), QString::number(r.Locked)}
                                              .join(u'\x1f'));
    for (size_t k = 0; k < r.Kms.size(); ++k) {
      const BanKm& km = r.Kms[k];
      QStringList xz;
      for (const KmXZ& x : km.XZ) xz << QStringLiteral("%1/%2/%3/%4").arg(x.Ks).arg(x.Lt).arg(x.Jlp).arg(x.Fz);
      put(QStringLiteral("Ban[%1].Kms[%2]").arg(b).arg(k),
          QStringList{km.Name, km.Tea, km.Js, km.Ts, xz.join(u',')}.join(u'\x1f'));
    }
    for (size_t s = 0; s < r.Kb.size(); ++s) {
      const BanSlot& c = r.Kb[s];
      put(QStringLiteral("Ban[%1].Kb[%2]").arg(b).arg(s),
          QStringList{c.Km, c.Ys, c.Tea, c.Js, QString::number(c.Lt), QString::number(c.Ban), QString::number(c.Ts),
                      QString::number(c.Locked)}
              .join(u'\x1f'));
    }
  }
  for (size_t t = 0; t < d.Tea.size(); ++t) {
    const TeaRec& r = d.Tea[t];
    put(QStringLiteral("Tea[%1]").arg(t), QStringList{r.Name, r.PY, QString::number(r.Sex), r.TsStr, r.Gp,
                                                      QString::number(r.Locked), Ints(r.Kb), Ints(r.Dk)}
                                              .join(u'\x1f'));
  }
  return o;
}

}  // namespace kb::test
