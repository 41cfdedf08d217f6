#include "freexl_copy.h"

#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "biff_records.h"
#include "gsf_ref.h"

namespace {

// Records whose texts the walk takes, and those that carry the rest of them.
constexpr uint16_t kDropped[] = {
    kSst,
    kExtSst,  // offsets into the SST
    kContinue,
    kLabel,
    kLabelSst,
    kRString,
    kString,  // a formula's text result
    kBlank,   // cells with a format and no value, which freexl gives as none
    kMulBlank,
};

void Put(std::vector<uint8_t>* out, uint16_t id, const std::vector<uint8_t>& data) {
  out->push_back(static_cast<uint8_t>(id));
  out->push_back(static_cast<uint8_t>(id >> 8));
  out->push_back(static_cast<uint8_t>(data.size()));
  out->push_back(static_cast<uint8_t>(data.size() >> 8));
  out->insert(out->end(), data.begin(), data.end());
}

// A number format with no text freexl could fail to convert, its date and
// time letters kept: in BIFF5 a length byte and bytes in the code page, in
// BIFF8 a length, a flags byte and characters (a lone surrogate made a space).
void PlainFormat(std::vector<uint8_t>& d, bool biff8) {
  if (!biff8) {
    for (size_t i = 3; i < d.size(); ++i)
      if (d[i] >= 0x80) d[i] = ' ';
    return;
  }
  if (d.size() < 5 || !(d[4] & 1)) return;
  for (size_t i = 5; i + 1 < d.size(); i += 2) {
    if (U16(d.data() + i) >= 0xD800 && U16(d.data() + i) <= 0xDFFF) {
      d[i] = ' ';
      d[i + 1] = 0;
    }
  }
}

// Where the sections of the sheets other than worksheets begin (charts, macro
// sheets, modules), sorted, from the globals' BOUNDSHEET records. freexl
// counts a chart's cached series among the worksheets' or stops at it, so
// these sections and their records are left out of its copy; the walk pairs
// the worksheets with freexl's in order.
std::vector<uint32_t> OtherSections(const std::vector<uint8_t>& in) {
  std::vector<uint32_t> others;
  for (size_t at = 0; at + 4 <= in.size();) {
    const uint16_t id = U16(in.data() + at);
    const size_t n = U16(in.data() + at + 2);
    if (at + 4 + n > in.size() || id == kEof) break;
    if (id == kBoundSheet && n >= 6 && in[at + 4 + 5] != 0) others.push_back(U32(in.data() + at + 4));
    at += 4 + n;
  }
  std::sort(others.begin(), others.end());
  return others;
}

// The rows and columns a worksheet's cells reach in the copy, written as its
// DIMENSION record right after its BOF once its EOF is reached. freexl sizes
// its table of cells by that record and refuses a cell outside it: the
// record a file carries can say less than its cells reach (the file would be
// refused) or claim the format's whole range (hundreds of MB for nothing).
class Extent {
 public:
  // A worksheet's section begins: its BOF is the last record in *out.
  void Begin(std::vector<uint8_t>* out, bool biff8) {
    rows_ = cols_ = 0;
    biff8_ = biff8;
    Put(out, kDimensions, std::vector<uint8_t>(biff8 ? 14 : 10, 0));
    at_ = out->size() - (biff8 ? 14 : 10);
  }
  bool Open() const { return at_ != 0; }
  // A record of the section as it is copied.
  void Take(uint16_t id, const std::vector<uint8_t>& d) {
    const bool cell = id == kNumber || id == kRk || id == kFormula || id == kBoolErr || id == kMulRk;
    if (!cell || d.size() < 6) return;
    rows_ = std::max<uint32_t>(rows_, U16(d.data()) + 1u);
    // A MULRK record names its last column in its last two bytes.
    cols_ = std::max<uint32_t>(cols_, U16(d.data() + (id == kMulRk ? d.size() - 2 : 2)) + 1u);
  }
  // Its EOF: the record is written (first row and column 0, then past the last).
  void End(std::vector<uint8_t>* out) {
    if (!Open()) return;
    uint8_t* p = out->data() + at_;
    const auto put = [&p](uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    };
    // An Excel 95 record counts rows in 16 bits: a cell in its last row
    // cannot be told, and freexl refuses the file.
    const int rowBytes = biff8_ ? 4 : 2;
    put(0, rowBytes);
    put(biff8_ ? rows_ : std::min<uint32_t>(rows_, 0xFFFF), rowBytes);
    put(0, 2);
    put(cols_, 2);
    at_ = 0;
  }

 private:
  size_t at_ = 0;  // where the record's data is in the copy; 0 when none is open
  uint32_t rows_ = 0, cols_ = 0;
  bool biff8_ = false;
};

}  // namespace

