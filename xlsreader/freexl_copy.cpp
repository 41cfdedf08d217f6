#include "freexl_copy.h"

#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "biff_records.h"
#include "sheet/format_literals.h"
#include "gsf_ref.h"

namespace {

// Records whose values the walk takes (texts, formulas' results, logical
// values), and those that carry the rest of them.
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
    kFormula,  // freexl reads no formula; the walk takes their results
    kBoolErr,  // the walk takes logical values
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

// The BIFF8 two-byte characters of a format's code, `length` of them from `head`.
std::u16string WideCode(const std::vector<uint8_t>& d, size_t head, size_t length) {
  std::u16string units;
  for (size_t i = 0; i < length; ++i) units.push_back(static_cast<char16_t>(U16(d.data() + head + 2 * i)));
  return units;
}

// Which cell formats (the XF records, in order) show a number as a duration:
// those whose number format is built-in 46 or has an elapsed time in its code,
// as the core's NumberFormatKind tells them.
class Durations {
 public:
  // A FORMAT record: its index, then its code as StripFormat reads it.
  void Format(const std::vector<uint8_t>& d, bool biff8) {
    const size_t head = biff8 ? 5 : 3;
    if (d.size() < head) return;
    const bool wide = biff8 && (d[4] & 1);
    const size_t length = std::min<size_t>(biff8 ? U16(d.data() + 2) : d[2], (d.size() - head) / (wide ? 2 : 1));
    bool elapsed = false;
    if (wide) {
      const std::u16string units = WideCode(d, head, length);
      kb::sheet::FormatCodeWithoutLiterals(units.data(), units.size(), &elapsed);
    } else {
      kb::sheet::FormatCodeWithoutLiterals(reinterpret_cast<const char*>(d.data() + head), length, &elapsed);
    }
    if (elapsed) elapsed_.push_back(U16(d.data()));
  }
  // An XF record: its number format's index.
  void Xf(const std::vector<uint8_t>& d) { formats_.push_back(d.size() >= 4 ? U16(d.data() + 2) : 0); }
  bool Of(uint16_t xf) const {
    if (xf >= formats_.size()) return false;
    const uint16_t format = formats_[xf];
    return format == 46 || std::find(elapsed_.begin(), elapsed_.end(), format) != elapsed_.end();
  }

 private:
  std::vector<uint16_t> elapsed_;  // the indexes of formats with an elapsed time
  std::vector<uint16_t> formats_;  // by XF
};

// The number of a NUMBER or RK record (row, column, XF, value): an IEEE
// double, or an RK value (the high 30 bits of a double or a signed integer,
// divided by 100 when its lowest bit is set).
double RecordNumber(uint16_t id, const std::vector<uint8_t>& d) {
  double n = 0;
  if (id == kNumber) {
    const uint64_t bits = U32(d.data() + 6) | static_cast<uint64_t>(U32(d.data() + 10)) << 32;
    std::memcpy(&n, &bits, sizeof n);
    return n;
  }
  const uint32_t rk = U32(d.data() + 6);
  if (rk & 2) {
    n = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    const uint64_t bits = static_cast<uint64_t>(rk & ~3u) << 32;
    std::memcpy(&n, &bits, sizeof n);
  }
  return rk & 1 ? n / 100 : n;
}

// A worksheet's numbers as freexl is given them: every NUMBER and RK record
// (a MULRK split into RKs) moved to the next place of a table kPackedColumns
// wide, its true place kept, and a DIMENSION record of that table written
// right after the section's BOF once its EOF is reached. freexl sizes its
// table of cells by that record, so a sheet costs what it holds, whatever its
// cells' reach or its own record says (a record can understate the cells, and
// the file would be refused, or claim the format's whole range).
class Packing {
 public:
  // A worksheet's section begins: its BOF is the last record in *out.
  void Begin(std::vector<uint8_t>* out, bool biff8) {
    biff8_ = biff8;
    places_.clear();
    Put(out, kDimensions, std::vector<uint8_t>(biff8 ? 14 : 10, 0));
    at_ = out->size() - (biff8 ? 14 : 10);
  }
  bool Open() const { return at_ != 0; }
  // A number's record (id NUMBER or RK) at its true place, copied to the next
  // place of the table; false when the table is full.
  bool Take(std::vector<uint8_t>* out, uint16_t id, std::vector<uint8_t> d, uint16_t row, uint16_t col,
            const Durations& durations) {
    const size_t slot = places_.size();
    if (slot >= kMaxPacked) return false;
    places_.push_back({row, col, durations.Of(U16(d.data() + 4)), RecordNumber(id, d)});
    for (int i = 0; i < 2; ++i) {
      d[static_cast<size_t>(i)] = static_cast<uint8_t>(slot / kPackedColumns >> (8 * i));
      d[static_cast<size_t>(2 + i)] = static_cast<uint8_t>(slot % kPackedColumns >> (8 * i));
    }
    Put(out, id, d);
    return true;
  }
  // Its EOF: the record is written (first row and column 0, then past the
  // last) and the places are handed over.
  std::vector<CellPlace> End(std::vector<uint8_t>* out) {
    uint8_t* p = out->data() + at_;
    const auto put = [&p](size_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    };
    const size_t n = places_.size();
    put(0, biff8_ ? 4 : 2);
    put((n + kPackedColumns - 1) / kPackedColumns, biff8_ ? 4 : 2);
    put(0, 2);
    put(std::min(n, kPackedColumns), 2);
    at_ = 0;
    return std::move(places_);
  }

