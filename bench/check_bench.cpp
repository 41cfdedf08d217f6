// The placement check as the grids use it: colouring one class grid means a
// check of every subject in every cell.
#include <benchmark/benchmark.h>

#include "engine/placement_check.h"
#include "fixtures/first_fit.h"
#include "fixtures/synthetic_school.h"
#include "model/cell_primitives.h"
#include "model/document.h"
#include "model/lesson_counts.h"
#include "model/slots.h"

using namespace kb;

namespace {

struct School {
  Document d;
  School(SchoolSize size, bool filled) {
    MakeSchool(d, size);
    if (filled) FillFirstFit(d);
  }
};

Document& SchoolM(bool filled) {
  static School empty(SchoolSize::M, false);
  static School full(SchoolSize::M, true);
  return filled ? full.d : empty.d;
}

// Every slot of one class, every subject: the single-week grid.
void BM_CheckKeClassGrid(benchmark::State& state) {
  Document& d = SchoolM(state.range(0) != 0);
  const int ban = 5;
  const int kms = static_cast<int>(d.Ban[ban].Kms.size());
  const int last = MaxNjs(d);
  for (auto _ : state) {
    int allowed = 0;
    for (int km = 0; km < kms; ++km)
      for (int njs = 0; njs <= last; ++njs) allowed += CheckKe(d, ban, njs, km, -99, -1, -1) == 0;
    benchmark::DoNotOptimize(allowed);
  }
  state.SetItemsProcessed(state.iterations() * kms * (last + 1));
}
BENCHMARK(BM_CheckKeClassGrid)->Arg(0)->Arg(1)->ArgName("filled");

// The same grid in the one-cell-for-all-weeks mode.
void BM_CheckKeAllZouClassGrid(benchmark::State& state) {
  Document& d = SchoolM(state.range(0) != 0);
  const int ban = 5;
  const int kms = static_cast<int>(d.Ban[ban].Kms.size());
  const int last = MaxNjs(d);
  for (auto _ : state) {
    int allowed = 0;
    for (int km = 0; km < kms; ++km)
      for (int njs = 0; njs <= last; njs += d.WeekNum) allowed += CheckKeAllZou(d, ban, njs, km, -99, -1, -1) == 0;
    benchmark::DoNotOptimize(allowed);
  }
  state.SetItemsProcessed(state.iterations() * kms * (last + 1));
}
BENCHMARK(BM_CheckKeAllZouClassGrid)->Arg(0)->Arg(1)->ArgName("filled");

}  // namespace
