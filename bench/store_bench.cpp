// Saving the document of a large school (the L school of the engine
// benchmarks) to the project's store on loopback, beside a plain POST of the
// same body: the save asks the store to confirm before the body goes out, and
// should cost about what the plain POST costs.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>

#include "files/document_writer.h"
#include "files/store_client.h"
#include "fixtures/synthetic_school.h"
#include "store_process.h"

namespace {

// The document and a store, started once for both benchmarks.
struct Setup {
  QByteArray xml;
  kb::test::StoreProcess store;
  bool up = false;
  Setup() {
    kb::Document d;
    kb::MakeSchool(d, kb::SchoolSize::L);
    kb::DocumentWriter().write(d, &xml);
    up = store.Start();
  }
};

Setup& Shared() {
  static Setup s;
  return s;
}

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

void BM_SaveToStore(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.up) return state.SkipWithError("the store did not start");
  kb::StoreClient client(s.store.base());
  for (auto _ : state) {
    if (!client.post(1, s.xml)) return state.SkipWithError(client.errorString().toStdString().c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * s.xml.size());
}
BENCHMARK(BM_SaveToStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same body and address, posted at once without waiting for the store.
void BM_PlainPostToStore(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.up) return state.SkipWithError("the store did not start");
  const QByteArray url = (s.store.base() + QStringLiteral("/trdata/3/save.asp?id=1")).toUtf8();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  for (auto _ : state) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), curl_easy_cleanup);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8"), "Expect:"),
        curl_slist_free_all);
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, s.xml.constData());
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.xml.size()));
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, Discard);
    long status = 0;
    if (curl_easy_perform(c.get()) != CURLE_OK ||
        curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
      return state.SkipWithError("the plain POST failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * s.xml.size());
}
BENCHMARK(BM_PlainPostToStore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
