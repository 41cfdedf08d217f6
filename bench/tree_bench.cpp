// The navigation tree on the XL synthetic school at 1x, 2x and 4x its grades
// (252, 504 and 1,008 classes, 229 to 916 teachers): the tree's rebuild alone,
// and the open of the stored document that ends in it (read into a fresh
// document, put in place, the main window's tree rebuilt). Both should grow in
// step with the records: the time per node stays flat from 1x to 4x.
// Counter: nodes (the tree's nodes after the rebuild). Offscreen.
#include <benchmark/benchmark.h>

#include <QTreeWidgetItemIterator>

#include "files/document_reader.h"
#include "files/document_writer.h"
#include "fixtures/synthetic_school.h"
#include "mainwin/KbMain.h"
#include "mainwin/NavTree.h"
#include "model/init_data.h"
#include "model/tree_rebuild.h"
#include "offscreen_app.h"

using namespace kb;

namespace {

void MakeXl(Document& d, int factor) {
  SchoolShape shape;
  shape.gradeFactor = factor;
  MakeSchool(d, SchoolSize::XL, shape);
}

int Nodes(QTreeWidget& t) {
  int n = 0;
  for (QTreeWidgetItemIterator it(&t); *it; ++it) ++n;
  return n;
}

void SetCounters(benchmark::State& state, int nodes) {
  state.counters["nodes"] = nodes;
  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Arg: the grade factor.
void BM_TreeRebuild(benchmark::State& state) {
  bench::App();
  Document d;
  MakeXl(d, static_cast<int>(state.range(0)));
  NavTree tree(d);
  for (auto _ : state) tree.Rebuild();
  SetCounters(state, Nodes(tree));
}
BENCHMARK(BM_TreeRebuild)->ArgName("x")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The open after the fetch, over the same school held in the main window.
// Arg: the grade factor.
void BM_OpenIntoMainWindow(benchmark::State& state) {
  bench::App();
  Document d;
  MakeXl(d, static_cast<int>(state.range(0)));
  QByteArray xml;
  DocumentWriter().write(d, &xml);
  KbMain w(d);
  DocumentReader reader;
  for (auto _ : state) {
    Document fresh;
    StartFrom(d, fresh);
    if (!reader.read(fresh, xml)) state.SkipWithError("the document was refused");
    PurgeOrphanClasses(fresh);
    ReplaceDocument(d, fresh);
    WriteTreeview1(d);
  }
  SetCounters(state, Nodes(*w.TreeView1()));
}
BENCHMARK(BM_OpenIntoMainWindow)->ArgName("x")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
