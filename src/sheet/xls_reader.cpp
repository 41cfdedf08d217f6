// The .xls reader: freexl reads the compound file; we take its cell values.
#include <freexl.h>

#include <QFile>

#include "sheet/workbook_reader.h"

namespace kb::sheet {

namespace {
class Handle {
 public:
  ~Handle() {
    if (h) freexl_close(h);
  }
  const void* h = nullptr;
};
}  // namespace

bool ReadXls(const QString& path, Workbook& wb, QString* error, const ReadLimits& limits) {
  Handle x;
  if (freexl_open(QFile::encodeName(path).constData(), &x.h) != FREEXL_OK) {
    *error = QStringLiteral("not a readable .xls workbook");
    return false;
  }
  unsigned info = 0;
  if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN) {
    *error = QStringLiteral("the workbook is encrypted");
    return false;
  }
  unsigned count = 0;
  if (freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
    *error = QStringLiteral("no sheets");
    return false;
  }
  Workbook out;
  for (unsigned i = 0; i < count; ++i) {
    const char* name = nullptr;
    unsigned rows = 0;
    unsigned short cols = 0;
    if (freexl_get_worksheet_name(x.h, static_cast<unsigned short>(i), &name) != FREEXL_OK ||
        freexl_select_active_worksheet(x.h, static_cast<unsigned short>(i)) != FREEXL_OK ||
        freexl_worksheet_dimensions(x.h, &rows, &cols) != FREEXL_OK) {
      *error = QStringLiteral("a sheet does not read");
      return false;
    }
    if (rows > static_cast<unsigned>(limits.maxRows)) {
      *error = QStringLiteral("more than %1 rows").arg(limits.maxRows);
      return false;
    }
    Worksheet& ws = out.AppendWorksheet(QString::fromUtf8(name ? name : ""));
    for (unsigned r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(x.h, r, c, &v) != FREEXL_OK) continue;
        CellValue value;
        switch (v.type) {
          case FREEXL_CELL_INT:
            value = CellValue::Number(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            value = CellValue::Number(v.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME: {
            const QString t = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
            if (t.size() > limits.maxTextLength) {
              *error = QStringLiteral("a text longer than %1").arg(limits.maxTextLength);
              return false;
            }
            value = CellValue::Text(t);
            break;
          }
          default:
            continue;
        }
        ws.At(static_cast<int>(r) + 1, c + 1).value = value;
      }
    }
  }
  wb = std::move(out);
  return true;
}

}  // namespace kb::sheet
