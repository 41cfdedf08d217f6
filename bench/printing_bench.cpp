// Printouts of the L school (72 classes, 105 teachers) built in the workbook
// model, and one page of the whole-school table painted, as the preview does.
// Each should stay within 16 ms. The page cut (row heights, grid, pages) of
// the whole-school table and of every class's timetable, and the school
// overview, on the XL school (252 classes) taken 1, 2 and 4 times over, to show
// they grow with the school, not faster. Runs offscreen, with no display.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "model/cell_primitives.h"
#include "model/lesson_counts.h"
#include "engine/placement_check.h"
#include "fixtures/synthetic_school.h"
#include "model/slots.h"
#include "printing/print_class.h"
#include "printing/window/sheet_painter.h"
#include "sheet/page_layout.h"

#include "offscreen_app.h"

using namespace kb;

namespace {

// First fit by weekly cell, so every table has texts to write.
void Fill(Document& d, SchoolSize size, int gradeFactor = 1) {
  SchoolShape shape;
  shape.gradeFactor = gradeFactor;
  MakeSchool(d, size, shape);
  for (int b = 0; b < static_cast<int>(d.Ban.size()); ++b) {
    for (int km = 0; km < static_cast<int>(d.Ban[static_cast<size_t>(b)].Kms.size()); ++km) {
      for (int njs = 0; njs <= MaxNjs(d) && GetKmLeft(d, b, km, 0, -1) >= d.WeekNum; njs += d.WeekNum) {
        if (!d.Ban[static_cast<size_t>(b)].Kb[static_cast<size_t>(njs)].Km.isEmpty()) continue;
        if (CheckKeAllZou(d, b, njs, km, -99, -1, -1) == 0) SetKeAllZou(d, b, njs, km, false, true);
      }
    }
  }
  d.SchoolName = QStringLiteral("示例中学");
  d.PrintOptStr = QStringLiteral("100100100100");
}

Document& SchoolL() {
  static Document d;
  static bool made = [] {
    Fill(d, SchoolSize::L);
    return true;
  }();
  (void)made;
  return d;
}

sheet::Workbook Build(const std::vector<PrintKbRec>& requests, Document& d = SchoolL()) {
  PrintKBClass job(d);
  for (const PrintKbRec& r : requests) job.Add(r.xz, r.BJ, r.kblr);
  SilentProgress silent;
  return job.MakePrintout(silent);
}

void BM_WholeSchoolPrintout(benchmark::State& state) {
  SchoolL();
  for (auto _ : state) benchmark::DoNotOptimize(Build({{kPrintLj, kWholeSchool, 0}}));
}
BENCHMARK(BM_WholeSchoolPrintout)->Unit(benchmark::kMillisecond);

void BM_AllTeachersPrintout(benchmark::State& state) {
  std::vector<PrintKbRec> all;
  for (size_t t = 0; t < SchoolL().Tea.size(); ++t) all.push_back({kPrintTea, static_cast<qint16>(t), 0});
  for (auto _ : state) benchmark::DoNotOptimize(Build(all));
}
BENCHMARK(BM_AllTeachersPrintout)->Unit(benchmark::kMillisecond);

void BM_WholeSchoolPreviewPage(benchmark::State& state) {
  bench::App();
  const sheet::Workbook wb = Build({{kPrintLj, kWholeSchool, 0}});
  const SheetPainter painter(*wb.ActiveSheet());
  const sheet::PaperGeometry paper;
  QImage img(static_cast<int>(paper.width), static_cast<int>(paper.height), QImage::Format_RGB32);
  for (auto _ : state) {
    img.fill(Qt::white);
    QPainter p(&img);
    painter.PaintPage(p, 0);
  }
}
BENCHMARK(BM_WholeSchoolPreviewPage)->Unit(benchmark::kMillisecond);

// The page cut of a printout of the XL school taken state.range(0) times over.
void PageCut(benchmark::State& state, bool allClasses) {
  Document d;
  Fill(d, SchoolSize::XL, static_cast<int>(state.range(0)));
  std::vector<PrintKbRec> requests;
  if (allClasses) {
    for (size_t b = 0; b < d.Ban.size(); ++b) requests.push_back({kPrintBan, static_cast<qint16>(b), 0});
  } else {
    requests.push_back({kPrintLj, kWholeSchool, 0});
  }
  const sheet::Workbook wb = Build(requests, d);
  const sheet::Worksheet& ws = *wb.ActiveSheet();
  for (auto _ : state) benchmark::DoNotOptimize(sheet::Pages(ws, sheet::GridOf(ws)));
  state.counters["classes"] = static_cast<double>(d.Ban.size());
  state.counters["merges"] = static_cast<double>(ws.Merges().size());
  state.counters["cells"] = static_cast<double>(ws.CellCount());
}

void BM_WholeSchoolPageCut(benchmark::State& state) { PageCut(state, false); }
BENCHMARK(BM_WholeSchoolPageCut)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// Every class's timetable on one sheet: merged areas grow with the classes.
void BM_AllClassesPageCut(benchmark::State& state) { PageCut(state, true); }
BENCHMARK(BM_AllClassesPageCut)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The school overview: every grade's subjects with their teachers, classes
// and week-0 lessons.
void BM_OverviewOfTheXLSchool(benchmark::State& state) {
  Document d;
  Fill(d, SchoolSize::XL, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PrintKBClass job(d);
    SilentProgress silent;
    benchmark::DoNotOptimize(job.MakeOverview(silent));
  }
  state.counters["classes"] = static_cast<double>(d.Ban.size());
  state.counters["teachers"] = static_cast<double>(d.Tea.size());
}
BENCHMARK(BM_OverviewOfTheXLSchool)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
