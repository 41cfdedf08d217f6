#include "sheet/workbook_reader.h"

#include <QFile>

namespace kb::sheet {

bool ReadWorkbook(const QString& path, Workbook& wb, QString* error, const ReadLimits& limits) {
  QString dummy;
  QString& err = error ? *error : dummy;
  err.clear();
  QFile f(path);
  if (!f.exists()) {
    err = QStringLiteral("no file %1").arg(path);
    return false;
  }
  if (!f.open(QIODevice::ReadOnly)) {
    err = f.errorString();
    return false;
  }
  if (f.size() > limits.maxFileBytes) {
    err = QStringLiteral("the file is larger than %1 bytes").arg(limits.maxFileBytes);
    return false;
  }
  static const QByteArray kOle2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  static const QByteArray kZip("PK\x03\x04", 4);
  const QByteArray head = f.peek(8);
  if (head.startsWith(kZip)) {
    const QByteArray bytes = f.readAll();
    return ReadXlsx(bytes, wb, &err, limits);
  }
  if (head == kOle2) {
    f.close();
    return ReadXls(path, wb, &err, limits);
  }
  err = QStringLiteral("not a workbook");
  return false;
}

QString DecodeEscapes(const QString& s) {
  if (!s.contains(QStringLiteral("_x"))) return s;
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('_') && i + 6 < s.size() && s[i + 1] == QLatin1Char('x') && s[i + 6] == QLatin1Char('_')) {
      bool ok = false;
      const ushort code = s.mid(i + 2, 4).toUShort(&ok, 16);
      if (ok) {
        out += QChar(code);
        i += 6;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace kb::sheet
