// The .xlsx reader: the package's workbook, its relationships, the shared
// strings and the sheets' cell values, read with libzip and pugixml. Every part
// is inflated under a running limit, and a part that declares a document type
// is refused.
#include <zip.h>

#include <QHash>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "platform/utf8_text.h"
#include "sheet/address.h"
#include "sheet/date_text.h"
#include "sheet/workbook_reader.h"

namespace kb::sheet {

namespace {

// What the parsed tree of `xml` may take at most: each start tag an element
// and a text, each "=" an attribute (pugixml's nodes and attributes on a 64-bit
// machine, rounded up), so that a part of tiny elements is refused before it
// is parsed.
qint64 ParsedBytes(const QByteArray& xml) {
  constexpr qint64 kNode = 72, kAttribute = 48;
  qint64 starts = 0, equals = 0;
  const char* p = xml.constData();
  const char* end = p + xml.size();
  for (; p < end; ++p) {
    if (*p == '<' && p + 1 < end && p[1] != '/') ++starts;
    else if (*p == '=') ++equals;
  }
  return (2 * starts + 1) * kNode + equals * kAttribute;
}

class Package {
 public:
  Package(const QByteArray& bytes, const ReadLimits& limits) : limits_(limits) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &ze);
    if (src) {
      zip_ = zip_open_from_source(src, ZIP_RDONLY, &ze);
      if (!zip_) zip_source_free(src);
    }
    zip_error_fini(&ze);
  }
  ~Package() {
    if (zip_) zip_discard(zip_);
  }
  bool IsOpen() const { return zip_ != nullptr; }
  bool Has(const QString& name) const { return zip_ && zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }

  // The inflated part, counted against the limit while it inflates.
  bool Read(const QString& name, QByteArray* out, QString* error) {
    zip_file_t* f = zip_fopen(zip_, name.toUtf8().constData(), 0);
    if (!f) {
      *error = MsgBrokenWorkbook(QStringLiteral("缺少部件 %1").arg(name));
      return false;
    }
    out->clear();
    char buf[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
      inflated_ += n;
      if (inflated_ > limits_.maxInflatedBytes) {
        zip_fclose(f);
        *error = QStringLiteral("工作簿太大（解压后超过 %1 字节），不能读入。").arg(limits_.maxInflatedBytes);
        return false;
      }
      out->append(buf, static_cast<qsizetype>(n));
    }
    zip_fclose(f);
    if (n < 0) {
      *error = MsgBrokenWorkbook(QStringLiteral("部件 %1 已损坏").arg(name));
      return false;
    }
    return true;
  }

  // The part parsed as XML into doc, which parses it in place in *bytes (so
  // *bytes must outlive doc). A document type declaration is refused, and so
  // is a part whose parsed form would pass the limit.
  bool Xml(const QString& name, QByteArray* bytes, pugi::xml_document* doc, QString* error) {
    if (!Read(name, bytes, error)) return false;
    if (bytes->contains("<!DOCTYPE") || bytes->contains("<!doctype")) {
      *error = QStringLiteral("工作簿的部件 %1 含有文档类型声明，为安全起见不能读入。").arg(name);
      return false;
    }
    if (ParsedBytes(*bytes) > limits_.maxParsedXmlBytes) {
      *error = QStringLiteral("工作簿太大（部件 %1 的元素太多），不能读入。").arg(name);
      return false;
    }
    // Line ends as stored (a CR stays a CR); a text of blanks alone stays.
    const unsigned opts = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    if (!doc->load_buffer_inplace(bytes->data(), static_cast<size_t>(bytes->size()), opts)) {
      *error = MsgBrokenWorkbook(QStringLiteral("部件 %1 不是有效的 XML").arg(name));
      return false;
    }
    return true;
  }

 private:
  zip_t* zip_ = nullptr;
  const ReadLimits& limits_;
  qint64 inflated_ = 0;
};

// Local name of an element ("x:c" -> "c").
const char* Local(const pugi::xml_node& n) {
  const char* name = n.name();
  const char* colon = strrchr(name, ':');
  return colon ? colon + 1 : name;
}

