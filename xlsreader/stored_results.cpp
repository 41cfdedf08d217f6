#include "stored_results.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "biff_records.h"

namespace {

// The records of the workbook stream, one at a time; one can be put back. The
// bytes read in all are capped, so sheets pointing into one another cannot
// make the walk run on past what the stream holds.
class Records {
 public:
  Records(GsfInput* in, gsf_off_t budget) : in_(in), budget_(budget) {}
  bool Seek(uint32_t at) {
    again_ = false;
    return !gsf_input_seek(in_, at, G_SEEK_SET);
  }
  // False at the end of the stream, on a record cut short, or past the budget.
  bool Next() {
    if (again_) {
      again_ = false;
      return true;
    }
    // A record cut short, or past the budget, is none (an EOF among them).
    id = 0;
    guint8 head[4];
    if (!gsf_input_read(in_, 4, head)) return false;
    const size_t n = U16(head + 2);
    budget_ -= static_cast<gsf_off_t>(4 + n);
    if (budget_ < 0) {
      spent = true;
      return false;
    }
    data.resize(n);
    if (n > 0 && !gsf_input_read(in_, n, data.data())) {
      // The stream ends inside this record: no record follows it (its bytes
      // are not records).
      gsf_input_seek(in_, 0, G_SEEK_END);
      return false;
    }
    id = U16(head);
    return true;
  }
  void PutBack() { again_ = true; }

  uint16_t id = 0;
  std::vector<uint8_t> data;
  bool spent = false;

 private:
  GsfInput* in_;
  gsf_off_t budget_;
  bool again_ = false;
};

void PutUtf8(uint32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | c >> 6));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | c >> 12));
    out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | c >> 18));
    out->push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// UTF-16 code units to UTF-8; false on a lone surrogate.
bool Utf16ToUtf8(const std::vector<uint16_t>& units, std::string* out) {
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return false;
    }
    PutUtf8(c, out);
  }
  return true;
}

// The 8-bit texts of a BIFF5 workbook, in the code page its CODEPAGE record
// names (0 when it names none).
class CodePage {
 public:
  explicit CodePage(uint16_t page) : page_(page) {}
  ~CodePage() {
    if (cd_ != kClosed) iconv_close(cd_);
  }
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  // The bytes as UTF-8. False for a code page not known here, or bytes it
  // does not define; a plain ASCII text needs none, unless the code page is
  // one in which a byte below 0x80 is not that character (UTF-16, UTF-32 and
  // UTF-7, which an 8-bit text cannot be in).
  bool Decode(const uint8_t* p, size_t n, std::string* out) {
    if (!Unicode() && std::all_of(p, p + n, [](uint8_t b) { return b < 0x80; })) {
      out->assign(reinterpret_cast<const char*>(p), n);
      return true;
    }
    if (cd_ == kClosed && !tried_) {
      tried_ = true;
      if (const char* name = Name()) cd_ = iconv_open("UTF-8", name);
    }
    if (cd_ == kClosed) return false;
    // No byte of these code pages gives more than two characters, each at
    // most four bytes of UTF-8.
    std::string buf(8 * n + 8, '\0');
    char* from = const_cast<char*>(reinterpret_cast<const char*>(p));
    size_t fromLeft = n;
    char* to = buf.data();
    size_t toLeft = buf.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &from, &fromLeft, &to, &toLeft) == static_cast<size_t>(-1) ||
        iconv(cd_, nullptr, nullptr, &to, &toLeft) == static_cast<size_t>(-1))
      return false;
    out->assign(buf.data(), static_cast<size_t>(to - buf.data()));
    return true;
  }

 private:
  static inline const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

  bool Unicode() const { return page_ == 1200 || page_ == 1201 || page_ == 12000 || page_ == 12001 || page_ == 65000; }

  // The iconv name of the code page, or null.
  const char* Name() {
    static constexpr uint16_t kNumbered[] = {437, 720, 737, 775, 850,  852,  855,  857,  858,  860,  861,  862,
                                             863, 864, 865, 866, 869,  874,  932,  936,  949,  950,  1250, 1251,
                                             1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361};
    if (page_ == 367) return "ASCII";
    if (page_ == 10000 || page_ == 32768) return "MACINTOSH";
    if (page_ == 65001) return "UTF-8";
    if (page_ == 32769) return "CP1252";
    if (std::find(std::begin(kNumbered), std::end(kNumbered), page_) == std::end(kNumbered)) return nullptr;
    std::snprintf(name_, sizeof name_, "CP%u", static_cast<unsigned>(page_));
    return name_;
  }

  uint16_t page_;
  iconv_t cd_ = kClosed;
  bool tried_ = false;
  char name_[8] = {};
};

