// Writing, sizing and reading the document of a large school (the L school of
// the engine benchmarks: 72 classes, 105 teachers, 112 slots), and opening a
// document padded with elements it does not know.
#include <benchmark/benchmark.h>

#include "files/document_reader.h"
#include "files/document_writer.h"
#include "files/saved_size.h"
#include "fixtures/synthetic_school.h"
#include "model/init_data.h"

namespace {

void BM_WriteDocument(benchmark::State& state) {
  kb::Document d;
  kb::MakeSchool(d, kb::SchoolSize::L);
  kb::DocumentWriter writer;
  QByteArray xml;
  for (auto _ : state) {
    writer.write(d, &xml);
    benchmark::DoNotOptimize(xml.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * xml.size());
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

// Counting the saved form's size, as every save and open does before it
// writes or takes a document.
void BM_SavedBytes(benchmark::State& state) {
  kb::Document d;
  kb::MakeSchool(d, kb::SchoolSize::L);
  qint64 size = 0;
  for (auto _ : state) {
    size = kb::SavedBytes(d);
    benchmark::DoNotOptimize(size);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_SavedBytes)->Unit(benchmark::kMillisecond);

// Opening over a held document of the same school, as an open after a save does.
void BM_ReadDocument(benchmark::State& state) {
  kb::Document d;
  kb::MakeSchool(d, kb::SchoolSize::L);
  QByteArray xml;
  kb::DocumentWriter().write(d, &xml);
  kb::DocumentReader reader;
  for (auto _ : state) {
    if (!reader.read(d, xml)) state.SkipWithError("the document was refused");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * xml.size());
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

// Opening into the empty document, as the first open after start-up does.
void BM_ReadIntoEmptyDocument(benchmark::State& state) {
  kb::Document src;
  kb::MakeSchool(src, kb::SchoolSize::L);
  QByteArray xml;
  kb::DocumentWriter().write(src, &xml);
  kb::DocumentReader reader;
  for (auto _ : state) {
    state.PauseTiming();
    kb::Document d;
    kb::InitData(d);
    state.ResumeTiming();
    if (!reader.read(d, xml)) state.SkipWithError("the document was refused");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * xml.size());
}
BENCHMARK(BM_ReadIntoEmptyDocument)->Unit(benchmark::kMillisecond);

// Opening a document that holds its version, then empty elements of a name it
// does not know under the root: every setting the document lacks is looked up
// past them, so the open is over a held school. Arg: the elements, in millions.
void BM_ReadPaddedDocument(benchmark::State& state) {
  const QByteArray xml = "<课表信息><系统><版本>V3.0</版本></系统>" +
                         QByteArray("<a/>").repeated(state.range(0) * 1000000) + "</课表信息>";
  kb::Document d;
  kb::MakeSchool(d, kb::SchoolSize::M);
  kb::DocumentReader reader;
  for (auto _ : state) {
    if (!reader.read(d, xml)) state.SkipWithError("the document was refused");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * xml.size());
}
BENCHMARK(BM_ReadPaddedDocument)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