pugi::xml_node Child(const pugi::xml_node& n, const char* local) {
  for (pugi::xml_node c : n.children()) {
    if (strcmp(Local(c), local) == 0) return c;
  }
  return {};
}

QString Utf8(const char* s) { return QString::fromUtf8(s); }

// A cell's text, every character kept: a leading U+FEFF is part of it.
QString StoredText(const pugi::xml_node& t) { return Utf8Text(t.text().get()); }

// The text of a string item: its own <t>, or its runs' <t> joined; phonetic
// runs left out.
QString ItemText(const pugi::xml_node& si) {
  QString out;
  for (pugi::xml_node c : si.children()) {
    const char* n = Local(c);
    if (strcmp(n, "t") == 0) out += StoredText(c);
    else if (strcmp(n, "r") == 0) {
      if (pugi::xml_node t = Child(c, "t")) out += StoredText(t);
    }
  }
  return DecodeEscapes(out);
}

// A relationship target relative to the folder of `from` ("xl/workbook.xml").
QString ResolveTarget(const QString& from, const QString& target) {
  if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
  QString dir = from.left(from.lastIndexOf(QLatin1Char('/')) + 1);
  QString t = target;
  while (t.startsWith(QStringLiteral("../"))) {
    t = t.mid(3);
    dir.chop(1);
    dir = dir.left(dir.lastIndexOf(QLatin1Char('/')) + 1);
  }
  return dir + t;
}

