/*
 * Runs the automatic scheduling of the whole school as a chain of phases over one document,
 * placing lessons through the shared cell, count and check routines. Run joins the phases with &&,
 * so each one starts only when every earlier one returned true, and a false anywhere marks the run
 * stopped. Most phases call GoOn between small steps and return false as soon as the sink asks to
 * stop. Later phases work on the cells that earlier ones filled, since the counts and checks read
 * the current timetable.
 */
#include "engine/whole_school_run.h"

#include "engine/alternate_weeks.h"
#include "engine/block_placement.h"
#include "engine/chain_exchange.h"
#include "engine/day_order.h"
#include "engine/gap_filling.h"
#include "engine/placement_check.h"
#include "engine/weekly_cells.h"
#include "model/cell_primitives.h"
#include "model/lesson_counts.h"
#include "model/move_history.h"
#include "platform/numbers.h"

namespace kb {

namespace {

constexpr int kMaxPerWeek = 24;
constexpr int kChainPasses = 6;

class Tarvo {
 public:
  // last_ is the highest slot index, read once; the cell loops run up to it inclusive.
  Tarvo(Document& d, RunSink& sink) : d_(d), sink_(sink), last_(MaxNjs(d)) {}

  TarvoResult Run() {
    TarvoResult r;
    // The phase order matters: fixed presets are placed before any search, so the later checks and
    // counts already see them.
    r.Stopped = !(GoOn() && ClearAuto() && FixedPresets() && PlaceAlternateWeeks(d_, sink_) && TeacherBlocks() &&
                  FirstFit() && OrderDays() && FillGaps() && ChainPasses() && Finish(r) && Report(r));
    if (r.Stopped) r.Report.clear();
    return r;
  }

 private:
  // Yields to the user interface; false when it asks the run to stop. Each
  // phase likewise returns false when it was stopped.
  bool GoOn() { return !sink_.Yield(); }
  int Classes() const { return static_cast<int>(d_.Ban.size()); }
  int Kinds() const { return static_cast<int>(d_.KeXZ.size()); }
  int Subjects(int ban) const { return static_cast<int>(d_.Ban[ban].Kms.size()); }
  QString ClassName(int ban) const { return d_.Ban[ban].LjName + d_.Ban[ban].Name; }
  bool Empty(int ban, int njs) const { return d_.Ban[ban].Kb[njs].Km.isEmpty(); }

  bool ClearAuto() {
    // Only an option value of exactly 1 clears, and then every class is cleared, with or without a
    // timetable.
    if (d_.Options[kOptClearAuto] != 1) return true;
    sink_.Log(QStringLiteral("正在清空以前由电脑排的课...."));
    for (int ban = 0; ban < Classes(); ++ban) ClearBanKb(d_, ban, 0);
    return true;
  }

  bool FixedPresets() {
    sink_.Log(QStringLiteral("正在安排预设课程..."));
    for (int ban = 0; ban < Classes(); ++ban) {
      if (!HasTimetable(d_, ban)) continue;
      for (int njs = 0; njs <= last_; ++njs) {
        const QString& p = GetBanYs(d_, ban, njs);
        // A merged lesson is never overwritten by one of its classes.
        if (!p.isEmpty() && p != AutoYs() && d_.Ban[ban].Kb[njs].Ts != 1)
          SetKe(d_, ban, njs, FindBanKm(d_, ban, p), true, false);
        if (!GoOn()) return false;
      }
    }
    return true;
  }

  bool TeacherBlocks() {
    ShareList share;
    // Teachers are visited once for each count from kMaxPerWeek down to 1, and the same share list
    // goes to every call, so what one call records in it reaches the later ones.
    for (int perWeek = kMaxPerWeek; perWeek >= 1; --perWeek) {
      for (int t = 0; t < static_cast<int>(d_.Tea.size()); ++t) {
        sink_.Log(QStringLiteral("正在排") + d_.Tea[t].Name + QStringLiteral("的课...."));
        PlaceTeaGpKe(d_, t, perWeek, share);
        if (!GoOn()) return false;
      }
    }
    return true;
  }

  bool FirstFit() {
    for (int ban = 0; ban < Classes(); ++ban) {
      if (!HasTimetable(d_, ban)) continue;
      sink_.Log(QStringLiteral("正在排") + ClassName(ban) + QStringLiteral("的课表..."));
      if (!GoOn()) return false;
      for (int k = 0; k < Subjects(ban); ++k) {
        for (int x = 0; x < Kinds(); ++x) {
          // The remaining count is read once per subject and kind; LeftForAllWeeks below keeps
          // each placement within what is still left as cells fill.
          if (GetKmLeft(d_, ban, k, x, -1) <= 0) continue;
          for (int day = d_.StartWeekDay; day < d_.StartWeekDay + d_.WeekDays; ++day) {
            for (int p = 0; p < d_.DayKs; ++p) {
              const int c = WeeklyCell(d_, p, day);
              // oldNjs -99 keeps oldNjs + w negative in every week while WeekNum stays under 100,
              // so each week is checked as a new placement, and level -1 runs every soft test.
              if (d_.KbXZ[c] == x && CellEmptyAllWeeks(d_, ban, c) && CheckKeAllZou(d_, ban, c, k, -99, -1, -1) == 0 &&
                  LeftForAllWeeks(d_, ban, c, k))
                SetKeAllZou(d_, ban, c, k, false, false);
            }
            if (!GoOn()) return false;
          }
        }
      }
    }
    return true;
  }

  void SortAllKb() {
    for (int ban = 0; ban < Classes(); ++ban) SortBanKb(d_, ban);
  }
  bool OrderDays() {
    SortAllKb();
    return true;
  }

