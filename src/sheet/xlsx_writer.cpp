#include "sheet/xlsx_writer.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <map>
#include <sys/stat.h>

#include "platform/file_replace.h"
#include "sheet/address.h"
#include "sheet/package_check.h"
#include "sheet/text_escapes.h"
#include "sheet/write_failure.h"

namespace kb::sheet {

namespace {

constexpr int kMaxStringLength = 32767;

QByteArray Utf8(const QString& s) { return s.left(kMaxStringLength).toUtf8(); }

// The text a sheet's cell is given: its line breaks as one "\n", unless the
// sheet keeps its carriage returns.
QString SheetText(const Worksheet& s, const QString& text) {
  return s.KeepCarriageReturns || !text.contains(QLatin1Char('\r')) ? text : FileText(text);
}

// A text as a cell stores it, with a literal "_xHHHH_" escaped, so that every
// reader gives it back as written (the library writes control characters, a
// kept CR among them, in that form itself, and checks the length of what it
// is given).
QByteArray CellText(const Worksheet& s, const QString& text) {
  return EscapeLiteralEscapes(SheetText(s, text), kMaxStringLength).toUtf8();
}

QString FormatKey(const CellFormat& f) {
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
      .arg(f.bold)
      .arg(f.fontName)
      .arg(f.fontSize)
      .arg(f.colorIndex)
      .arg(f.hAlign)
      .arg(f.vAlign)
      .arg(f.orientation)
      .arg(f.border)
      .arg(f.wrap);
}

class Formats {
 public:
  explicit Formats(lxw_workbook* wb) : wb_(wb) {}

  // Null for the default format, so plain cells carry none.
  lxw_format* Get(const CellFormat& f) {
    if (f == CellFormat()) return nullptr;
    const QString key = FormatKey(f);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    lxw_format* x = workbook_add_format(wb_);
    if (f.bold) format_set_bold(x);
    if (!f.fontName.isEmpty()) format_set_font_name(x, Utf8(f.fontName).constData());
    if (f.fontSize != kDefaultFontSize) format_set_font_size(x, f.fontSize);
    if (f.colorIndex != kColorAutomatic) format_set_font_color(x, PaletteColor(f.colorIndex));
    if (f.hAlign == kAlignCenter) format_set_align(x, LXW_ALIGN_CENTER);
    if (f.vAlign == kAlignCenter) format_set_align(x, LXW_ALIGN_VERTICAL_CENTER);
    if (f.orientation == kOrientVertical) format_set_rotation(x, 270);  // stacked
    if (f.border == kLineContinuous) format_set_border(x, LXW_BORDER_THIN);
    if (f.wrap) format_set_text_wrap(x);
    cache_.emplace(key, x);
    return x;
  }

