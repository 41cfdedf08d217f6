// The .xls reader: freexl and libgsf read the compound file in a child process
// of ours (velmo-xls-reader) under an address-space and time limit, as they can
// crash on damaged files. Here we only take the records it hands back, each
// checked: anything malformed, cut short or out of the sheet's bounds refuses
// the file, and so does a cell whose value it could not take or a sheet whose
// name it could not decode.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstring>

#include "platform/utf8_text.h"
#include "sheet/address.h"
#include "sheet/child_process.h"
#include "sheet/workbook_reader.h"

namespace kb::sheet {

namespace {

constexpr int kXlsColumns = 256;
constexpr quint32 kXlsSheets = 0xFFFF;
const char kReaderName[] = "velmo-xls-reader";

// The reader's records, read with every length checked against what arrived.
class Records {
 public:
  explicit Records(const QByteArray& b) : b_(b) {}
  bool Byte(char* c) {
    if (at_ + 1 > b_.size()) return false;
    *c = b_[at_++];
    return true;
  }
  bool U16(quint32* v) { return Uint(2, v); }
  bool U32(quint32* v) { return Uint(4, v); }
  bool Double(double* d) {
    quint32 lo = 0, hi = 0;
    if (!U32(&lo) || !U32(&hi)) return false;
    const quint64 bits = (static_cast<quint64>(hi) << 32) | lo;
    std::memcpy(d, &bits, sizeof bits);
    return true;
  }
  // A cell's text: n bytes of valid UTF-8, every character kept (a leading
  // U+FEFF too).
  bool Text(QString* s) {
    QByteArrayView bytes;
    if (!Bytes(&bytes)) return false;
    bool valid = false;
    *s = Utf8Text(bytes, &valid);
    return valid;
  }
  // A sheet's name: n bytes of valid UTF-8, a leading byte-order mark dropped
  // as the .xlsx reader drops it.
  bool Name(QString* s) {
    QByteArrayView bytes;
    if (!Bytes(&bytes)) return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *s = utf8(bytes);
    return !utf8.hasError();
  }
  bool Literal(const char* s) {
    const qsizetype n = static_cast<qsizetype>(std::strlen(s));
    if (b_.size() - at_ < n || std::memcmp(b_.constData() + at_, s, static_cast<size_t>(n)) != 0) return false;
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == b_.size(); }

