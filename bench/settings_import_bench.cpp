// Reading and importing the L school's exported settings workbook (72 classes,
// 105 teachers, 8 periods): within 100 ms. Importing a workbook of n task rows,
// each with its own teacher, class, subject and room: linear in n.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "fixtures/synthetic_school.h"
#include "printing/settings_workbook.h"
#include "sheet/worksheet.h"
#include "sheet/xlsx_writer.h"

using namespace kb;

namespace {

// Imports the workbook at path once per iteration; false (the run marked
// failed) when an import is refused.
bool ImportEach(benchmark::State& state, Document& d, const QString& path) {
  for (auto _ : state) {
    if (InPutSet(d, path) != ImportResult::Imported) {
      state.SkipWithError("import failed");
      return false;
    }
  }
  return true;
}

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
  if (!ImportEach(state, d, path)) return;
  state.counters["classes"] = static_cast<double>(d.Ban.size());
}
BENCHMARK(BM_ImportLSchool)->Unit(benchmark::kMillisecond);

// The L school's settings cut to two periods and the one regular lesson kind,
// with its task rows replaced by n distinct ones: row i has teacher Ti, class i
// of grade G(i mod 500), subject Ki and room Ri.
bool WriteDistinctRows(int n, const QString& path) {
  Document source;
  MakeSchool(source, SchoolSize::L);
  sheet::Workbook wb;
  MakeSettingsWorkbook(source, wb);
  sheet::Worksheet* set = wb.Sheet(kSheetSettings);
  sheet::Worksheet* per = wb.Sheet(kSheetPeriods);
  sheet::Worksheet* tasks = wb.Sheet(kSheetTasks);
  if (!set || !per || !tasks) return false;
  set->Cells(5, 2).SetValue(1.0);
  set->Cells(6, 2).SetValue(1.0);
  set->Cells(7, 2).SetValue(QStringLiteral("正课"));
  for (int r = 12; r <= 18; ++r)
    for (int c = 2; c <= 3; ++c) per->Cells(r, c).SetValue(sheet::CellValue());
  sheet::Worksheet& task = *tasks;
  const int kinds = source.KeXZ.size();
  for (int r = 3; r <= task.UsedRows(); ++r)
    for (int c = 1; c <= 5 + kinds; ++c) task.Cells(r, c).SetValue(sheet::CellValue());
  for (int i = 0; i < n; ++i) {
    const int r = 3 + i;
    const QString k = QString::number(i);
    task.Cells(r, 1).SetValue(QStringLiteral("T") + k);
    task.Cells(r, 2).SetValue(QStringLiteral("G%1级").arg(i % 500));
    task.Cells(r, 3).SetValue(k + QStringLiteral("班"));
    task.Cells(r, 4).SetValue(QStringLiteral("K") + k);
    task.Cells(r, 5).SetValue(QStringLiteral("R") + k);
    task.Cells(r, 6).SetValue(1.0);
  }
  return sheet::WriteXlsx(wb, path);
}

void BM_ImportDistinctRows(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
  if (!WriteDistinctRows(n, path)) {
    state.SkipWithError("writing the workbook failed");
    return;
  }
  Document d;
  if (!ImportEach(state, d, path)) return;
  state.counters["teachers"] = static_cast<double>(d.Tea.size());
  state.counters["classes"] = static_cast<double>(d.Ban.size());
}
// Every size imports: by 16000 such rows the document outgrows what the
// store keeps and the import refuses it.
BENCHMARK(BM_ImportDistinctRows)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