 private:
  lxw_workbook* wb_;
  std::map<QString, lxw_format*> cache_;
};

QString LibraryError(lxw_error e) {
  return QStringLiteral("工作簿无法生成（%1）。").arg(QString::fromUtf8(lxw_strerror(e)));
}

// Why the written workbook is not whole. The library leaves the system's
// error number of a file it could not make or write; it does not see a failed
// write of a part it staged, nor a file taken away after it was written.
QString WhyNotWhole(lxw_error closed, int err, const QString& written) {
  const QString stage = QDir::tempPath();
  const QString folder = QFileInfo(written).absolutePath();
  switch (closed) {
    case LXW_ERROR_CREATING_TMPFILE:
      return NotWrittenWhole(CutShort::StagedPart, err, stage, folder);
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
      return NotWrittenWhole(CutShort::File, err, stage, folder);
    default:
      break;
  }
  struct stat st {};
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
    return NotWrittenWhole(CutShort::File, errno, stage, folder);
  if (::stat(QFile::encodeName(written).constData(), &st) != 0)
    return QStringLiteral("工作簿没有完整写出：写出的文件在完成之前被删除或移走了（保存的文件夹“%1”）。")
        .arg(QDir::toNativeSeparators(folder));
  return NotWrittenWhole(CutShort::Unseen, 0, stage, folder);
}

bool IsDefault(const Cell& c) { return c.value.IsEmpty() && c.format == CellFormat(); }

lxw_error WriteValue(lxw_worksheet* ws, const Worksheet& s, int r, int c, const CellValue& v, lxw_format* f) {
  const auto row = static_cast<lxw_row_t>(r - 1);
  const auto col = static_cast<lxw_col_t>(c - 1);
  switch (v.type) {
    case CellValue::Type::Text:
      return worksheet_write_string(ws, row, col, CellText(s, v.text).constData(), f);
    case CellValue::Type::Number:
      return worksheet_write_number(ws, row, col, v.number, f);
    case CellValue::Type::Flag:
      return worksheet_write_boolean(ws, row, col, v.flag ? 1 : 0, f);
    case CellValue::Type::Empty:
      return f ? worksheet_write_blank(ws, row, col, f) : LXW_NO_ERROR;
  }
  return LXW_NO_ERROR;
}

bool WriteSheet(lxw_workbook* wb, Formats& formats, const Worksheet& s, QString* error) {
  lxw_worksheet* ws = workbook_add_worksheet(wb, Utf8(s.Name).constData());
  if (!ws) {
    *error = QStringLiteral("工作表名“%1”不能用在工作簿中。").arg(s.Name);
    return false;
  }
  // Page setup.
  if (s.Setup.PaperSize > 0) worksheet_set_paper(ws, static_cast<uint8_t>(s.Setup.PaperSize));
  if (s.Setup.CenterHorizontally) worksheet_center_horizontally(ws);
  if (s.Setup.CenterVertically) worksheet_center_vertically(ws);
  if (s.Setup.PrintGridlines) worksheet_gridlines(ws, LXW_SHOW_PRINT_GRIDLINES);
  if (s.Setup.Zoom >= 10 && s.Setup.Zoom <= 400) worksheet_set_print_scale(ws, static_cast<uint16_t>(s.Setup.Zoom));
  if (s.IgnoreNumberAsText) worksheet_ignore_errors(ws, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:XFD1048576");

  // Columns: widths and the formats set on whole columns.
  for (int c = 1; c <= kMaxColumns; ++c) {
    if (!s.ColumnWidthSet(c) && !s.ColumnFormatSet(c)) continue;
    worksheet_set_column(ws, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), s.ColumnWidth(c),
                         formats.Get(s.ColumnFormat(c)));
  }
  // Rows: every height that is not the default, the fitted ones included.
  for (int r = 1; r <= s.UsedRows(); ++r) {
    const double h = s.RowHeight(r);
    if (s.RowHeightSet(r) || h != kDefaultRowHeight) worksheet_set_row(ws, static_cast<lxw_row_t>(r - 1), h, nullptr);
  }
  // Cells outside merged areas.
  lxw_error failed = LXW_NO_ERROR;
  s.ForEachCell([&](int r, int c, const Cell& cell) {
    if (failed != LXW_NO_ERROR || IsDefault(cell) || s.MergeAt(r, c)) return;
    failed = WriteValue(ws, s, r, c, cell.value, formats.Get(cell.format));
  });
  if (failed != LXW_NO_ERROR) {
    *error = LibraryError(failed);
    return false;
  }
  // Merged areas show their top-left cell's value in its format.
  for (const MergeArea& m : s.Merges()) {
    const Cell* tl = s.Find(m.r1, m.c1);
    const CellValue v = tl ? tl->value : CellValue();
    lxw_format* f = formats.Get(tl ? tl->format : s.ColumnFormat(m.c1));
    const QByteArray text = v.type == CellValue::Type::Text ? CellText(s, v.text) : QByteArray();
    lxw_error e = worksheet_merge_range(ws, static_cast<lxw_row_t>(m.r1 - 1), static_cast<lxw_col_t>(m.c1 - 1),
                                        static_cast<lxw_row_t>(m.r2 - 1), static_cast<lxw_col_t>(m.c2 - 1),
                                        text.constData(), f);
    if (e == LXW_NO_ERROR && (v.type == CellValue::Type::Number || v.type == CellValue::Type::Flag))
      e = WriteValue(ws, s, m.r1, m.c1, v, f);
    if (e != LXW_NO_ERROR) {
      *error = LibraryError(e);
      return false;
    }
  }
  return true;
}

}  // namespace

QString FileText(const QString& text) {
  QString s = text;
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QString CellNotWrittenWhole(const Workbook& wb) {
  for (int i = 0; i < wb.Count(); ++i) {
    const Worksheet& ws = wb.At(i);
    QString at;
    ws.ForEachCell([&](int r, int c, const Cell& cell) {
      if (!at.isEmpty()) return;
      // A merged area writes its top-left cell only.
      if (const MergeArea* m = ws.MergeAt(r, c); m && (m->r1 != r || m->c1 != c)) return;
      // An escape takes 13 characters for its 7: a text of half the limit fits.
      const QString& t = cell.value.text;
      const bool inside = r >= 1 && r <= kMaxRows && c >= 1 && c <= kMaxColumns;
      const bool whole = cell.value.type != CellValue::Type::Text || t.size() <= kMaxStringLength / 2 ||
                         EscapedLength(SheetText(ws, t)) <= kMaxStringLength;
      if (inside && whole) return;
      at = ws.Name + QLatin1Char('!') + (inside ? CellAddress(r, c) : QStringLiteral("第 %1 行第 %2 列").arg(r).arg(c));
    });
    if (!at.isEmpty()) return at;
  }
  return QString();
}

bool WriteXlsx(const Workbook& wb, const QString& path, QString* error) {
  QString dummy;
  QString& err = error ? *error : dummy;
  err.clear();
  if (wb.Count() == 0) {
    err = QStringLiteral("工作簿中没有工作表。");
    return false;
  }
  ReplacingFile out(path);
  if (!out.Open()) {
    err = out.errorString();
    return false;
  }
  // The library stages every part in a folder of its own before it packs
  // them: the temporary folder the user's environment names.
  QByteArray stage = QFile::encodeName(QDir::tempPath());
  lxw_workbook_options options{};
  options.tmpdir = stage.data();
  lxw_workbook* x = workbook_new_opt(QFile::encodeName(out.TempPath()).constData(), &options);
  if (!x) {
    err = QStringLiteral("无法建立工作簿文件“%1”。").arg(QDir::toNativeSeparators(out.TempPath()));
    return false;
  }
  Formats formats(x);
  bool ok = true;
  lxw_worksheet* active = nullptr;
  for (int i = 0; i < wb.Count() && ok; ++i) {
    ok = WriteSheet(x, formats, wb.At(i), &err);
    if (ok && &wb.At(i) == wb.ActiveSheet()) active = workbook_get_worksheet_by_name(x, Utf8(wb.At(i).Name).constData());
  }
  if (ok && active) worksheet_activate(active);
  errno = 0;  // what the library leaves is its own failure's, never an older one
  const lxw_error closed = workbook_close(x);
  const int closeErrno = errno;
  if (!ok) return false;  // the temporary file goes with `out`
  // The library does not see a failed write of a part it staged: a part cut
  // short by a full folder or a file-size limit goes into the file as it is.
  // The file is read back before it takes the place of the old one.
  if (closed != LXW_NO_ERROR || !PackageIsWhole(out.TempPath())) {
    err = WhyNotWhole(closed, closeErrno, out.TempPath());
    return false;
  }
  if (!out.Commit()) {
    err = out.errorString();
    return false;
  }
  return true;
}

}  // namespace kb::sheet
