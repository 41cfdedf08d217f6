// The class and teacher grid on the large synthetic school filled by first
// fit: the redraw (ReWrite and painting the whole surface into an image, each
// iteration switching between two classes or the two busiest teachers, so every
// cell face is drawn anew), and a press (the exchange colouring of every label,
// or a card's placement colouring) with its repaint. Wanted: well under a
// frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <numeric>

#include "fixtures/first_fit.h"
#include "fixtures/synthetic_school.h"
#include "offscreen_app.h"
#include "views/KBGrid.h"

using namespace kb;

namespace {

using bench::App;

struct School {
  Document d;
  std::vector<int> busiest;  // teachers by lessons, most first
  explicit School(const SchoolShape& shape) {
    MakeSchool(d, SchoolSize::L, shape);
    FillFirstFit(d);
    busiest.resize(d.Tea.size());
    std::iota(busiest.begin(), busiest.end(), 0);
    auto lessons = [&](int t) {
      const auto& kb = d.Tea[static_cast<size_t>(t)].Kb;
      return std::count_if(kb.begin(), kb.end(), [](int c) { return c >= 0; });
    };
    std::stable_sort(busiest.begin(), busiest.end(), [&](int a, int b) { return lessons(a) > lessons(b); });
  }
};

School& SchoolOf(int shape) {
  static School standard(SchoolShape{});
  static School large(SchoolShape{12, 4, 6});
  return shape == 0 ? standard : large;
}

// Args: shape (0: 8 periods, 2 weeks, 5 days; 1: 12 periods, 4 weeks, 6 days),
// teacher grid (0/1), week mode (-1 展开, 0 全部, 1 1周).
void BM_GridReWriteAndPaint(benchmark::State& state) {
  App();
  School& s = SchoolOf(static_cast<int>(state.range(0)));
  const bool teacher = state.range(1) != 0;
  KBGrid grid(s.d);
  grid.resize(1200, 800);
  KbGridState& st = grid.State();
  st.DispZou = static_cast<int>(state.range(2));
  int flip = 0;
  for (auto _ : state) {
    if (teacher) {
      st.tea = s.busiest[static_cast<size_t>(flip)];
      st.ban = -1;
    } else {
      st.tea = -1;
      st.ban = flip;
    }
    flip ^= 1;
    grid.ReWrite();
    QImage img = grid.Picture1()->Render();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GridReWriteAndPaint)
    ->ArgNames({"big", "teacher", "zou"})
    ->ArgsProduct({{0, 1}, {0, 1}, {-1, 0, 1}})
    ->Unit(benchmark::kMillisecond);

// The first cell after `after` that shows a lesson.
int NextLesson(const KBGrid& g, int after) {
  for (int s = after + 1; s < static_cast<int>(g.Surface().LabKB.size()); ++s)
    if (g.LabKB(s).Visible && !g.LabKB(s).Caption().isEmpty()) return s;
  return 0;
}

// Args: shape, grid (0 class, 1 busiest teacher, 2 a class's card), week mode
// (0 全部, 1 1周).
void BM_GridPress(benchmark::State& state) {
  App();
  School& s = SchoolOf(static_cast<int>(state.range(0)));
  const int what = static_cast<int>(state.range(1));
  KBGrid grid(s.d);
  grid.resize(1200, 800);
  KbGridState& st = grid.State();
  st.DispZou = static_cast<int>(state.range(2));
  st.tea = what == 1 ? s.busiest[0] : -1;
  st.ban = what == 1 ? -1 : 0;
  grid.ReWrite();
  // Two cells (or cards) in turn, so the colours change at every press.
  const int first = NextLesson(grid, -1);
  const int cells[2] = {first, NextLesson(grid, first)};
  int flip = 0;
  for (auto _ : state) {
    if (what == 2) {
      grid.Labkc_MouseDown(flip, 1, 0, 10, 10);
    } else {
      grid.LabKB_MouseDown(cells[flip], 1, 0, 10, 10);
    }
    flip ^= 1;
    QImage img = grid.Picture1()->Render();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GridPress)
    ->ArgNames({"big", "grid", "zou"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
