// Reading and importing the L school's exported settings workbook (72 classes,
// 105 teachers, 8 periods): within 100 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "fixtures/synthetic_school.h"
#include "printing/settings_workbook.h"

using namespace kb;

namespace {

void BM_ImportLSchool(benchmark::State& state) {
  Document source;
  MakeSchool(source, SchoolSize::L);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("l.xlsx"));
  if (!OutKbSet(source, path)) {
    state.SkipWithError("export failed");
    return;
  }
  Document d;
  for (auto _ : state) {
    if (InPutSet(d, path) != ImportResult::Imported) {
      state.SkipWithError("import failed");
      return;
    }
  }
  state.counters["classes"] = static_cast<double>(d.Ban.size());
}
BENCHMARK(BM_ImportLSchool)->Unit(benchmark::kMillisecond);

}  // namespace