bool CopyForFreexl(GsfInput* stream, std::vector<uint8_t>* out) {
  const gsf_off_t size = gsf_input_size(stream);
  if (size < 0 || gsf_input_seek(stream, 0, G_SEEK_SET)) return false;
  std::vector<uint8_t> in(static_cast<size_t>(size));
  if (!in.empty() && !gsf_input_read(stream, in.size(), in.data())) return false;
  const std::vector<uint32_t> others = OtherSections(in);

  out->clear();
  out->reserve(in.size());
  std::vector<std::pair<uint32_t, uint32_t>> bofs;  // where each BOF was, and is
  std::vector<size_t> bound;                         // the BOUNDSHEET records' offsets in *out
  bool biff8 = false;
  int depth = 0;      // BOFs open: the globals' or a sheet's, and a chart's inside a worksheet
  bool skip = false;  // inside a section left out
  Extent extent;      // of the worksheet section being copied
  size_t at = 0;
  std::vector<uint8_t> d;
  while (at + 4 <= in.size()) {
    const uint16_t id = U16(in.data() + at);
    const size_t n = U16(in.data() + at + 2);
    if (at + 4 + n > in.size()) break;  // cut short: the walk has read every sheet's section whole
    d.assign(in.begin() + static_cast<std::ptrdiff_t>(at + 4), in.begin() + static_cast<std::ptrdiff_t>(at + 4 + n));
    const size_t start = at;
    const bool globals = at == 0;
    at += 4 + n;
    if (id == kBof && depth++ == 0 && !globals)
      skip = std::binary_search(others.begin(), others.end(), static_cast<uint32_t>(start));
    const bool nested = depth >= 2;  // a chart inside a worksheet: no cell of it
    const bool closes = id == kEof && depth > 0 && --depth == 0;
    if (skip) {
      skip = !closes;
      continue;
    }
    if (nested) continue;
    if (std::find(std::begin(kDropped), std::end(kDropped), id) != std::end(kDropped)) continue;
    if (id == kCodePage && !biff8) continue;  // made 1252 after the globals' BOF
    if (id == kBof) {
      if (globals) biff8 = d.size() >= 2 && U16(d.data()) == kBiff8;
      bofs.emplace_back(static_cast<uint32_t>(start), static_cast<uint32_t>(out->size()));
      Put(out, id, d);
      if (globals && !biff8) Put(out, kCodePage, {0xE4, 0x04});
      if (depth == 1 && d.size() >= 4 && U16(d.data() + 2) == kWorksheetSection) extent.Begin(out, biff8);
      continue;
    }
    if (extent.Open()) {
      if (id == kDimensions) continue;  // written from the cells found
      extent.Take(id, d);
    }
    if (closes) extent.End(out);
    if (id == kBoundSheet && d.size() >= 6) {
      if (d[5] != 0) continue;  // its section is left out
      // offset, visibility, kind, then the name: a length, in BIFF8 a flags
      // byte (0, one-byte characters), and the characters
      const size_t length = d.size() > 6 ? d[6] : 0;
      d.resize(6);
      d.push_back(static_cast<uint8_t>(length));
      if (biff8) d.push_back(0);
      d.insert(d.end(), length, 'x');
      bound.push_back(out->size() + 4);
    }
    if (id == kFormat) PlainFormat(d, biff8);
    Put(out, id, d);
  }
  for (const size_t b : bound) {
    const uint32_t was = U32(out->data() + b);
    const auto it = std::lower_bound(bofs.begin(), bofs.end(), std::pair(was, uint32_t{0}));
    if (it == bofs.end() || it->first != was) return false;
    for (int i = 0; i < 4; ++i) (*out)[b + static_cast<size_t>(i)] = static_cast<uint8_t>(it->second >> (8 * i));
  }
  // A stream under 4096 bytes would go in the compound file's small blocks,
  // where spreadsheet programs never put a workbook.
  if (out->size() < 4096) out->resize(4096, 0);
  return true;
}

std::string WriteCompoundFile(const std::vector<uint8_t>& stream, const char* name) {
  const int fd = memfd_create("velmo-xls-copy", MFD_CLOEXEC);
  if (fd < 0) return {};
  FILE* file = fdopen(fd, "w+b");
  if (!file) return {};
  bool ok = false;
  {
    Ref<GsfOutput> sink(gsf_output_stdio_new_FILE("copy", file, TRUE));
    if (!sink) return {};
    Ref<GsfOutfile> ole(gsf_outfile_msole_new(sink.get()));
    if (!ole) return {};
    Ref<GsfOutput> child(gsf_outfile_new_child(ole.get(), name, FALSE));
    ok = child && gsf_output_write(child.get(), stream.size(), stream.data()) && gsf_output_close(child.get());
    ok = gsf_output_close(GSF_OUTPUT(ole.get())) && ok;
    if (!gsf_output_is_closed(sink.get())) ok = gsf_output_close(sink.get()) && ok;
  }
  // The descriptor stays open (the FILE is never closed): the path below names it.
  if (!ok || std::fflush(file) != 0) return {};
  return "/proc/self/fd/" + std::to_string(fd);
}