// The bytes of the record now in `in` from `at` on, and of the CONTINUE
// records after it, which carry on what it could not hold. An empty CONTINUE
// record carries nothing and is passed over.
class Pieces {
 public:
  Pieces(Records& in, size_t at) : in_(in), at_(at) {}
  size_t Left() const { return at_ < in_.data.size() ? in_.data.size() - at_ : 0; }
  // Moves to the next CONTINUE record that holds anything; false when the
  // next record is not one (it is put back) or the stream ends.
  bool NextRecord() {
    while (in_.Next()) {
      if (in_.id != kContinue) {
        in_.PutBack();
        return false;
      }
      at_ = 0;
      if (!in_.data.empty()) return true;
    }
    return false;
  }
  // n bytes as they come, across records (a string's header, its rich-text
  // runs and extended data go on with no flags byte); false when cut short.
  bool Bytes(size_t n, uint8_t* out) {
    while (n > 0) {
      if (Left() == 0 && !NextRecord()) return false;
      const size_t take = std::min(n, Left());
      if (out) {
        std::memcpy(out, in_.data.data() + at_, take);
        out += take;
      }
      at_ += take;
      n -= take;
    }
    return true;
  }
  const uint8_t* Here() const { return in_.data.data() + at_; }
  void Skip(size_t n) { at_ += n; }

 private:
  Records& in_;
  size_t at_;
};

// How the characters of a string were read.
enum class Chars { Read, Split, Cut };

// `count` characters of a BIFF8 string, the first piece's width given by its
// flags (`wide`, two-byte characters); each further record the characters go
// on in starts with its own flags byte. Split when a record ends inside a
// two-byte character: no writer splits one, and which byte goes with which is
// anyone's guess, as is where the string ends.
Chars ReadChars(Pieces& p, size_t count, bool wide, std::vector<uint16_t>* units) {
  units->clear();
  units->reserve(std::min(count, p.Left()));
  for (;;) {
    while (units->size() < count && p.Left() >= (wide ? 2u : 1u)) {
      units->push_back(wide ? U16(p.Here()) : *p.Here());
      p.Skip(wide ? 2 : 1);
    }
    if (units->size() == count) return Chars::Read;
    if (p.Left() > 0) return Chars::Split;  // half a character left
    if (!p.NextRecord()) return Chars::Cut;
    wide = *p.Here() & 1;
    p.Skip(1);
  }
}

// The text of the STRING record now in `in`, with the CONTINUE records that
// carry the rest of it: Text, or NoResult when it is cut short. BIFF5 keeps
// it in the workbook's code page (`page`; null for BIFF8). UndecodableResult
// when the characters cannot be told: a code page that cannot be read, a lone
// surrogate, or a record ending inside a two-byte character.
StoredCell::Kind StringResult(Records& in, CodePage* page, std::string* out) {
  using Kind = StoredCell::Kind;
  if (in.data.size() < 2) return Kind::NoResult;
  const size_t count = U16(in.data.data());
  if (page) {
    if (in.data.size() < 2 + count) return Kind::NoResult;
    return page->Decode(in.data.data() + 2, count, out) ? Kind::Text : Kind::UndecodableResult;
  }
  if (in.data.size() < 3) return Kind::NoResult;
  Pieces p(in, 3);
  std::vector<uint16_t> units;
  switch (ReadChars(p, count, in.data[2] & 1, &units)) {
    case Chars::Read:
      break;
    case Chars::Split:
      return Kind::UndecodableResult;
    case Chars::Cut:
      return Kind::NoResult;
  }
  if (Utf16ToUtf8(units, out)) return Kind::Text;
  out->clear();
  return Kind::UndecodableResult;
}