QString RelsOf(const QString& part) {
  const int slash = static_cast<int>(part.lastIndexOf(QLatin1Char('/')));
  return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct Rel {
  QString type, target;
};

// Id -> relationship of a part's internal relationships.
bool ReadRels(Package& pkg, const QString& part, QHash<QString, Rel>* out, QString* error) {
  const QString name = RelsOf(part);
  if (!pkg.Has(name)) return true;
  QByteArray bytes;
  pugi::xml_document doc;
  if (!pkg.Xml(name, &bytes, &doc, error)) return false;
  for (pugi::xml_node r : doc.document_element().children()) {
    if (strcmp(Local(r), "Relationship") != 0) continue;
    if (QString::fromUtf8(r.attribute("TargetMode").value()) == QStringLiteral("External")) continue;
    out->insert(Utf8(r.attribute("Id").value()), Rel{Utf8(r.attribute("Type").value()), ResolveTarget(part, Utf8(r.attribute("Target").value()))});
  }
  return true;
}

// What each cell format (the index a cell's "s" names) makes of a number, and
// the workbook's epoch.
struct NumberStyles {
  std::vector<DateKind> kinds;
  bool date1904 = false;

  // A number with what the cell's format `s` makes of it.
  CellValue Value(const pugi::xml_node& cell, double n) const {
    const unsigned s = cell.attribute("s").as_uint();
    return CellValue::Dated(n, s < kinds.size() ? kinds[s] : DateKind::None, date1904);
  }
};

// The cell formats of the styles part: each one's number format, built in or
// given with its code.
bool ReadStyles(Package& pkg, const QString& part, NumberStyles* out, QString* error) {
  QByteArray bytes;
  pugi::xml_document doc;
  if (!pkg.Xml(part, &bytes, &doc, error)) return false;
  QHash<int, QString> codes;
  for (pugi::xml_node f : Child(doc.document_element(), "numFmts").children()) {
    if (strcmp(Local(f), "numFmt") == 0) codes.insert(f.attribute("numFmtId").as_int(), Utf8(f.attribute("formatCode").value()));
  }
  for (pugi::xml_node xf : Child(doc.document_element(), "cellXfs").children()) {
    if (strcmp(Local(xf), "xf") != 0) continue;
    const int id = xf.attribute("numFmtId").as_int();
    out->kinds.push_back(NumberFormatKind(id, codes.value(id)));
  }
  return true;
}

// The cells of a sheet part into ws; *cells counts the cells of the whole
// workbook against the limit. A cell holding an error value, or a formula
// whose result was not stored, refuses the file, naming it in *error and *cell
// (optional), as the .xls reader does.
bool ReadSheet(Package& pkg, const QString& part, const QStringList& shared, const NumberStyles& styles, Worksheet& ws,
               const ReadLimits& limits, qint64* cells, QString* error, QString* cell) {
  QByteArray bytes;
  pugi::xml_document doc;
  if (!pkg.Xml(part, &bytes, &doc, error)) return false;
  const pugi::xml_node data = Child(doc.document_element(), "sheetData");
  int row = 0;
  for (pugi::xml_node rn : data.children()) {
    if (strcmp(Local(rn), "row") != 0) continue;
    const int r = rn.attribute("r") ? rn.attribute("r").as_int() : row + 1;
    if (r < 1 || r > limits.maxRows) {
      *error = QStringLiteral("工作表“%1”的行号超出 1 到 %2 的范围，不能读入。").arg(ws.Name).arg(limits.maxRows);
      return false;
    }
    row = r;
    int col = 0;
    for (pugi::xml_node cn : rn.children()) {
      if (strcmp(Local(cn), "c") != 0) continue;
      int cr = row, cc = col + 1;
      if (cn.attribute("r")) {
        if (!ParseCellAddress(Utf8(cn.attribute("r").value()), &cr, &cc) || cr != row) {
          *error = MsgBrokenWorkbook(QStringLiteral("工作表“%1”中有无法识别的单元格地址").arg(ws.Name));
          return false;
        }
      } else if (cc > kMaxColumns) {
        *error = QStringLiteral("工作表“%1”中有单元格超出最后一列（第 %2 列）。").arg(ws.Name).arg(kMaxColumns);
        return false;
      }
      col = cc;
      const QString type = Utf8(cn.attribute("t").value());
      const pugi::xml_node v = Child(cn, "v");
      const bool formula = !Child(cn, "f").empty();
      const auto refuse = [&](UnreadCell why) { return RefuseUnreadCell(ws.Name, cr, cc, why, error, cell); };
      // A formula's result is its <v>; only a text result may be empty (="").
      // An inline string carries its text in <is>, and an error is refused
      // below.
      if (formula && type != QStringLiteral("inlineStr") && type != QStringLiteral("e") &&
          (!v || (type != QStringLiteral("str") && QString::fromUtf8(v.text().get()).trimmed().isEmpty())))
        return refuse(UnreadCell::NoResult);
      CellValue value;
      if (type == QStringLiteral("s")) {
        bool ok = false;
        const int i = QString::fromUtf8(v.text().get()).trimmed().toInt(&ok);
        if (v && ok && i >= 0 && i < shared.size()) value = CellValue::Text(shared[i]);
      } else if (type == QStringLiteral("str")) {
        value = CellValue::Text(DecodeEscapes(StoredText(v)));
      } else if (type == QStringLiteral("inlineStr")) {
        if (pugi::xml_node is = Child(cn, "is")) value = CellValue::Text(ItemText(is));
      } else if (type == QStringLiteral("b")) {
        if (v) value = CellValue::Flag(QString::fromUtf8(v.text().get()).trimmed() == QStringLiteral("1"));
      } else if (type == QStringLiteral("e")) {
        return refuse(formula ? UnreadCell::FormulaError : UnreadCell::ErrorValue);
      } else if (type == QStringLiteral("d")) {
        // A date in ISO 8601: its serial number, as a number cell holds it.
        double n = 0;
        if (v && !IsoSerial(Utf8(v.text().get()), styles.date1904, &n)) return refuse(UnreadCell::UnknownDate);
        if (v) value = formula ? CellValue::Number(n) : styles.Value(cn, n);
      } else if (v) {
        bool ok = false;
        const double n = QString::fromUtf8(v.text().get()).trimmed().toDouble(&ok);
        // A formula's result is a number whatever its format, as in an .xls.
        if (ok) value = formula ? CellValue::Number(n) : styles.Value(cn, n);
      }
      if (value.type == CellValue::Type::Text && value.text.size() > limits.maxTextLength) {
        *error = QStringLiteral("工作表“%1”中有文字超过 %2 个字符，不能读入。").arg(ws.Name).arg(limits.maxTextLength);
        return false;
      }
      if (value.IsEmpty()) continue;
      if (++*cells > limits.maxCells) {
        *error = QStringLiteral("工作簿太大（超过 %1 个单元格），不能读入。").arg(limits.maxCells);
        return false;
      }
      ws.At(cr, cc).value = value;
    }
  }
  return true;
}

bool EndsWith(const QString& type, const char* tail) { return type.endsWith(QString::fromLatin1(tail)); }

}  // namespace

