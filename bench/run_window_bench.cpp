// The whole-school run on the same synthetic school, once through the run window
// (offscreen, its log and caption painted as a user would see them) and once
// through a silent sink: the window's share of the time is the difference.
// Counter: captions logged (per iteration).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <string>

#include "engine/whole_school_run.h"
#include "fixtures/synthetic_school.h"
#include "mainwin/TarvoForm.h"
#include "platform/numeric_locale.h"
#include "platform/random_source.h"

namespace {

using kb::Document;
using kb::SchoolSize;

constexpr std::uint64_t kSeed = 20240601;

void Prepare(Document& d, SchoolSize size, kb::SeededRandom& random) {
  kb::MakeSchool(d, size);
  d.Random = &random;
}

void WholeSchoolInRunWindow(benchmark::State& state, SchoolSize size) {
  Document d;
  int logged = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kb::SeededRandom random(kSeed);
    Prepare(d, size, random);
    kb::TarvoForm form(d, [](Document& doc, kb::RunSink& sink) { return kb::doTarvo(doc, sink).Report; }, nullptr);
    form.show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form.doTarvo();
    // The frame that shows the final caption, log and report.
    QCoreApplication::processEvents();
    state.PauseTiming();
    logged = form.List1()->count();
    form.close();
    state.ResumeTiming();
  }
  state.counters["logged"] = logged;
}

void WholeSchoolHeadless(benchmark::State& state, SchoolSize size) {
  Document d;
  for (auto _ : state) {
    state.PauseTiming();
    kb::SeededRandom random(kSeed);
    Prepare(d, size, random);
    kb::SilentRunSink sink;
    state.ResumeTiming();
    benchmark::DoNotOptimize(kb::doTarvo(d, sink));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The run window needs a window system; the offscreen one paints without a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kb::KeepCNumbers();
  const std::pair<const char*, SchoolSize> schools[] = {{"L", SchoolSize::L}, {"XL", SchoolSize::XL}};
  for (const auto& [name, size] : schools) {
    benchmark::RegisterBenchmark((std::string("BM_WholeSchoolInRunWindow/") + name).c_str(), WholeSchoolInRunWindow,
                                 size)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string("BM_WholeSchoolHeadless/") + name).c_str(), WholeSchoolHeadless, size)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
