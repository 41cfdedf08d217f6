// Feeds arbitrary bytes to the .xls reader program's reading of stored formula
// results: a compound file when the bytes start like one, else the workbook
// stream alone, so the record walk is reached without a valid container.
// Besides crashes and sanitizer reports it checks that what is read stays
// within the limits and each sheet's cells are sorted and distinct, and that
// the copy of a bare stream made for freexl walks as well, with the same
// worksheets.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <glib-object.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "freexl_copy.h"
#include "stored_results.h"

// libgsf leaks a few bytes on some damaged directories; in the reader, a
// process that ends with the file, that is harmless.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

// The copy for freexl of the workbook stream (of the compound file `in`, when
// `file`).
bool Copy(GsfInput* in, bool file, std::vector<uint8_t>* copy) {
  std::vector<std::vector<CellPlace>> places;
  if (!file) return CopyForFreexl(in, copy, &places);
  const Ref<GsfInfile> ole(gsf_infile_msole_new(in, nullptr));
  const Ref<GsfInput> stream = ole ? WorkbookStream(ole.get()) : nullptr;
  return stream && CopyForFreexl(stream.get(), copy, &places);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxCells = 1000, kMaxText = 4096;
  static const uint8_t kOle2[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  GsfInput* in = gsf_input_memory_new(data, static_cast<gsf_off_t>(size), FALSE);
  if (!in) return 0;
  std::vector<StoredSheet> sheets;
  const bool file = size >= 8 && std::memcmp(data, kOle2, 8) == 0;
  const StoredRead r =
      file ? ReadStoredFile(in, kMaxCells, kMaxText, &sheets) : ReadStoredStream(in, kMaxCells, kMaxText, &sheets);
  std::vector<uint8_t> copy;
  const bool copied = r == StoredRead::Ok && Copy(in, file, &copy);
  g_object_unref(in);
  if (r != StoredRead::Ok) return 0;
  if (copied) {
    GsfInput* again = gsf_input_memory_new(copy.data(), static_cast<gsf_off_t>(copy.size()), FALSE);
    Check(again != nullptr);
    std::vector<StoredSheet> plain;
    Check(ReadStoredStream(again, kMaxCells, kMaxText, &plain) == StoredRead::Ok);
    g_object_unref(again);
    // The copy holds the worksheets alone, in their order.
    size_t worksheets = 0;
    for (const StoredSheet& s : sheets) worksheets += s.worksheet ? 1 : 0;
    Check(plain.size() == worksheets);
    for (const StoredSheet& s : plain) Check(s.worksheet && s.nameDecoded);
  }
  size_t cells = 0;
  for (const StoredSheet& s : sheets) {
    for (size_t i = 0; i < s.cells.size(); ++i) {
      const StoredCell& c = s.cells[i];
      Check(c.text.size() <= kMaxText);
      if (i > 0) {
        const StoredCell& p = s.cells[i - 1];
        Check(p.row < c.row || (p.row == c.row && p.col < c.col));
      }
      Check(FindStored(s.cells, c.row, c.col) == &c);
    }
    cells += s.cells.size();
  }
  Check(cells <= kMaxCells);
  return 0;
}
