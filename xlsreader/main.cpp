// velmo-xls-reader: reads the cell values of an .xls workbook: the sheets'
// names, the cells' texts, the stored results of its formula cells and its
// logical values from the workbook stream (libgsf), its numbers and which of
// them are dates or times through freexl (given a copy of the workbook with no
// texts, freexl_copy.h), and
// writes them to standard output. The program
// runs it as a child under an address-space and time limit, as the libraries
// can crash on damaged files; whatever goes wrong here ends this process only.
//
//   velmo-xls-reader FILE MAX_ROWS MAX_TEXT_BYTES MAX_CELLS
//
// Output: "KBXLS1", then records, each a tag byte:
//   'S' u32 n, n bytes    a worksheet begins: its name in UTF-8 (chart and
//                         macro sheets are left out)
//   'N' u32 row, u16 col, u64 bits   a number (IEEE double), row and col from 0
//   'D' u32 row, u16 col, u8 kind, u8 epoch, u64 bits   a number its format
//                         makes a date (kind 1), a time of day (2), a date
//                         with a time (3) or a duration (4); epoch 1 when the
//                         workbook counts its days from 1904, else 0
//   'T' u32 row, u16 col, u32 n, n bytes   a text in UTF-8
//   'B' u32 row, u16 col, u8 v       a logical value, v 0 or 1
//   'F' u32 row, u16 col, u8 why     a cell whose value cannot be taken: why
//                         1 a formula's result is an error value, 2 a formula
//                         with no stored result, 3 an error value with no
//                         formula, 4 a formula's text result that cannot be
//                         decoded, 5 a cell's text that cannot be decoded;
//                         'Z' follows, as the file is refused
//   'U' u32 n             the name of the workbook's n-th sheet (from 1, chart
//                         sheets counted) cannot be decoded; 'Z' follows
//   'Z'                   the end
// Integers little-endian. Exit 0 after 'Z'; 2 not readable, 3 encrypted,
// 4 past a limit, 5 bad arguments, 6 the copy for freexl past the file-size
// limit (RLIMIT_FSIZE) as far as it can be raised.
#include <freexl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "freexl_copy.h"
#include "stored_results.h"