 private:
  // A u32 count n, then n bytes.
  bool Bytes(QByteArrayView* bytes) {
    quint32 n = 0;
    if (!U32(&n) || n > static_cast<quint64>(b_.size() - at_)) return false;
    *bytes = QByteArrayView(b_.constData() + at_, n);
    at_ += n;
    return true;
  }
  bool Uint(int bytes, quint32* v) {
    if (b_.size() - at_ < bytes) return false;
    *v = 0;
    for (int i = bytes - 1; i >= 0; --i) *v = (*v << 8) | static_cast<unsigned char>(b_[at_ + i]);
    at_ += bytes;
    return true;
  }
  const QByteArray& b_;
  qsizetype at_ = 0;
};

bool Decode(const QByteArray& output, Workbook& out, const ReadLimits& limits, QString* error, QString* cell) {
  const QString malformed = QStringLiteral("读取 .xls 文件的程序交回的数据有误，文件不能读入。");
  Records in(output);
  if (!in.Literal("KBXLS1")) {
    *error = malformed;
    return false;
  }
  Worksheet* ws = nullptr;
  qint64 cells = 0;
  for (;;) {
    char tag = 0;
    if (!in.Byte(&tag)) {
      *error = malformed;  // cut short
      return false;
    }
    if (tag == 'Z') break;
    if (tag == 'U') {
      quint32 n = 0;
      if (!in.U32(&n) || n < 1 || n > kXlsSheets) {
        *error = malformed;
        return false;
      }
      return RefuseUnreadSheetName(static_cast<int>(n), error, cell);
    }
    if (tag == 'S') {
      QString name;
      if (!in.Name(&name)) {
        *error = malformed;
        return false;
      }
      if (out.Count() >= limits.maxSheets) {
        *error = QStringLiteral("工作簿太大（超过 %1 张工作表），不能读入。").arg(limits.maxSheets);
        return false;
      }
      ws = &out.AppendWorksheet(name);
      continue;
    }
    if (tag != 'N' && tag != 'D' && tag != 'T' && tag != 'B' && tag != 'F') {
      *error = malformed;
      return false;
    }
    quint32 row = 0, col = 0;
    if (!ws || !in.U32(&row) || !in.U16(&col) || row >= static_cast<quint32>(limits.maxRows) || col >= kXlsColumns) {
      *error = malformed;
      return false;
    }
    CellValue value;
    if (tag == 'B' || tag == 'F') {
      char v = 0;
      if (!in.Byte(&v) || (tag == 'B' && v != 0 && v != 1) || (tag == 'F' && (v < 1 || v > 5))) {
        *error = malformed;
        return false;
      }
      if (tag == 'F')
        return RefuseUnreadCell(ws->Name, static_cast<int>(row) + 1, static_cast<int>(col) + 1,
                                static_cast<UnreadCell>(v), error, cell);
      value = CellValue::Flag(v == 1);
    } else if (tag == 'N' || tag == 'D') {
      // A date or a time: its kind and its workbook's epoch, then the number.
      char kind = 0, epoch = 0;
      if (tag == 'D' && (!in.Byte(&kind) || !in.Byte(&epoch) || kind < 1 || kind > 4 || (epoch != 0 && epoch != 1))) {
        *error = malformed;
        return false;
      }
      double d = 0;
      if (!in.Double(&d)) {
        *error = malformed;
        return false;
      }
      value = CellValue::Dated(d, static_cast<DateKind>(kind), epoch == 1);
    } else {
      QString t;
      if (!in.Text(&t)) {
        *error = malformed;
        return false;
      }
      if (t.size() > limits.maxTextLength) {
        *error = QStringLiteral("工作表“%1”中有文字超过 %2 个字符，不能读入。").arg(ws->Name).arg(limits.maxTextLength);
        return false;
      }
      value = CellValue::Text(t);
    }
    if (++cells > limits.maxCells) {
      *error = QStringLiteral("工作簿太大（超过 %1 个单元格），不能读入。").arg(limits.maxCells);
      return false;
    }
    ws->At(static_cast<int>(row) + 1, static_cast<int>(col) + 1).value = value;
  }
  if (!in.AtEnd()) {
    *error = malformed;
    return false;
  }
  return true;
}

// The refusals of an .xls whose reader program is not there, or could not be
// started; err (errno, 0 when none is known) is named when it is a lack of
// file descriptors.
QString MsgNoXlsReader(const QString& program) {
  return QStringLiteral("找不到读取 .xls 文件的程序 %1。").arg(program);
}

QString MsgXlsReaderNotStarted(int err) {
  return WithDescriptorCause(QStringLiteral("读取 .xls 文件的程序无法启动"), err);
}

}  // namespace

QString MsgCopyPastFileSizeLimit() {
  return QStringLiteral("读取 .xls 文件时要写的临时副本超出了允许的文件大小（ulimit -f），文件不能读入。");
}

QString XlsReaderProgram() {
  const QString set = qEnvironmentVariable("KB_XLS_READER");
  if (!set.isEmpty()) return set;
  // Beside the running program; /proc names it without a QCoreApplication.
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  return QFileInfo(self.symLinkTarget()).dir().filePath(QString::fromLatin1(kReaderName));
}

bool ReadXls(const QString& path, Workbook& wb, QString* error, const ReadLimits& limits, QString* cell) {
  if (cell) cell->clear();
  QFile file;
  if (!OpenWorkbookFile(path, file, error)) return false;
  return ReadXls(file, wb, error, limits, cell);
}

bool ReadXls(const QFile& file, Workbook& wb, QString* error, const ReadLimits& limits, QString* cell) {
  if (cell) cell->clear();
  const QString program = XlsReaderProgram();
  const QFileInfo reader(program);
  if (!reader.exists()) {
    *error = MsgNoXlsReader(program);
    return false;
  }
  // There, but no program this user may run.
  if (!reader.isExecutable()) {
    *error = MsgXlsReaderNotStarted(0);
    return false;
  }
  ChildLimits child;
  child.addressSpaceBytes = limits.xlsReaderAddressSpace;
  child.milliseconds = limits.xlsReaderMilliseconds;
  child.maxOutputBytes = limits.maxInflatedBytes;
  // Text limits in UTF-8 bytes: at most three a UTF-16 unit.
  // The child reads the file opened here, as its standard input, named so for
  // the libraries that open a file by name: not whatever stands at the path by then.
  const ChildOutcome run = RunChild(program,
                                    {QStringLiteral("/proc/self/fd/0"), QString::number(limits.maxRows),
                                     QString::number(static_cast<qint64>(limits.maxTextLength) * 3),
                                     QString::number(limits.maxCells)},
                                    child, file.handle());
  if (!run.started) {
    *error = MsgXlsReaderNotStarted(run.startError);
    return false;
  }
  if (run.timedOut) {
    *error = QStringLiteral("读取 .xls 文件超过 %1 毫秒仍未完成，已中止（文件可能已损坏或太大）。").arg(limits.xlsReaderMilliseconds);
    return false;
  }
  if (run.outputCapped) {
    *error = QStringLiteral("工作簿太大（数据超过 %1 字节），不能读入。").arg(limits.maxInflatedBytes);
    return false;
  }
  if (run.signal != 0) {
    *error = QStringLiteral("读取 .xls 文件的程序意外终止（信号 %1），文件可能已损坏。").arg(run.signal);
    return false;
  }
  switch (run.exitCode) {
    case 0:
      break;
    case 3:
      *error = QStringLiteral("工作簿已加密（设有密码），不能读入。");
      return false;
    case 4:
      *error = QStringLiteral("工作簿太大，不能读入。");
      return false;
    case 6:
      *error = MsgCopyPastFileSizeLimit();
      return false;
    // Not a code of the reader's: the program is there but would not run (a
    // library it needs is missing, say), and the file was never looked at.
    case kChildNotRun:
      *error = MsgXlsReaderNotStarted(0);
      return false;
    default:
      *error = MsgInvalidXls();
      return false;
  }
  Workbook out;
  if (!Decode(run.output, out, limits, error, cell)) return false;
  wb = std::move(out);
  return true;
}

}  // namespace kb::sheet