// A BIFF8 cell's own text (LABEL or RSTRING: row, column, format, then the
// string) into c: Text, or UndecodableText for a lone surrogate or a character
// split between records. False when cut short.
bool Biff8Label(Records& in, StoredCell* c) {
  if (in.data.size() < 9) return false;
  const size_t count = U16(in.data.data() + 6);
  const bool wide = in.data[8] & 1;
  Pieces p(in, 9);
  std::vector<uint16_t> units;
  const Chars read = ReadChars(p, count, wide, &units);
  if (read == Chars::Cut) return false;
  c->kind = read == Chars::Read && Utf16ToUtf8(units, &c->text) ? StoredCell::Kind::Text
                                                                 : StoredCell::Kind::UndecodableText;
  if (c->kind != StoredCell::Kind::Text) c->text.clear();
  return true;
}

// The shared strings of a BIFF8 workbook (its SST record and the CONTINUE
// records after it), in one buffer: memory follows what the stream holds,
// whatever count the record claims.
class SharedStrings {
 public:
  // Reads the table from the SST record now in `in`.
  void Read(Records& in) {
    if (in.data.size() < 8) return;
    const uint32_t claimed = U32(in.data.data() + 4);
    Pieces p(in, 8);
    std::vector<uint16_t> units;
    std::string text;
    while (ends_.size() < claimed) {
      // A string starts where the last ended; one at a record's end starts
      // the next record, with no flags byte of its own.
      if (p.Left() == 0 && !p.NextRecord()) return;
      uint8_t head[3];
      if (!p.Bytes(3, head)) return;
      const uint8_t flags = head[2];
      uint8_t more[6];
      const size_t moreBytes = (flags & 8 ? 2 : 0) + (flags & 4 ? 4 : 0);
      if (!p.Bytes(moreBytes, more)) return;
      const size_t runs = flags & 8 ? U16(more) : 0;
      const size_t extended = flags & 4 ? U32(more + (flags & 8 ? 2 : 0)) : 0;
      const Chars read = ReadChars(p, U16(head), flags & 1, &units);
      if (read == Chars::Cut) return;
      if (read == Chars::Split) {
        // Where this string ends, and so where every later one starts,
        // cannot be told.
        lostFrom_ = static_cast<uint32_t>(ends_.size());
        return;
      }
      text.clear();
      const bool decoded = Utf16ToUtf8(units, &text);
      if (decoded) chars_ += text;
      ends_.push_back(chars_.size());
      bad_.push_back(!decoded);
      if (!p.Bytes(4 * runs + extended, nullptr)) return;
    }
  }

  // The i-th string into c: Text, or UndecodableText. False when the table
  // holds no such string.
  bool Get(uint32_t i, StoredCell* c) const {
    if (i >= lostFrom_) {
      c->kind = StoredCell::Kind::UndecodableText;
      return true;
    }
    if (i >= ends_.size()) return false;
    if (bad_[i]) {
      c->kind = StoredCell::Kind::UndecodableText;
      return true;
    }
    const size_t from = i ? ends_[i - 1] : 0;
    c->kind = StoredCell::Kind::Text;
    c->text.assign(chars_, from, ends_[i] - from);
    return true;
  }

 private:
  std::string chars_;  // UTF-8, one string after another
  std::vector<size_t> ends_;
  std::vector<bool> bad_;  // a lone surrogate
  uint32_t lostFrom_ = UINT32_MAX;
};

// The text of a BIFF5 LABEL or RSTRING record (row, column, format, length,
// then the bytes), in the workbook's code page. False when cut short.
bool LabelText(const std::vector<uint8_t>& d, CodePage& page, StoredCell* c) {
  if (d.size() < 8 || d.size() < 8u + U16(d.data() + 6)) return false;
  c->kind = page.Decode(d.data() + 8, U16(d.data() + 6), &c->text) ? StoredCell::Kind::Text
                                                                   : StoredCell::Kind::UndecodableText;
  return true;
}

// A sheet's name from its BOUNDSHEET record: in BIFF8 a length, a flags byte
// (bit 0 for two-byte characters) and the characters; in BIFF5 a length and
// bytes in the workbook's code page (`page`). False when cut short.
bool SheetName(const std::vector<uint8_t>& d, CodePage* page, StoredSheet* s) {
  if (d.size() < 7) return false;
  const size_t count = d[6];
  if (page) {
    if (d.size() < 7 + count) return false;
    s->nameDecoded = page->Decode(d.data() + 7, count, &s->name);
    return true;
  }
  if (d.size() < 8) return false;
  const bool wide = d[7] & 1;
  if (d.size() < 8 + count * (wide ? 2 : 1)) return false;
  std::vector<uint16_t> units(count);
  for (size_t i = 0; i < count; ++i) units[i] = wide ? U16(d.data() + 8 + 2 * i) : d[8 + i];
  s->nameDecoded = Utf16ToUtf8(units, &s->name);
  if (!s->nameDecoded) s->name.clear();
  return true;
}

