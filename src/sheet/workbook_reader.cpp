/*
 * Opens a workbook file and dispatches it by its first bytes to the .xlsx or .xls reader. It also
 * builds the user-facing refusals: open failures, oversize files, unknown kinds, and cells or
 * sheet names that cannot be read. DecodeEscapes undoes the "_xHHHH_" escapes that text_escapes.h
 * writes.
 */
#include "sheet/workbook_reader.h"

#include <QFile>
#include <cerrno>

#include "platform/file_read.h"
#include "platform/file_replace.h"
#include "sheet/address.h"
#include "sheet/text_escapes.h"

namespace kb::sheet {

namespace {
const QString kNotOpened = QStringLiteral("这个文件打不开");
}  // namespace

QString WithDescriptorCause(const QString& head, int err) {
  // Only EMFILE and ENFILE add FileErrorText's cause; any other err, 0 included, gives the head
  // and a full stop.
  if (err != EMFILE && err != ENFILE) return head + QStringLiteral("。");
  return head + QStringLiteral("：") + FileErrorText(err) + QStringLiteral("。");
}

QString MsgNoWorkbook() { return QStringLiteral("文件既不是 .xlsx 也不是 .xls 格式的工作簿。"); }

QString MsgInvalidXls() { return QStringLiteral("文件不是有效的 .xls 工作簿。"); }

QString MsgBrokenWorkbook(const QString& what) { return QStringLiteral("文件不是有效的工作簿（%1）。").arg(what); }

bool NotAWorkbook(const QString& error) {
  // Chopping the last two characters of the message with an empty `what` leaves its prefix, so a
  // broken-package refusal with any `what` matches by that prefix and the closing suffix.
  static const QString broken = MsgBrokenWorkbook(QString()).chopped(2);
  return error == MsgNoWorkbook() || error == MsgInvalidXls() || (error.startsWith(broken) && error.endsWith(QStringLiteral("）。")));
}

bool OpenWorkbookFile(const QString& path, QFile& file, QString* error) {
  switch (OpenForReading(path, file)) {
    case ReadOpen::Opened:
      return true;
    // The user is told in words of their own; the system's text is English.
    case ReadOpen::Missing:
      *error = QStringLiteral("找不到文件 %1。").arg(path);
      break;
    case ReadOpen::Folder:
      *error = QStringLiteral("所选的是文件夹，不是文件。");
      break;
    case ReadOpen::NotRegular:
      *error = QStringLiteral("所选的不是普通文件（例如是管道或设备），不能读入。");
      break;
    case ReadOpen::Denied:
      *error = QStringLiteral("没有读取这个文件的权限。");
      break;
    case ReadOpen::NoDescriptors:
      *error = WithDescriptorCause(kNotOpened, EMFILE);
      break;
    case ReadOpen::NoSystemDescriptors:
      *error = WithDescriptorCause(kNotOpened, ENFILE);
      break;
    case ReadOpen::Failed:
      *error = WithDescriptorCause(kNotOpened, 0);
      break;
  }
  return false;
}

bool ReadWorkbook(const QString& path, Workbook& wb, QString* error, const ReadLimits& limits, QString* cell) {
  QString dummy;
  // Writing through dummy lets every step set err even when the caller passed no error.
  QString& err = error ? *error : dummy;
  err.clear();
  // Cleared first, so a refusal from an earlier call is never left standing.
  if (cell) cell->clear();
  QFile f;
  if (!OpenWorkbookFile(path, f, &err)) return false;
  // The size is checked before any byte is read.
  if (f.size() > limits.maxFileBytes) {
    err = QStringLiteral("文件太大（超过 %1 字节），不能读入。").arg(limits.maxFileBytes);
    return false;
  }
  static const QByteArray kOle2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  static const QByteArray kZip("PK\x03\x04", 4);
  // peek does not consume, so readAll and ReadXls both still start at byte 0. The zip test needs
  // only a 4-byte prefix, while the OLE2 test needs all 8 bytes equal; a shorter file fails it.
  const QByteArray head = f.peek(8);
  if (head.startsWith(kZip)) {
    const QByteArray bytes = f.readAll();
    return ReadXlsx(bytes, wb, &err, limits, cell);
  }
  // Passing the open QFile makes the reader read the file that was opened, whatever stands at the
  // path by then.
  if (head == kOle2) return ReadXls(f, wb, &err, limits, cell);
  err = MsgNoWorkbook();
  return false;
}

namespace {
QString UnreadCellMessage(const QString& at, UnreadCell why) {
  switch (why) {
    case UnreadCell::FormulaError:
      return at + QStringLiteral("：公式的结果是错误值，不能读入。");
    case UnreadCell::NoResult:
      return at + QStringLiteral("：公式没有存下结果，不能读入。");
    case UnreadCell::ErrorValue:
      return at + QStringLiteral("：单元格的值是错误值，不能读入。");
    case UnreadCell::UnknownText:
      return at + QStringLiteral("：公式结果的文字编码无法识别，不能读入。");
    case UnreadCell::UnknownCellText:
      return at + QStringLiteral("：单元格的文字编码无法识别，不能读入。");
    case UnreadCell::UnknownDate:
      return at + QStringLiteral("：单元格中的日期无法识别，不能读入。");
  }
  // A value outside the enum gives the bare address.
  return at;
}
}  // namespace

// Never taken for an empty cell: the user hears which cell to fix.
bool RefuseUnreadCell(const QString& sheet, int row, int col, UnreadCell why, QString* error, QString* cell) {
  // The address is written "sheet!A3", with the row and column counted from 1.
  const QString at = sheet + QLatin1Char('!') + CellAddress(row, col);
  *error = UnreadCellMessage(at, why);
  if (cell) *cell = at;
  return false;
}

bool RefuseUnreadSheetName(int n, QString* error, QString* cell) {
  // n is the sheet's place, counted from 1.
  const QString at = QStringLiteral("第 %1 张工作表").arg(n);
  *error = at + QStringLiteral("：名称的文字编码无法识别，不能读入。");
  if (cell) *cell = at;
  return false;
}

QString DecodeEscapes(const QString& s) {
  // With no "_x" anywhere, the text is returned unchanged and no copy is built.
  if (!s.contains(QStringLiteral("_x"))) return s;
  QString out;
  out.reserve(s.size());
  char16_t code = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (EscapeAt(s, i, &code)) {
      out += QChar(code);
      // Skipping 6, plus the loop's step, passes all seven characters "_xHHHH_". The output is
      // never rescanned: "_x005F_x0041_" decodes to "_x0041_", which undoes the writer's escape of
      // a literal "_x0041_".
      i += 6;
      continue;
    }
    out += s[i];
  }
  return out;
}

}  // namespace kb::sheet
