// The automatic runs on the synthetic schools: the one-class run of the first
// class and the whole-school run, with a fixed seed. Counters: placement checks
// run and lessons left unplaced (per iteration).
#include <benchmark/benchmark.h>

#include "engine/class_run.h"
#include "engine/whole_school_run.h"
#include "fixtures/synthetic_school.h"
#include "model/lesson_counts.h"
#include "model/move_history.h"
#include "platform/random_source.h"

namespace {

using kb::Document;
using kb::SchoolSize;

constexpr std::uint64_t kSeed = 20240601;

// Lessons still to place over every class, subject and kind (weekly lessons
// of a cycle count once per week, as the report counts them).
double Unplaced(const Document& d, int onlyBan = -1) {
  long long left = 0;
  for (int ban = 0; ban < static_cast<int>(d.Ban.size()); ++ban) {
    if (onlyBan >= 0 && ban != onlyBan) continue;
    for (int km = 0; km < static_cast<int>(d.Ban[ban].Kms.size()); ++km)
      for (int x = 0; x < d.KeXZ.size(); ++x) {
        const int r = kb::GetKmLeft(d, ban, km, x, -1);
        if (r > 0) left += r;
      }
  }
  return static_cast<double>(left);
}

void Report(benchmark::State& state, const Document& d, long long checks, int onlyBan) {
  state.counters["CheckKe"] = static_cast<double>(checks);
  state.counters["unplaced"] = Unplaced(d, onlyBan);
}

void BM_OneClassRun(benchmark::State& state) {
  const auto size = static_cast<SchoolSize>(state.range(0));
  Document d;
  long long checks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kb::MakeSchool(d, size);
    kb::SeededRandom random(kSeed);
    d.Random = &random;
    d.history().CloseRec();
    d.CheckKeCalls = 0;
    state.ResumeTiming();
    kb::AutoBanKb(d, 0);
    checks = d.CheckKeCalls;
  }
  Report(state, d, checks, 0);
}

void BM_WholeSchoolRun(benchmark::State& state) {
  const auto size = static_cast<SchoolSize>(state.range(0));
  Document d;
  long long checks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kb::MakeSchool(d, size);
    kb::SeededRandom random(kSeed);
    d.Random = &random;
    d.CheckKeCalls = 0;
    kb::SilentRunSink sink;
    state.ResumeTiming();
    benchmark::DoNotOptimize(kb::doTarvo(d, sink));
    checks = d.CheckKeCalls;
  }
  Report(state, d, checks, -1);
}

}  // namespace

BENCHMARK(BM_OneClassRun)->Arg(static_cast<int>(SchoolSize::M))->Arg(static_cast<int>(SchoolSize::L))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSchoolRun)->Arg(static_cast<int>(SchoolSize::M))->Arg(static_cast<int>(SchoolSize::L))
    ->Unit(benchmark::kMillisecond)->Iterations(1);
