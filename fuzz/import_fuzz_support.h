#pragma once
// Shared by the settings import and old workbook fuzz targets: the input as a
// workbook file, the held document, and the properties every outcome keeps.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "files/document_writer.h"
#include "model/document.h"
#include "model/document_shape.h"
#include "model/init_data.h"
#include "model/template.h"

namespace kb::fuzz {

inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

// Only .xlsx packages: the .xls library's own faults are not ours to find here.
inline bool IsPackage(const uint8_t* data, size_t size) { return size >= 4 && data[0] == 'P' && data[1] == 'K'; }

// The input written to a file of this process's own, ending in `suffix`; the
// file goes when the process ends normally (the seed runs are part of the tests).
inline QString AsFile(const uint8_t* data, size_t size, const char* suffix) {
  struct OwnFile {
    QString path;
    ~OwnFile() { QFile::remove(path); }
  };
  static const OwnFile own{QDir::tempPath() +
                           QStringLiteral("/kb-fuzz-%1%2").arg(getpid()).arg(QString::fromLatin1(suffix))};
  const QString& path = own.path;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  return path;
}

// The saved form of d, the check that it can be saved at all.
inline QByteArray Saved(const Document& d) {
  QByteArray xml;
  Check(DocumentWriter().write(d, &xml), "the held document can be written");
  return xml;
}

// After an accepted read: the stored shape, and every text writable.
inline void CheckAccepted(const Document& d) {
  QString why;
  Check(FitsShape(d, &why), "an accepted document has the stored shape");
  QByteArray xml;
  Check(DocumentWriter().write(d, &xml), "an accepted document can be written");
}

}  // namespace kb::fuzz
