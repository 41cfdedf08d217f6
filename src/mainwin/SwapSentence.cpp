/*
 * Builds the status-bar sentence for trading the selected and hovered lessons of one class. It
 * runs the placement check in both directions, moving each lesson to the other's slot. When either
 * check fails, the sentence names both subjects and both reasons.
 */
#include "mainwin/SwapSentence.h"

#include <limits>

#include "model/lookups.h"

namespace kb {

namespace {
const QString& CellSubject(const BanRec& b, int njs) {
  // Static, so the returned reference stays valid after the call.
  static const QString empty = QStringLiteral("空课");
  const QString& km = b.Kb[static_cast<size_t>(njs)].Km;
  return km.isEmpty() ? empty : km;
}
}  // namespace

QString GetSwapTxt(Document& d, const CheckKeFn& check, int ban, int njs) {
  if (ban < 0 || !check) return {};
  if (ban >= static_cast<int>(d.Ban.size()) || d.WeekNum <= 0) return {};
  // long long keeps the multiplication by WeekNum from overflowing before the range check.
  long long sel = d.SelNjs;
  long long hov = njs;
  if (d.SelNjs < 0) {
    // With WeekNum 5 and SelNjs -3, sel is 15; a hovered njs of 17 gives hov (17 / 5) * 5 = 15.
    sel = -static_cast<long long>(d.SelNjs) * d.WeekNum;
    hov = (njs / d.WeekNum) * static_cast<long long>(d.WeekNum);
  }
  const BanRec& b = d.Ban[static_cast<size_t>(ban)];
  const auto size = static_cast<long long>(b.Kb.size());
  // Slots are 16-bit in the document; anything past the timetable is no cell.
  if (sel < 0 || hov < 0 || sel >= size || hov >= size || sel > std::numeric_limits<qint16>::max() ||
      hov > std::numeric_limits<qint16>::max())
    return {};
  const int s = static_cast<int>(sel);
  const int h = static_cast<int>(hov);

  const int code1 = check(d, ban, h, GetNjsBanKm(d, ban, s), s, -1, -1);
  // Copied at once, because the second check overwrites ReasonStr.
  const QString reason1 = d.ReasonStr;
  const int code2 = check(d, ban, s, GetNjsBanKm(d, ban, h), h, -1, -1);
  const QString reason2 = d.ReasonStr;
  if (code1 == 0 && code2 == 0) return QStringLiteral("可以换课。");

  const QString& a = CellSubject(b, s);
  const QString& bb = CellSubject(b, h);
  return QStringLiteral("不能换课，原因是 ") + a + QStringLiteral("→") + bb + QStringLiteral(":") + reason1 +
         QStringLiteral("  ") + bb + QStringLiteral("→") + a + QStringLiteral(":") + reason2;
}

}  // namespace kb