 private:
  // An Excel 95 record counts rows in 16 bits.
  static constexpr size_t kMaxPacked = 0xFFFF * kPackedColumns;
  size_t at_ = 0;  // where the record's data is in the copy; 0 when none is open
  std::vector<CellPlace> places_;
  bool biff8_ = false;
};

// Copies a number's record (NUMBER, RK or MULRK) of an open worksheet section
// to its packed place; false when the section holds too many.
bool PackNumber(Packing& packing, std::vector<uint8_t>* out, uint16_t id, const std::vector<uint8_t>& d,
                const Durations& durations) {
  // A record too short for its value is left out.
  if (id != kMulRk)
    return d.size() < (id == kNumber ? 14u : 10u) ||
           packing.Take(out, id, d, U16(d.data()), U16(d.data() + 2), durations);
  // row, first column, six bytes a cell (format, RK value), last column
  for (size_t at = 4, col = U16(d.data() + 2); at + 6 + 2 <= d.size(); at += 6, ++col) {
    std::vector<uint8_t> rk(d.begin(), d.begin() + 4);
    rk.insert(rk.end(), d.begin() + static_cast<std::ptrdiff_t>(at), d.begin() + static_cast<std::ptrdiff_t>(at + 6));
    // A column past the format's last (a damaged record) stays past it.
    if (!packing.Take(out, kRk, std::move(rk), U16(d.data()), static_cast<uint16_t>(std::min<size_t>(col, 0xFFFF)),
                      durations))
      return false;
  }
  return true;
}

// Whether freexl counts a format code's byte or character among the letters
// of a date or a time.
bool DateLetter(unsigned c) {
  const unsigned lower = c | 0x20;
  return lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 's';
}

// Whether a format's code, its literal texts left out, holds a letter of a
// date or a time; without one the program reads no date whatever freexl makes
// of the rest.
template <class Char>
bool HasDateLetters(const std::basic_string<Char>& code) {
  return std::any_of(code.begin(), code.end(),
                     [](Char c) { return DateLetter(static_cast<std::make_unsigned_t<Char>>(c)); });
}

// Whether freexl, reading a format's code in code page 1252, takes the byte
// for something: a letter of a date or a time, or a byte the code page leaves
// undefined, which fails the whole workbook.
bool TellsFreexl(unsigned b) {
  return DateLetter(b) || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// An Excel 95 format record with `code` as its code, laid out for freexl,
// which reads such a code one byte late: it takes the code's first byte for
// its length and reads that many bytes from there, on past the record's end
// into what earlier records left in its buffer. Past a code of up to three
// bytes lies a font's weight, a byte code page 1252 leaves undefined, and the
// workbook would be dropped; past a longer one, an earlier code's letters
// would make a number a date. So the code follows a byte that is its length
// too, and is padded with spaces to it: taken from either byte, the length
// covers the record's text exactly, and that byte is none freexl takes for
// anything.
void PutBiff5Code(std::vector<uint8_t>& d, std::string code) {
  // freexl reads no further than a code's first NUL.
  code.resize(std::min(code.find('\0'), code.size()));
  // A code as long as a record's text can be leaves out one byte that tells
  // freexl nothing its other bytes do not (of 255 bytes, one does not).
  if (code.size() > 254) {
    const auto lower = [](char c) { return static_cast<uint8_t>(c) | 0x20; };
    for (size_t i = 0; i < code.size(); ++i) {
      const auto again = [&](char c) { return lower(c) == lower(code[i]); };
      if (!DateLetter(static_cast<uint8_t>(code[i])) || std::count_if(code.begin(), code.end(), again) > 1) {
        code.erase(i, 1);
        break;
      }
    }
  }
  unsigned length = static_cast<unsigned>(code.size()) + 1;
  while (TellsFreexl(length)) ++length;  // 255 tells nothing
  d.resize(2);
  d.push_back(static_cast<uint8_t>(length));
  d.push_back(static_cast<uint8_t>(length));
  d.insert(d.end(), code.begin(), code.end());
  d.resize(3 + length, ' ');
}

// A number format's code without its literal texts and colours
// (format_literals.h), so that freexl tells dates and times from numbers as
// the .xlsx reader does. A code with no letter of a date or a time left
// (nothing left at all, as of a code of literal texts alone, which freexl
// refuses with the whole workbook) becomes "General". BIFF8 codes whose flags
// hold more than the characters' width, or cut short by their record, are
// left; an Excel 95 code is taken as far as its record goes, and every one is
// laid out for freexl (PutBiff5Code).
void StripFormat(std::vector<uint8_t>& d, bool biff8) {
  const size_t head = biff8 ? 5 : 3;
  if (!biff8 && d.size() < head) d.resize(head, 0);  // no code
  if (d.size() < head) return;
  const size_t length = biff8 ? U16(d.data() + 2) : std::min<size_t>(d[2], d.size() - head);
  const bool wide = biff8 && (d[4] & 1);
  if ((biff8 && (d[4] & ~1) != 0) || d.size() < head + length * (wide ? 2 : 1)) return;
  std::vector<uint8_t> code;
  bool date = false;
  if (wide) {
    const std::u16string units = WideCode(d, head, length);
    const std::u16string kept = kb::sheet::FormatCodeWithoutLiterals(units.data(), units.size());
    date = HasDateLetters(kept);
    for (const char16_t u : kept) {
      code.push_back(static_cast<uint8_t>(u));
      code.push_back(static_cast<uint8_t>(u >> 8));
    }
  } else {
    const std::string bytes =
        kb::sheet::FormatCodeWithoutLiterals(reinterpret_cast<const char*>(d.data() + head), length);
    date = HasDateLetters(bytes);
    code.assign(bytes.begin(), bytes.end());
  }
  if (!date) {
    static constexpr char kGeneral[] = "General";
    code.assign(kGeneral, kGeneral + sizeof kGeneral - 1);
    if (wide) d[4] = 0;  // one-byte characters
  }
  if (!biff8) {
    PutBiff5Code(d, std::string(code.begin(), code.end()));
    return;
  }
  const size_t kept = code.size() / (wide && date ? 2 : 1);
  d.resize(head);
  d[2] = static_cast<uint8_t>(kept);
  d[3] = static_cast<uint8_t>(kept >> 8);
  d.insert(d.end(), code.begin(), code.end());
}

}  // namespace

bool CopyForFreexl(GsfInput* stream, std::vector<uint8_t>* out, std::vector<std::vector<CellPlace>>* places) {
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
  bool inGlobals = true;  // before the globals' EOF
  bool skip = false;  // inside a section left out
  Packing packing;    // of the worksheet section being copied
  Durations durations;
  uint32_t section = 0;  // where its BOF is in *out
  std::map<uint32_t, std::vector<CellPlace>> packed;  // the sections' places, by where their BOFs are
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
    // A sheet's section before the globals' end: the globals are damaged (the
    // walk refuses them too), and its sections would pass for charts.
    if (id == kBof && !globals && inGlobals) return false;
    if (id == kBof && depth++ == 0 && !globals)
      skip = std::binary_search(others.begin(), others.end(), static_cast<uint32_t>(start));
    const bool nested = depth >= 2;  // a chart inside a worksheet: no cell of it
    const bool closes = id == kEof && depth > 0 && --depth == 0;
    if (closes) inGlobals = false;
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
      if (depth == 1 && d.size() >= 4 && U16(d.data() + 2) == kWorksheetSection) {
        section = static_cast<uint32_t>(out->size() - 4 - d.size());
        packing.Begin(out, biff8);
      }
      continue;
    }
    const bool number = id == kNumber || id == kRk || id == kMulRk;
    if (number && d.size() < 6) continue;
    if (number || id == kDimensions) {
      // Outside a worksheet's section freexl has no table for them.
      if (number && packing.Open() && !PackNumber(packing, out, id, d, durations)) return false;
      continue;
    }
    if (closes && packing.Open()) packed[section] = packing.End(out);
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
    if (id == kXf) durations.Xf(d);
    if (id == kFormat) {
      durations.Format(d, biff8);
      PlainFormat(d, biff8);
      StripFormat(d, biff8);
    }
    Put(out, id, d);
  }
  if (packing.Open()) packed[section] = packing.End(out);  // a stream cut short in a section
  places->clear();
  for (const size_t b : bound) {
    const uint32_t was = U32(out->data() + b);
    const auto it = std::lower_bound(bofs.begin(), bofs.end(), std::pair(was, uint32_t{0}));
    if (it == bofs.end() || it->first != was) return false;
    for (int i = 0; i < 4; ++i) (*out)[b + static_cast<size_t>(i)] = static_cast<uint8_t>(it->second >> (8 * i));
    const auto sheet = packed.find(it->second);
    places->push_back(sheet != packed.end() ? std::move(sheet->second) : std::vector<CellPlace>());
  }
  // A stream under 4096 bytes would go in the compound file's small blocks,
  // where spreadsheet programs never put a workbook.
  if (out->size() < 4096) out->resize(4096, 0);
  return true;
}

namespace {

// Whether the file `fd` reached the file-size limit: writes past it fail, so
// a file cut short there is as long as the limit.
bool AtSizeLimit(int fd) {
  rlimit limit{};
  struct stat st{};
  return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && ::fstat(fd, &st) == 0 &&
         static_cast<rlim_t>(st.st_size) >= limit.rlim_cur;
}

}  // namespace

std::string WriteCompoundFile(const std::vector<uint8_t>& stream, const char* name, bool* pastSizeLimit) {
  if (pastSizeLimit) *pastSizeLimit = false;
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
  if (!ok || std::fflush(file) != 0) {
    if (pastSizeLimit) *pastSizeLimit = AtSizeLimit(fd);
    return {};
  }
  return "/proc/self/fd/" + std::to_string(fd);
}