// The cells of one sheet's substream, from its BOF to the matching EOF. A
// section the stream ends in, or one inside it that is not a chart's, is not
// what a workbook holds: its cells would be lost, so the file is Unreadable;
// so is a shared string the table does not hold. What a chart inside the
// sheet holds in records shaped like cells (its cached series: numbers,
// category names, logical and error values) is no cell of the sheet. Cells' texts
// are taken here too: in BIFF5 (`page` set) each decoded in the workbook's
// code page, in BIFF8 (`shared` set) their own or the shared strings.
StoredRead ReadSheet(Records& in, uint32_t at, CodePage* page, const SharedStrings* shared, size_t maxCells,
                     size_t maxTextBytes, size_t* cells, std::vector<StoredCell>* out) {
  if (!in.Seek(at) || !in.Next() || in.id != kBof) return StoredRead::Unreadable;
  int depth = 1;  // charts inside the sheet bring their own BOF and EOF
  while (depth > 0 && in.Next()) {
    if (in.id == kBof) {
      if (in.data.size() < 4 || U16(in.data.data() + 2) != kChartSection) return StoredRead::Unreadable;
      ++depth;
    }
    if (in.id == kEof) --depth;
    if (depth != 1) continue;  // inside a chart
    const bool label = in.id == kLabel || in.id == kRString || (shared && in.id == kLabelSst);
    if (in.id != kFormula && in.id != kBoolErr && !label) continue;
    const std::vector<uint8_t>& d = in.data;
    if (d.size() < (in.id == kFormula ? 20u : 8u)) return StoredRead::Unreadable;
    StoredCell c;
    c.row = U16(d.data());
    c.col = U16(d.data() + 2);
    if (label) {
      const bool read = page                 ? LabelText(d, *page, &c)
                        : in.id == kLabelSst ? d.size() >= 10 && shared->Get(U32(d.data() + 6), &c)
                                             : Biff8Label(in, &c);
      if (!read) return StoredRead::Unreadable;
      if (c.text.size() > maxTextBytes) return StoredRead::TooLarge;
    } else if (in.id == kBoolErr) {
      c.kind = d[7] ? StoredCell::Kind::ErrorValue : StoredCell::Kind::Flag;
      c.flag = d[6] != 0;
    } else if (U16(d.data() + 12) != 0xFFFF) {
      c.kind = StoredCell::Kind::Number;
      std::memcpy(&c.number, d.data() + 6, sizeof c.number);  // IEEE double, little-endian
    } else {
      switch (d[6]) {
        case 0: {  // a text, kept in the STRING record after the formula
          c.kind = StoredCell::Kind::NoResult;
          while (in.Next()) {
            if (in.id == kSharedFormula || in.id == kArray || in.id == kTable) continue;
            if (in.id != kString) {
              in.PutBack();
              break;
            }
            c.kind = StringResult(in, page, &c.text);
            break;
          }
          if (in.spent) return StoredRead::Unreadable;
          if (c.text.size() > maxTextBytes) return StoredRead::TooLarge;
          break;
        }
        case 1:
          c.kind = StoredCell::Kind::Flag;
          c.flag = d[8] != 0;
          break;
        case 2:
          c.kind = StoredCell::Kind::FormulaError;
          break;
        case 3:
          c.kind = StoredCell::Kind::Text;  // the empty text
          break;
        default:
          c.kind = StoredCell::Kind::NoResult;
      }
    }
    if (++*cells > maxCells) return StoredRead::TooLarge;
    out->push_back(std::move(c));
  }
  if (in.spent || depth > 0) return StoredRead::Unreadable;
  // A cell written twice keeps its last value.
  std::stable_sort(out->begin(), out->end(),
                   [](const StoredCell& a, const StoredCell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
  std::vector<StoredCell> unique;
  for (StoredCell& c : *out) {
    if (!unique.empty() && unique.back().row == c.row && unique.back().col == c.col)
      unique.back() = std::move(c);
    else
      unique.push_back(std::move(c));
  }
  *out = std::move(unique);
  return StoredRead::Ok;
}

}  // namespace

Ref<GsfInput> WorkbookStream(GsfInfile* ole, const char** name) {
  const char* found = "Workbook";
  Ref<GsfInput> stream(gsf_infile_child_by_name(ole, found));
  if (!stream) stream.reset(gsf_infile_child_by_name(ole, found = "Book"));  // BIFF5
  if (name) *name = found;
  return stream;
}

StoredRead ReadStoredFile(GsfInput* file, size_t maxCells, size_t maxTextBytes, std::vector<StoredSheet>* sheets) {
  Ref<GsfInfile> ole(gsf_infile_msole_new(file, nullptr));
  if (!ole) return StoredRead::Unreadable;
  const Ref<GsfInput> stream = WorkbookStream(ole.get());
  if (!stream) return StoredRead::Unreadable;
  return ReadStoredStream(stream.get(), maxCells, maxTextBytes, sheets);
}

StoredRead ReadStoredStream(GsfInput* stream, size_t maxCells, size_t maxTextBytes, std::vector<StoredSheet>* sheets) {
  Records in(stream, 2 * gsf_input_size(stream));

  // The globals: the version, and where each sheet's substream begins.
  if (!in.Next() || in.id != kBof || in.data.size() < 2) return StoredRead::Unreadable;
  const bool biff8 = U16(in.data.data()) == kBiff8;
  uint16_t codePage = 0;
  std::vector<uint32_t> starts;
  // The BOUNDSHEET records up to the end of the longest name (a length byte
  // and a flags byte, then 255 two-byte characters), named once the code page
  // is known. freexl counts sheets in 16 bits.
  constexpr size_t kBoundBytes = 8 + 2 * 255, kMaxSheets = 0xFFFF;
  std::vector<std::vector<uint8_t>> bound;
  SharedStrings shared;
  bool sharedRead = false;
  while (in.Next() && in.id != kEof) {
    // A sheet's section before the globals' end: the globals are damaged.
    if (in.id == kBof) return StoredRead::Unreadable;
    if (in.id == kFilePass) return StoredRead::Encrypted;
    if (in.id == kCodePage && in.data.size() >= 2) codePage = U16(in.data.data());
    if (biff8 && in.id == kSst && !sharedRead) {
      sharedRead = true;
      shared.Read(in);
      continue;
    }
    if (in.id != kBoundSheet) continue;
    if (in.data.size() < 6) return StoredRead::Unreadable;
    if (starts.size() == kMaxSheets) return StoredRead::TooLarge;
    starts.push_back(U32(in.data.data()));
    bound.emplace_back(in.data.begin(),
                       in.data.begin() + static_cast<std::ptrdiff_t>(std::min(in.data.size(), kBoundBytes)));
  }
  if (in.id != kEof) return StoredRead::Unreadable;
  CodePage page(codePage);
  for (const std::vector<uint8_t>& b : bound) {
    StoredSheet s;
    s.worksheet = b[5] == 0;
    if (s.worksheet && !SheetName(b, biff8 ? nullptr : &page, &s)) return StoredRead::Unreadable;
    sheets->push_back(std::move(s));
  }
  size_t cells = 0;
  for (size_t i = 0; i < starts.size(); ++i) {
    // A chart sheet's section holds the chart's cached series, in records
    // shaped like cells: none of them is a cell of the workbook.
    if (!(*sheets)[i].worksheet) continue;
    const StoredRead r = ReadSheet(in, starts[i], biff8 ? nullptr : &page, biff8 ? &shared : nullptr, maxCells,
                                   maxTextBytes, &cells, &(*sheets)[i].cells);
    if (r != StoredRead::Ok) return r;
  }
  return StoredRead::Ok;
}

const StoredCell* FindStored(const std::vector<StoredCell>& cells, uint32_t row, uint16_t col) {
  const auto it = std::lower_bound(cells.begin(), cells.end(), std::pair(row, col), [](const StoredCell& c, const auto& rc) {
    return c.row != rc.first ? c.row < rc.first : c.col < rc.second;
  });
  return it != cells.end() && it->row == row && it->col == col ? &*it : nullptr;
}