bool ReadXlsx(const QByteArray& bytes, Workbook& wb, QString* error, const ReadLimits& limits, QString* cell) {
  if (cell) cell->clear();
  Package pkg(bytes, limits);
  if (!pkg.IsOpen()) {
    *error = MsgBrokenWorkbook(QStringLiteral("zip 结构损坏"));
    return false;
  }
  // The workbook part, named by the package's relationships.
  QHash<QString, Rel> rootRels;
  if (!ReadRels(pkg, QString(), &rootRels, error)) return false;
  QString book = QStringLiteral("xl/workbook.xml");
  for (const Rel& r : rootRels) {
    if (EndsWith(r.type, "/officeDocument")) book = r.target;
  }
  QByteArray bookBytes;
  pugi::xml_document doc;
  if (!pkg.Xml(book, &bookBytes, &doc, error)) return false;
  QHash<QString, Rel> rels;
  if (!ReadRels(pkg, book, &rels, error)) return false;

  QStringList shared;
  for (const Rel& r : rels) {
    if (!EndsWith(r.type, "/sharedStrings")) continue;
    QByteArray sstBytes;
    pugi::xml_document sst;
    if (!pkg.Xml(r.target, &sstBytes, &sst, error)) return false;
    for (pugi::xml_node si : sst.document_element().children()) {
      if (strcmp(Local(si), "si") != 0) continue;
      // No more strings than cells could use.
      if (shared.size() >= limits.maxCells) {
        *error = QStringLiteral("工作簿太大（共享文字超过 %1 条），不能读入。").arg(limits.maxCells);
        return false;
      }
      shared << ItemText(si);
      if (shared.back().size() > limits.maxTextLength) {
        *error = QStringLiteral("工作簿中有文字超过 %1 个字符，不能读入。").arg(limits.maxTextLength);
        return false;
      }
    }
  }

  NumberStyles styles;
  const QString epoch = Utf8(Child(doc.document_element(), "workbookPr").attribute("date1904").value());
  styles.date1904 = epoch == QStringLiteral("1") || epoch == QStringLiteral("true");
  for (const Rel& r : rels) {
    // Without its styles part every number reads as a number.
    if (EndsWith(r.type, "/styles") && pkg.Has(r.target) && !ReadStyles(pkg, r.target, &styles, error)) return false;
  }

  Workbook out;
  qint64 cells = 0;
  for (pugi::xml_node s : Child(doc.document_element(), "sheets").children()) {
    if (strcmp(Local(s), "sheet") != 0) continue;
    QString id;
    for (pugi::xml_attribute a : s.attributes()) {
      const QString n = Utf8(a.name());
      if (n == QStringLiteral("r:id") || n.endsWith(QStringLiteral(":id"))) id = Utf8(a.value());
    }
    const auto it = rels.constFind(id);
    if (it == rels.constEnd() || !EndsWith(it->type, "/worksheet")) continue;  // chart sheets, macro sheets
    if (out.Count() >= limits.maxSheets) {
      *error = QStringLiteral("工作簿太大（超过 %1 张工作表），不能读入。").arg(limits.maxSheets);
      return false;
    }
    Worksheet& ws = out.AppendWorksheet(Utf8(s.attribute("name").value()));
    if (!ReadSheet(pkg, it->target, shared, styles, ws, limits, &cells, error, cell)) return false;
  }
  if (out.Count() == 0) {
    *error = QStringLiteral("工作簿中没有工作表。");
    return false;
  }
  wb = std::move(out);
  return true;
}

}  // namespace kb::sheet
