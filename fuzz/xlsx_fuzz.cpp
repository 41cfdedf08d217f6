// Feeds the .xlsx reader. An input that starts like a zip package is read as
// it is (the package layer); any other input is cut at "|||" into the XML of a
// sheet, the shared strings, the workbook and its relationships, which are
// packed, stored uncompressed with their checksums, into a package around
// them, so that mutations reach the XML rather than breaking the checksums.
// Besides crashes and sanitizer reports it checks that what is read keeps to
// the limits: sheets, cells, rows, columns and text lengths.
#include <zip.h>

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "sheet/address.h"
#include "sheet/workbook_reader.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

const char kRootRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char kWorkbook[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"S\" "
    "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char kWorkbookRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/></Relationships>";

// A stored package of the parts; empty when libzip refuses.
QByteArray Pack(const QList<QByteArray>& parts) {
  const char* names[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
                         "xl/_rels/workbook.xml.rels"};
  const QByteArray defaults[] = {QByteArray(), QByteArray(), QByteArray(kWorkbook), QByteArray(kWorkbookRels)};
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &ze);
  zip_t* z = src ? zip_open_from_source(src, ZIP_TRUNCATE, &ze) : nullptr;
  zip_error_fini(&ze);
  if (!z) {
    if (src) zip_source_free(src);
    return {};
  }
  zip_source_keep(src);
  // libzip reads the parts' bytes only when it closes the package.
  QList<QByteArray> held;
  auto add = [z, &held](const char* name, const QByteArray& part) {
    held << part;
    const QByteArray& bytes = held.back();
    zip_source_t* s = zip_source_buffer(z, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    if (!s) return;
    const zip_int64_t i = zip_file_add(z, name, s, ZIP_FL_OVERWRITE);
    if (i < 0) zip_source_free(s);
    else zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  };
  add("_rels/.rels", QByteArray(kRootRels));
  for (int i = 0; i < 4; ++i) add(names[i], i < parts.size() ? parts[i] : defaults[i]);
  QByteArray out;
  if (zip_close(z) == 0 && zip_source_open(src) == 0) {
    char buf[65536];
    zip_int64_t n = 0;
    while ((n = zip_source_read(src, buf, sizeof buf)) > 0) out.append(buf, static_cast<qsizetype>(n));
    zip_source_close(src);
  } else {
    zip_discard(z);
  }
  zip_source_free(src);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // Limits scaled down from the program's so the sanitizers' overhead fits the
  // fuzzer's memory; the logic that holds them is the same.
  kb::sheet::ReadLimits limits;
  limits.maxInflatedBytes = 16 * 1024 * 1024;
  limits.maxParsedXmlBytes = 64 * 1024 * 1024;
  limits.maxCells = 100000;
  limits.maxSheets = 16;
  QByteArray package = input;
  if (!input.startsWith("PK\x03\x04")) {
    QList<QByteArray> parts;
    for (qsizetype from = 0;;) {
      const qsizetype at = input.indexOf("|||", from);
      parts << input.mid(from, at < 0 ? -1 : at - from);
      if (at < 0) break;
      from = at + 3;
    }
    package = Pack(parts);
  }
  if (package.isEmpty()) return 0;
  kb::sheet::Workbook wb;
  QString error;
  if (!kb::sheet::ReadXlsx(package, wb, &error, limits)) {
    Check(!error.isEmpty(), "a refusal says why");
    return 0;
  }
  Check(wb.Count() >= 1 && wb.Count() <= limits.maxSheets, "sheets within the limit");
  qint64 cells = 0;
  for (int i = 0; i < wb.Count(); ++i) {
    const kb::sheet::Worksheet& ws = wb.At(i);
    cells += ws.CellCount();
    Check(ws.UsedRows() <= limits.maxRows && ws.UsedColumns() <= kb::sheet::kMaxColumns, "cells within the sheet");
    ws.ForEachCell([&](int r, int c, const kb::sheet::Cell& cell) {
      Check(r >= 1 && c >= 1, "cells from A1");
      Check(cell.value.text.size() <= limits.maxTextLength, "texts within the limit");
    });
  }
  Check(cells <= limits.maxCells, "cells within the limit");
  return 0;
}
