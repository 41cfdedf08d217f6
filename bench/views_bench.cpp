// The group grid's and the timetable window's redraws on the large synthetic
// school filled by first fit: GpKBGrid::ReWrite of 语文 (every slot of every
// class counted) with its painting, and a teacher's ShowKB rebuild with its
// painting. Wanted: well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "fixtures/first_fit.h"
#include "fixtures/synthetic_school.h"
#include "model/lookups.h"
#include "offscreen_app.h"
#include "views/GpKBGrid.h"
#include "views/ShowKB.h"

using namespace kb;

namespace {

using bench::App;

Document& School() { return bench::FilledLargeSchool(); }

// Arg: week mode (-1 展开, 0 全部, 1 1周).
void BM_GpKBGridReWrite(benchmark::State& state) {
  App();
  Document& d = School();
  GpKBGrid grid(d);
  grid.resize(1200, 800);
  grid.State().Gpxz = 0;
  grid.State().GpNo = FindGp(d, QStringLiteral("语文"));
  grid.State().DispZou = static_cast<int>(state.range(0));
  for (auto _ : state) {
    grid.ReWrite();
    QImage img = grid.Picture1()->Render();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GpKBGridReWrite)->ArgName("zou")->Arg(-1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg: content mode; the window folds all weeks (its mode -1).
void BM_ShowKBTeacherReWrite(benchmark::State& state) {
  App();
  Document& d = School();
  ShowKB w(d, nullptr);
  w.tea = 0;
  w.DispLR = static_cast<int>(state.range(0));
  w.ReWrite();
  QImage img(w.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    w.ReWrite();
    QPainter p(&img);
    w.render(&p);
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_ShowKBTeacherReWrite)->ArgName("lr")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