  bool FillGaps() {
    for (int ban = 0; ban < Classes(); ++ban) {
      if (!HasTimetable(d_, ban)) continue;
      sink_.Log(QStringLiteral("正在检查") + ClassName(ban) + QStringLiteral("的课表...."));
      // e steps by WeekNum and so visits only the week-0 slot of each weekly cell; with WeekNum 2
      // it takes 0, 2, 4 and so on.
      for (int e = 0; e <= last_; e += d_.WeekNum) {
        for (int k = 0; k < Subjects(ban); ++k) {
          if (!GetBanYs(d_, ban, e).isEmpty() && CellEmptyAllWeeks(d_, ban, e) && LeftForAllWeeks(d_, ban, e, k))
            FillKeBySwap(d_, ban, e, k, -1);
          if (!GoOn()) return false;
        }
      }
    }
    return true;
  }

  // The first weekly cell of kind xz left to scheduling and empty in every
  // week; -1 when there is none.
  int GetNullKe(int ban, int xz) const {
    for (int e = 0; e <= last_; e += d_.WeekNum) {
      if (d_.KbXZ[e] != xz) continue;
      bool open = true;
      for (int w = 0; w < d_.WeekNum && open; ++w) open = GetBanYs(d_, ban, e + w) == AutoYs() && Empty(ban, e + w);
      if (open) return e;
    }
    return -1;
  }

  bool ChainPasses() {
    for (int pass = 0; pass < kChainPasses; ++pass) {
      for (int l = 0; l < Classes(); ++l) {
        if (!HasTimetable(d_, l)) continue;
        for (int m = 0; m < Subjects(l); ++m) {
          for (int x = 0; x < Kinds(); ++x) {
            int b = GetKmLeft(d_, l, m, x, -1);
            if (b <= 0) continue;
            for (int e = 0; e <= last_; e += d_.WeekNum) {
              if (d_.KbXZ[e] == x && LeftForAllWeeks(d_, l, e, m) && CheckKeAllZou(d_, l, e, m, -99, -1, -1) == 0) {
                const int f = GetNullKe(l, x);
                if (f >= 0) {
                  SetSwapVisit(d_, l, e, f);
                  // The check is repeated after the exchange, since the exchange changes the cells
                  // it reads; the lesson goes in only when cell e ended up empty in every week.
                  if (SwapKeChain(d_, l, e, f, false, -1) == 0 && CellEmptyAllWeeks(d_, l, e) &&
                      CheckKeAllZou(d_, l, e, m, -99, -1, -1) == 0) {
                    SetKeAllZou(d_, l, e, m, false, false);
                    // b counts lessons over all weeks, so one weekly placement uses WeekNum of
                    // them: with b 4 and WeekNum 2, two placements bring it to 0 and end the cell
                    // walk for this kind.
                    b -= d_.WeekNum;
                    if (b <= 0) break;
                  }
                }
              }
              if (!GoOn()) return false;
            }
          }
        }
      }
    }
    return true;
  }

  bool Finish(TarvoResult& r) {
    sink_.Show(QStringLiteral("正在对课表进行最后的处理...."));
    SortAllKb();
    int j = 0;
    for (int ban = 0; ban < Classes(); ++ban) {
      if (!HasTimetable(d_, ban)) continue;
      for (int e = 0; e <= last_; e += d_.WeekNum) {
        // Only the week-0 slot of each cell is read, so j counts weekly cells whose week 0 has a
        // preset but no lesson.
        if (!GetBanYs(d_, ban, e).isEmpty() && Empty(ban, e)) ++j;
        if (!GoOn()) return false;
      }
    }
    r.EmptyLessons = j;
    sink_.Log(QStringLiteral("排课结束。"));
    QString done = QStringLiteral("排课完毕！");
    if (j > 0) done += QStringLiteral("还有") + QString::number(j) + QStringLiteral("节空课");
    sink_.Log(done);
    return true;
  }

  bool Report(TarvoResult& r) {
    QString text;
    for (int ban = 0; ban < Classes(); ++ban) {
      if (!HasTimetable(d_, ban)) continue;
      for (int km = 0; km < Subjects(ban); ++km) {
        // The placeholder subject of an empty list is no subject to report.
        const QString& name = d_.Ban[ban].Kms[km].Name;
        for (int x = 0; x < Kinds(); ++x) {
          const int left = name.isEmpty() ? 0 : GetKmLeft(d_, ban, km, x, -1);
          // Any nonzero remainder gets a line, a negative one included; it is divided by WeekNum
          // to give lessons per week, so 3 left over 2 weeks passes 1.5 to NumStr.
          if (left != 0)
            text += ClassName(ban) + name + QStringLiteral("还有") + NumStr(static_cast<double>(left) / d_.WeekNum) +
                    QStringLiteral("节") + d_.KeXZ[x] + QStringLiteral("没有排完\r\n");
          if (!GoOn()) return false;
        }
      }
    }
    r.Report = text.isEmpty() ? QStringLiteral("排课完毕！") : text;
    return true;
  }

  Document& d_;
  RunSink& sink_;
  const int last_;
};

}  // namespace

TarvoResult doTarvo(Document& d, RunSink& sink) {
  TrRecClass& h = d.history();
  h.CloseRec();
  TarvoResult r;
  // With WeekNum below 1 no phase runs and the default result comes back, not stopped and with an
  // empty report.
  if (d.WeekNum >= 1) r = Tarvo(d, sink).Run();
  h.OpenRec();
  return r;
}

}  // namespace kb
