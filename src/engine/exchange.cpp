#include "engine/exchange.h"

#include "engine/chain_exchange.h"
#include "engine/placement_check.h"
#include "engine/weekly_cells.h"
#include "model/cell_primitives.h"
#include "model/move_history.h"

namespace kb {

namespace {

// A cell of the class within the current shape.
bool CellInShape(const Document& d, int ban, int njs) { return ValidCell(d, ban, njs) && njs <= MaxNjs(d); }

bool FixedPreset(const Document& d, int ban, int njs) {
  const QString& ys = GetBanYs(d, ban, njs);
  return !ys.isEmpty() && ys != AutoYs();
}

// A half of a double lesson going to cell dest keeps a partner when a
// neighbour of dest already holds the partner's subject or could take it.
bool PartnerFollows(Document& d, int ban, int half, int dest, int skipCode, int level) {
  const auto& kb = d.Ban[ban].Kb;
  const int step = 7 * d.WeekNum;
  const int partner = kb[half].Lt == 1 ? half + step : half - step;
  if (partner < 0 || partner > MaxNjs(d)) return true;  // a stray mark has no partner to follow
  const QString& pkm = kb[partner].Km;
  const int pidx = CellKm(d, ban, partner);
  auto accepts = [&](int n) {
    return kb[n].Km == pkm || CheckKe(d, ban, n, pidx, partner, skipCode, level) == 0;
  };
  if (dest >= step && accepts(dest - step)) return true;
  return dest <= MaxNjs(d) - step && accepts(dest + step);
}

// The first slot of the cell (every week with allWeeks) that holds a merged
// lesson, or -1.
int MergedSlotOf(const Document& d, int ban, int njs, bool allWeeks) {
  const int weeks = allWeeks ? d.WeekNum : 1;
  for (int w = 0; w < weeks; ++w)
    if (CellInShape(d, ban, njs + w) && d.Ban[ban].Kb[njs + w].Ts == 1) return njs + w;
  return -1;
}

}  // namespace

int SwapKe(Document& d, int ban, int njs1, int njs2) {
  if (!CellInShape(d, ban, njs1) || !CellInShape(d, ban, njs2)) return 0;
  // Both indexes are read before the first placement changes either cell.
  const int kb = CellKm(d, ban, njs2);
  const int ka = CellKm(d, ban, njs1);
  SetKe(d, ban, njs1, kb, false, false);
  SetKe(d, ban, njs2, ka, false, false);
  return 0;
}

int SwapKeAllZou(Document& d, int ban, int njs1, int njs2) {
  for (int w = 0; w < d.WeekNum; ++w) SwapKe(d, ban, njs1 + w, njs2 + w);
  return 0;
}

int CheckSwapKe(Document& d, int ban, int njs1, int njs2, int skipCode, int level) {
  if (ban < 0 || !CellInShape(d, ban, njs1) || !CellInShape(d, ban, njs2)) return 1;
  if (FixedPreset(d, ban, njs1) || FixedPreset(d, ban, njs2)) return 1;
  const auto& kb = d.Ban[ban].Kb;
  if (kb[njs1].Km == kb[njs2].Km) return 6;

  // The text kept is a refusing direction's, so a refusal never reads as allowed.
  const int g = CheckKe(d, ban, njs1, CellKm(d, ban, njs2), njs2, skipCode, level);
  const QString gWhy = d.ReasonStr;
  const int h = CheckKe(d, ban, njs2, CellKm(d, ban, njs1), njs1, skipCode, level);
  if (g != 0 && h != 0) return 199;
  if (g != 0) {
    d.ReasonStr = gWhy;
    return g;
  }
  if (h != 0) return h;
  if (kb[njs1].Lt == 0 && kb[njs2].Lt == 0) return 0;

  QString why;
  if (kb[njs1].Lt != 0 && !PartnerFollows(d, ban, njs1, njs2, skipCode, level)) why = d.ReasonStr;
  if (kb[njs2].Lt != 0 && !PartnerFollows(d, ban, njs2, njs1, skipCode, level) && why.isNull()) why = d.ReasonStr;
  if (why.isNull()) return 0;
  d.ReasonStr = why;
  return 199;
}

int CheckSwapAllZou(Document& d, int ban, int njs1, int njs2, int skipCode, int level) {
  if (d.WeekNum < 1) return 0;
  int r = CheckSwapKe(d, ban, njs1, njs2, skipCode, level);
  // A refusal is explained by a refusing week, not by the last week checked.
  QString why = r != 0 ? d.ReasonStr : QString();
  for (int w = 1; w < d.WeekNum; ++w) {
    const int c = CheckSwapKe(d, ban, njs1 + w, njs2 + w, skipCode, level);
    if (c != 0 && why.isNull()) why = d.ReasonStr;
    if (c != r) r = 200;
  }
  if (r != 0 && !why.isNull()) d.ReasonStr = why;
  return r;
}

void DoSwapKe(Document& d, int DispZou, int ban, int njs1, int njs2) {
  const bool allWeeks = DispZou == 0;
  const int last = allWeeks ? d.WeekNum - 1 : 0;
  if (!CellInShape(d, ban, njs1) || !CellInShape(d, ban, njs2) || !CellInShape(d, ban, njs1 + last) ||
      !CellInShape(d, ban, njs2 + last))
    return;
  // A merged lesson belongs to all its classes and teachers at once; moving it
  // from one class would leave the others and the teachers' maps pointing at a
  // lesson that is gone, so it is never exchanged here, whatever the answer.
  // The user is told why nothing happened.
  int merged = MergedSlotOf(d, ban, njs1, allWeeks);
  if (merged < 0) merged = MergedSlotOf(d, ban, njs2, allWeeks);
  if (merged >= 0) {
    CheckKe(d, ban, merged, -1, -99, -1, -1);
    d.prompt().Message(d.ReasonStr);
    return;
  }

  const int c = allWeeks ? CheckSwapAllZou(d, ban, njs1, njs2, -1, -1) : CheckSwapKe(d, ban, njs1, njs2, -1, -1);
  // The chain's own checks overwrite the reason; a failure is explained by
  // the check that refused the exchange. A fixed preset (1) or equal subjects
  // (6) run no placement check: the two directions' checks give the reason.
  if (allWeeks && (c == 1 || c == 6)) {
    if (CheckKe(d, ban, njs1, CellKm(d, ban, njs2), njs2, -1, -1) == 0)
      CheckKe(d, ban, njs2, CellKm(d, ban, njs1), njs1, -1, -1);
  }
  const QString why = d.ReasonStr;
  if (c != 0 &&
      d.prompt().Ask(QStringLiteral("这两节课交换会改变其它的课，是否继续？"), Buttons::YesNo) != Answer::Yes)
    return;

  TrRecClass& h = d.history();
  h.SetDqPoint(0);
  if (!allWeeks) {
    SwapKe(d, ban, njs1, njs2);
    return;
  }
  SetSwapVisit(d, ban, njs1, njs2);
  const int failed = SwapKeChain(d, ban, njs1, njs2, true, -1);
  // The lines of what changed (none, not the previous operation's, when
  // nothing did); a failure ends with its reason, so the box is never empty.
  QString text = h.ReadRecTxt(0);
  if (failed != 0 || text.isEmpty()) text += why.isEmpty() ? d.ReasonStr : why;
  d.prompt().Message(text);
}

}  // namespace kb
