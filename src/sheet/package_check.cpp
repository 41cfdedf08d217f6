#include "sheet/package_check.h"

#include <zip.h>

#include <QByteArray>
#include <algorithm>
#include <QFile>

namespace kb::sheet {

namespace {

constexpr qsizetype kHead = 4096;
constexpr qsizetype kTail = 256;

bool IsXmlPart(const QByteArray& name) {
  return name.endsWith(".xml") || name.endsWith(".rels") || name.endsWith(".vml");
}

// The XML ends as its root element does: "</root>", or a root that is one
// empty element "<root .../>". Comments and declarations never follow it in
// what the writer makes.
bool EndsItsRoot(const QByteArray& head, const QByteArray& tail, bool whole) {
  qsizetype at = 0;
  while ((at = head.indexOf('<', at)) >= 0 && at + 1 < head.size() && (head[at + 1] == '?' || head[at + 1] == '!')) ++at;
  if (at < 0) return false;
  qsizetype end = at + 1;
  while (end < head.size() && head[end] != ' ' && head[end] != '>' && head[end] != '/' && head[end] != '\n' &&
         head[end] != '\r' && head[end] != '\t')
    ++end;
  if (end == at + 1 || end >= head.size()) return false;
  const QByteArray last = tail.trimmed();
  if (last.endsWith("</" + head.mid(at + 1, end - at - 1) + '>')) return true;
  // An empty root: the whole part is its start tag, closed by "/>".
  return whole && last.endsWith("/>") && head.indexOf('<', end) < 0;
}

bool PartIsWhole(zip_t* zip, zip_uint64_t index) {
  const char* rawName = zip_get_name(zip, index, 0);
  if (!rawName) return false;
  const QByteArray name(rawName);
  zip_file_t* f = zip_fopen_index(zip, index, 0);
  if (!f) return false;
  QByteArray head, tail;
  char buf[65536];
  zip_int64_t n = 0;
  // Reading to the end checks the part's checksum: a mismatch fails the read.
  while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
    if (head.size() < kHead) head.append(buf, std::min<qsizetype>(n, kHead - head.size()));
    tail.append(buf, n);
    if (tail.size() > kTail) tail.remove(0, tail.size() - kTail);
  }
  const bool read = n == 0 && zip_fclose(f) == 0;
  if (n != 0) zip_fclose(f);
  if (!read) return false;
  return !IsXmlPart(name) || EndsItsRoot(head, tail, head.size() < kHead);
}

}  // namespace

bool PackageIsWhole(const QString& path) {
  int code = 0;
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) return false;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  bool whole = count > 0;
  for (zip_int64_t i = 0; whole && i < count; ++i) whole = PartIsWhole(zip, static_cast<zip_uint64_t>(i));
  zip_discard(zip);
  return whole;
}

}  // namespace kb::sheet
