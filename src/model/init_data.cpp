/*
 * Puts a document back to its empty state in one call: fixed weekday and half-day names, one blank
 * record in each entity list, default week shape, then a cleared history and a rebuilt tree.
 */
#include "model/init_data.h"

#include "model/move_history.h"
#include "model/tree_rebuild.h"

namespace kb {

void InitData(Document& d) {
  d.XqName = {QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"),
              QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"),
              QStringLiteral("星期六")};
  d.SxwName = {QStringLiteral("上午课"), QStringLiteral("下午课")};
  d.KmXZNames = {QStringLiteral("待定"), QStringLiteral("主科"), QStringLiteral("副科")};

  BanRec emptyBan;
  emptyBan.Kms.assign(1, BanKm{});
  d.Ban.assign(1, emptyBan);
  d.Lj.assign(1, LjRec{});
  d.Tea.assign(1, TeaRec{});
  d.Js.assign(1, JsRec{});
  d.Gp.assign(1, GpRec{});
  d.Ks.assign(1, KsRec{});
  // The blank merged lesson holds one empty teacher name, one empty class key and one zero slot
  // flag.
  HbRec emptyHb;
  emptyHb.Teas = QStringList{QString()};
  emptyHb.Bans = QStringList{QString()};
  emptyHb.Kb.assign(1, 0);
  d.Hb.assign(1, emptyHb);

  d.ShortBanName = true;
  d.WeekDays = 5;
  d.DayKs = 0;
  d.WeekNum = 1;
  d.StartWeekDay = 1;

  TrRecClass& h = d.history();
  h.Clear();
  h.REC = true;

  WriteTreeview1(d);
}

}  // namespace kb
