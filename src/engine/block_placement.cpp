#include "engine/block_placement.h"

#include "engine/placement_check.h"
#include "engine/weekly_cells.h"
#include "model/cell_primitives.h"
#include "model/day_distribution.h"

namespace kb {

namespace {

constexpr int kGrade = 0, kGp = 1, kClass = 2, kCount = 3;

int RegularCount(const BanKm& km) { return km.XZ.empty() ? 0 : km.XZ[0].Ks; }

bool SameRun(const ShareList& list, int a, int b) {
  return list[a + kGrade] == list[b + kGrade] && list[a + kGp] == list[b + kGp] &&
         list[a + kCount] == list[b + kCount];
}

int SubjectOf(const Document& d, const ShareList& list, int pos) {
  return FindBanKm(d, list[pos + kClass], d.Gp[list[pos + kGp]].Name);
}

QString DayStrOf(Document& d, int ban, int km) { return km < 0 ? QString() : MakeKmDayStr(d, ban, km); }

// Takes back the first n cells of a block placed from weekly cell f, unrecorded.
void TakeBack(Document& d, int ban, int f, int n) {
  const int step = 7 * d.WeekNum;
  for (int i = 0; i < n; ++i)
    for (int w = 0; w < d.WeekNum; ++w) ClearKe(d, ban, f + i * step + w, false);
}

// Scans periods from..DayKs-1 of weekday day for L consecutive acceptable
// cells of one double-lesson block and places them; returns the first cell,
// or -1 with nothing placed. Each cell is placed as soon as it is accepted, so
// the next one is checked against its block-mates (teacher and subject day
// limits); a cell that fails takes the sequence placed so far back.
int PlaceDay(Document& d, int ban, int km, int day, int from, int L) {
  int n = 0, f = -1;
  for (int l = from; l < d.DayKs; ++l) {
    const int w = WeeklyCell(d, l, day);
    const bool ok = CellEmptyAllWeeks(d, ban, w) && d.KbXZ[w] == 0 && LeftForAllWeeks(d, ban, w, km) &&
                    CheckKeAllZou(d, ban, w, km, -99, -1, -1) == 0;
    if (ok && (n == 0 || SameBlock(d, l, l - 1))) {
      if (n == 0) f = w;
      SetKeAllZou(d, ban, w, km, false, true);
      if (++n == L) return f;
    } else {
      // A cell that ends a sequence does not start the next one.
      TakeBack(d, ban, f, n);
      n = 0;
      f = -1;
    }
  }
  TakeBack(d, ban, f, n);
  return -1;
}

}  // namespace

void PlaceTeaGpKe(Document& d, int tea, int perWeek) {
  ShareList list;
  PlaceTeaGpKe(d, tea, perWeek, list);
}

void PlaceTeaGpKe(Document& d, int tea, int perWeek, ShareList& ShareBanList) {
  ShareBanList.assign(1, 0);
  if (tea < 0 || tea >= static_cast<int>(d.Tea.size()) || d.WeekNum < 1) return;
  const QString& teaName = d.Tea[tea].Name;
  // Lessons without a teacher are nobody's block.
  if (teaName.isEmpty()) return;

  // This teacher's class subjects with the weekly count, in class then subject order.
  struct Cand {
    int ban, km;
  };
  std::vector<Cand> mine;
  for (int l = 0; l < static_cast<int>(d.Ban.size()); ++l) {
    const auto& kms = d.Ban[l].Kms;
    for (int m = 0; m < static_cast<int>(kms.size()); ++m)
      if (RegularCount(kms[m]) / d.WeekNum == perWeek && kms[m].Tea == teaName) mine.push_back({l, m});
  }
  if (mine.empty()) return;

  // Ordered by grade, then the subject's place in Gp, then class and subject.
  ShareList collected(1, 0);
  for (int j = 0; j < static_cast<int>(d.Lj.size()); ++j)
    for (int g = 0; g < static_cast<int>(d.Gp.size()); ++g)
      for (const Cand& c : mine) {
        const BanKm& km = d.Ban[c.ban].Kms[c.km];
        if (d.Ban[c.ban].LjName == d.Lj[j].Name && km.Name == d.Gp[g].Name)
          collected.insert(collected.end(), {j, g, c.ban, RegularCount(km)});
      }

  // Keep the groups that share grade, subject and count with a neighbour.
  const int size = static_cast<int>(collected.size());
  for (int k = 1; k < size; k += 4) {
    const bool next = k + 4 < size && SameRun(collected, k, k + 4);
    const bool prev = k > 4 && SameRun(collected, k, k - 4);
    if (next || prev) ShareBanList.insert(ShareBanList.end(), collected.begin() + k, collected.begin() + k + 4);
  }
  const int shared = static_cast<int>(ShareBanList.size());
  if (size <= 1 || shared <= 1) return;

  // Every run shares the distribution drawn for its first class.
  int start = 1;
  QString q = DayStrOf(d, ShareBanList[1 + kClass], SubjectOf(d, ShareBanList, 1));
  for (int k = 5; k < shared; k += 4) {
    const int s = SubjectOf(d, ShareBanList, k);
    if (!SameRun(ShareBanList, k, k - 4)) {
      PlaceLtKe(d, ShareBanList, start, k - 1, q);
      q = DayStrOf(d, ShareBanList[k + kClass], s);
      start = k;
    } else if (s >= 0) {
      d.Ban[ShareBanList[k + kClass]].Kms[s].DayStr = q;
    }
  }
  PlaceLtKe(d, ShareBanList, start, shared - 1, q);
}

void PlaceLtKe(Document& d, const ShareList& ShareBanList, int first, int last, const QString& dayStr) {
  const int lastDay = d.StartWeekDay + d.WeekDays - 1;
  int day = d.StartWeekDay, latest = d.StartWeekDay;
  for (const QString& entry : dayStr.split(QLatin1Char('|'))) {
    const int L = entry.toInt();
    for (int p = first; L > 0 && p <= last && p + kCount < static_cast<int>(ShareBanList.size()); p += 4) {
      const int c = ShareBanList[p + kClass];
      const int s = SubjectOf(d, ShareBanList, p);
      if (s < 0 || !HasTimetable(d, c)) continue;
      int k = day, f = -1;
      for (; k <= lastDay; ++k) {
        const int u = static_cast<int>(d.random().Next() * (d.DayKs - 2));
        f = PlaceDay(d, c, s, k, u, L);
        if (f < 0) f = PlaceDay(d, c, s, k, 0, L);
        if (f >= 0) break;
      }
      if (f < 0) continue;
      if (k > latest) latest = k;
    }
    day = latest + 1;
    latest = day;
  }
}

}  // namespace kb
