// Feeds arbitrary .xlsx bytes to the settings import over the template school.
// Besides crashes and sanitizer reports it checks: an accepted workbook gives a
// document of the stored shape whose every text can be written; a refused one
// leaves the held document exactly as it was.
#include <cstdint>

#include "import_fuzz_support.h"
#include "printing/settings_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!kb::fuzz::IsPackage(data, size)) return 0;
  const QString path = kb::fuzz::AsFile(data, size, ".xlsx");
  kb::Document d;
  kb::InitData(d);
  kb::NewDemoKb(d);
  const QByteArray before = kb::fuzz::Saved(d);
  if (kb::InPutSet(d, path) == kb::ImportResult::Imported) {
    kb::fuzz::CheckAccepted(d);
  } else {
    kb::fuzz::Check(kb::fuzz::Saved(d) == before, "a refused workbook leaves the document as it was");
  }
  return 0;
}