namespace {

enum Exit { kOk = 0, kUnreadable = 2, kEncrypted = 3, kTooLarge = 4, kUsage = 5, kPastFileSizeLimit = 6 };

void Put(const void* p, size_t n) {
  if (std::fwrite(p, 1, n, stdout) != n) std::exit(kUnreadable);
}
void PutU16(uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  Put(b, 2);
}
void PutU32(uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  Put(b, 4);
}
void PutDouble(double d) {
  uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  PutU32(static_cast<uint32_t>(bits));
  PutU32(static_cast<uint32_t>(bits >> 32));
}
void PutTag(char t) { Put(&t, 1); }
void PutCell(char tag, uint32_t row, uint16_t col) {
  PutTag(tag);
  PutU32(row);
  PutU16(col);
}
void PutBytes(const char* s, size_t n) {
  PutU32(static_cast<uint32_t>(n));
  Put(s, n);
}

// Whether this process came near its address-space limit: the library can
// report running out of memory part-way as a file it cannot read (or as a
// workbook opened with no handle), and the user should hear "too large".
bool NearMemoryLimit() {
  rlimit as{};
  if (::getrlimit(RLIMIT_AS, &as) != 0 || as.rlim_cur == RLIM_INFINITY) return false;
  std::ifstream status("/proc/self/status");
  std::string key;
  unsigned long long kb = 0;
  while (status >> key) {
    if (key == "VmPeak:") {
      status >> kb;
      return kb * 1024 > as.rlim_cur / 2;
    }
    status.ignore(1 << 20, '\n');
  }
  return false;
}

int Unreadable() { return NearMemoryLimit() ? kTooLarge : kUnreadable; }

// The copy for freexl is this process's own scratch file, not one the user
// keeps, yet a file-size limit (ulimit -f) holds it too: the limit is lifted
// as far as this process may, and a write past what is left fails with
// EFBIG rather than a signal.
void LiftFileSizeLimit() {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
  if (::setrlimit(RLIMIT_FSIZE, &none) == 0) return;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Why a stored cell's value cannot be taken, as written after 'F'; 0 when it can.
unsigned char Unread(StoredCell::Kind k) {
  switch (k) {
    case StoredCell::Kind::Number:
    case StoredCell::Kind::Text:
    case StoredCell::Kind::Flag:
      return 0;
    case StoredCell::Kind::FormulaError:
      return 1;
    case StoredCell::Kind::NoResult:
      return 2;
    case StoredCell::Kind::ErrorValue:
      return 3;
    case StoredCell::Kind::UndecodableResult:
      return 4;
    case StoredCell::Kind::UndecodableText:
      return 5;
  }
  return 2;
}

// Writes the end of the output and sends it all: kOk, or kUnreadable when it
// did not reach standard output.
int EndOutput() {
  PutTag('Z');
  return std::fflush(stdout) == 0 ? kOk : kUnreadable;
}

// The first worksheet whose name cannot be decoded, or the first cell whose
// value cannot be taken, in the order the workbook lists them, written as the
// whole output: the file is refused for it. Nothing written (-1) when there is
// none. freexl's cells never refuse, so this is the refusal a full output
// would end in.
int Refuse(const std::vector<StoredSheet>& stored, unsigned long maxRows) {
  for (size_t i = 0; i < stored.size(); ++i) {
    const StoredSheet& s = stored[i];
    if (!s.worksheet) continue;
    if (!s.nameDecoded) {
      Put("KBXLS1", 6);
      PutTag('U');
      PutU32(static_cast<uint32_t>(i + 1));
      return EndOutput();
    }
    for (const StoredCell& c : s.cells) {
      const unsigned char why = Unread(c.kind);
      if (why == 0) continue;
      if (c.row >= maxRows) return kTooLarge;
      if (c.col >= 256) return kUnreadable;  // past column IV
      Put("KBXLS1", 6);
      PutTag('S');
      PutBytes(s.name.data(), s.name.size());
      PutCell('F', c.row, c.col);
      Put(&why, 1);
      return EndOutput();
    }
  }
  return -1;
}

bool ParseCount(const char* s, unsigned long* out) {
  char* end = nullptr;
  *out = std::strtoul(s, &end, 10);
  return end && *end == '\0' && end != s;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long maxRows = 0, maxText = 0, maxCells = 0;
  if (argc != 5 || !ParseCount(argv[2], &maxRows) || !ParseCount(argv[3], &maxText) || !ParseCount(argv[4], &maxCells))
    return kUsage;
  // The walk of the stream first: it refuses what cannot be read, naming the
  // cell or sheet, before freexl is given anything.
  Ref<GsfInput> file(gsf_input_stdio_new(argv[1], nullptr));
  Ref<GsfInfile> ole(file ? gsf_infile_msole_new(file.get(), nullptr) : nullptr);
  const char* streamName = nullptr;
  Ref<GsfInput> stream = ole ? WorkbookStream(ole.get(), &streamName) : nullptr;
  // A workbook saved with a password to open, of any kind, is kept encrypted
  // in such a file in place of its workbook stream.
  if (!stream && ole && Ref<GsfInput>(gsf_infile_child_by_name(ole.get(), "EncryptedPackage"))) return kEncrypted;
  if (!stream) return Unreadable();
  std::vector<StoredSheet> stored;
  switch (ReadStoredStream(stream.get(), maxCells, maxText, &stored)) {
    case StoredRead::Ok:
      break;
    case StoredRead::TooLarge:
      return kTooLarge;
    case StoredRead::Encrypted:
      return kEncrypted;
    case StoredRead::Unreadable:
      return Unreadable();
  }
  if (const int refused = Refuse(stored, maxRows); refused >= 0) return refused;
  std::string copyPath;
  std::vector<std::vector<CellPlace>> places;  // each worksheet's numbers' true places
  {
    std::vector<uint8_t> copy;
    if (!CopyForFreexl(stream.get(), &copy, &places)) return Unreadable();
    stream.reset();
    ole.reset();
    file.reset();
    LiftFileSizeLimit();
    bool pastSizeLimit = false;
    copyPath = WriteCompoundFile(copy, streamName, &pastSizeLimit);
    if (pastSizeLimit) return kPastFileSizeLimit;
  }
  if (copyPath.empty()) return Unreadable();

  const void* x = nullptr;
  const int opened = freexl_open(copyPath.c_str(), &x);
  if (opened == FREEXL_INSUFFICIENT_MEMORY) return kTooLarge;  // past the address-space limit
  if (opened != FREEXL_OK) return Unreadable();
  unsigned info = 0;
  if (freexl_get_info(x, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK) return Unreadable();
  if (info != FREEXL_BIFF_PLAIN) return kEncrypted;
  unsigned count = 0;
  if (freexl_get_info(x, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return Unreadable();
  unsigned mode = 0;
  if (freexl_get_info(x, FREEXL_BIFF_DATEMODE, &mode) != FREEXL_OK) return Unreadable();
  const bool date1904 = mode == FREEXL_BIFF_DATEMODE_1904;
  // freexl's cells, worksheet by worksheet in the same order as the walk's
  // (its copy holds no other sheet), give what the walk does not: numbers.
  std::erase_if(stored, [](const StoredSheet& s) { return !s.worksheet; });
  if (stored.size() != count || places.size() != count) return kUnreadable;
  Put("KBXLS1", 6);
  unsigned long cells = 0;  // the walk's and freexl's together
  for (const StoredSheet& s : stored) cells += s.cells.size();
  for (unsigned i = 0; i < count; ++i) {
    if (i > 0xffff || freexl_select_active_worksheet(x, static_cast<unsigned short>(i)) != FREEXL_OK)
      return kUnreadable;
    PutTag('S');
    PutBytes(stored[i].name.data(), stored[i].name.size());
    const std::vector<StoredCell>& own = stored[i].cells;
    // freexl holds the sheet's numbers packed in the order the copy met them;
    // each goes back to its true place.
    for (size_t k = 0; k < places[i].size(); ++k) {
      const CellPlace& place = places[i][k];
      const uint32_t r = place.row;
      const uint16_t c = place.col;
      if (r >= maxRows) return kTooLarge;
      if (c >= 256) return kUnreadable;  // past column IV
      if (FindStored(own, r, c)) continue;
      FreeXL_CellValue v;
      if (freexl_get_cell_value(x, static_cast<unsigned>(k / kPackedColumns),
                                static_cast<unsigned short>(k % kPackedColumns), &v) != FREEXL_OK)
        continue;
      // freexl tells a date or a time from a number (giving the first as its
      // text alone); the copy kept its number, and which are durations.
      double number = place.number;
      unsigned char kind = 0;  // 1 a date, 2 a time, 3 a date with a time, 4 a duration
      switch (v.type) {
        case FREEXL_CELL_INT:
          number = v.value.int_value;
          break;
        case FREEXL_CELL_DOUBLE:
          number = v.value.double_value;
          break;
        case FREEXL_CELL_DATE:
          kind = 1;
          break;
        case FREEXL_CELL_TIME:
          kind = 2;
          break;
        case FREEXL_CELL_DATETIME:
          kind = 3;
          break;
        default:
          continue;
      }
      if (place.elapsed && kind != 1 && kind != 3) kind = 4;
      if (++cells > maxCells) return kTooLarge;
      if (kind != 0) {
        PutCell('D', r, c);
        const unsigned char kindAndEpoch[2] = {kind, static_cast<unsigned char>(date1904)};
        Put(kindAndEpoch, 2);
      } else {
        PutCell('N', r, c);
      }
      PutDouble(number);
    }
    for (const StoredCell& s : own) {
      if (s.row >= maxRows) return kTooLarge;
      if (s.col >= 256) return kUnreadable;  // past column IV
      switch (s.kind) {
        case StoredCell::Kind::Number:
          PutCell('N', s.row, s.col);
          PutDouble(s.number);
          break;
        case StoredCell::Kind::Text:
          if (s.text.empty()) continue;  // an empty text is an empty cell
          PutCell('T', s.row, s.col);
          PutBytes(s.text.data(), s.text.size());
          break;
        case StoredCell::Kind::Flag: {
          PutCell('B', s.row, s.col);
          const unsigned char b = s.flag ? 1 : 0;
          Put(&b, 1);
          break;
        }
        case StoredCell::Kind::FormulaError:
        case StoredCell::Kind::NoResult:
        case StoredCell::Kind::ErrorValue:
        case StoredCell::Kind::UndecodableResult:
        case StoredCell::Kind::UndecodableText:
          return kUnreadable;  // refused before anything was written
      }
    }
  }
  PutTag('Z');
  if (std::fflush(stdout) != 0) return kUnreadable;
  freexl_close(x);
  return kOk;
}
