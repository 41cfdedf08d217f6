// The grade and whole-school grid on the large synthetic school (72 classes,
// 360 table columns) filled by first fit, 1920 px wide, every week folded: the
// whole-school re-read (layout, every cell text, painting the surface into an
// image), a scroll step (refilling from the next column, painted), and a
// click's exchange colouring (painted). Wanted: each within a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "fixtures/first_fit.h"
#include "fixtures/synthetic_school.h"
#include "offscreen_app.h"
#include "views/LjKBGrid.h"

using namespace kb;

namespace {

using bench::App;

Document& School() { return bench::FilledLargeSchool(); }

// The whole-school grid, 1920 px wide, in content mode lr, every week folded.
struct Grid {
  LjKBGrid g{School()};
  explicit Grid(int lr) {
    g.resize(1920, 600);
    g.show();  // the layout follows the width the shown control gets
    g.State().lj = -1;
    g.State().DispZou = 0;
    g.State().DispLR = lr;
    g.ReWrite();
  }
};

// Args: content mode (0 subject, 3 initials).
void BM_GradeReWriteAndPaint(benchmark::State& state) {
  App();
  Grid t(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    t.g.State().StartL = 0;
    t.g.ReWrite();
    QImage img = t.g.Picture1()->Render();
    benchmark::DoNotOptimize(img.constBits());
  }
  state.counters["columns"] = t.g.Table().ColNum;
}
BENCHMARK(BM_GradeReWriteAndPaint)->ArgName("lr")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_GradeScrollStep(benchmark::State& state) {
  App();
  Grid t(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    step = step == 0 ? 1 : 0;
    t.g.HScroll1()->setValue(100 + step);
    QImage img = t.g.Picture1()->Render();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GradeScrollStep)->ArgName("lr")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_GradeClick(benchmark::State& state) {
  App();
  Grid t(static_cast<int>(state.range(0)));
  // Two lessons of the first class in turn, so the colours change every time.
  int cells[2] = {-1, -1};
  for (int i = 0, n = 0; i < t.g.Table().CellCount() && n < 2; ++i) {
    const GridText& c = t.g.Table().Cell(i);
    if (c.Visible && !c.Caption.trimmed().isEmpty() && t.g.Table().CellMap[static_cast<size_t>(i)].first == 0)
      cells[n++] = i;
  }
  if (cells[1] < 0) {
    state.SkipWithError("the first class shows fewer than two lessons");
    return;
  }
  int flip = 0;
  for (auto _ : state) {
    t.g.LabKB_Click(cells[flip]);
    flip ^= 1;
    QImage img = t.g.Picture1()->Render();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GradeClick)->ArgName("lr")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
