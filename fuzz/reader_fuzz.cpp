// Feeds arbitrary bytes to the document reader. Besides crashes and sanitizer
// reports it checks two properties of every accepted document: the tables fit
// the shape afterwards, and writing what was read is stable (write, read into a
// fresh document, write again: the same bytes).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "files/document_reader.h"
#include "files/document_writer.h"
#include "model/init_data.h"
#include "model/slots.h"
#include "model/tree_rebuild.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

void FreshDocument(kb::Document& d) {
  kb::InitData(d);
  d.DayKs = 1;
  d.WeekNum = 1;
  d.KeXZ = {QStringLiteral("正课")};
}

void CheckShape(const kb::Document& d) {
  const size_t slotCount = static_cast<size_t>(kb::MaxNjs(d) + 1);
  Check(d.YsKb.size() == slotCount && d.KbXZ.size() == slotCount, "school slot lists");
  for (const kb::BanRec& b : d.Ban) {
    Check(b.Kb.size() == slotCount, "class cells");
    Check(!b.Kms.empty(), "class subjects");
    for (const kb::BanKm& km : b.Kms) Check(km.XZ.size() == static_cast<size_t>(d.KeXZ.size()), "kinds");
  }
  for (const kb::TeaRec& t : d.Tea) Check(t.Kb.size() == slotCount && t.Dk.size() == slotCount, "teacher slotCount");
  for (const kb::HbRec& h : d.Hb) Check(h.Kb.size() == static_cast<size_t>(d.DayKs * 7), "merged cells");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  kb::Document d;
  FreshDocument(d);
  kb::DocumentReader reader;
  if (!reader.read(d, xml)) return 0;
  CheckShape(d);
  kb::WriteTreeview1(d);

  QByteArray first;
  Check(kb::DocumentWriter().write(d, &first), "an accepted document can be written");
  kb::Document again;
  FreshDocument(again);
  Check(reader.read(again, first), "a written document can be read");
  QByteArray second;
  kb::DocumentWriter().write(again, &second);
  Check(first == second, "writing what was read is stable");
  return 0;
}
