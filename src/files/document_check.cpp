#include "files/document_check.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <string>

#include "files/file_messages.h"
#include "files/value_text.h"
#include "files/document_sections.h"
#include "files/saved_size.h"
#include "files/xml_nodes.h"
#include "model/document_budget.h"
#include "model/storable_text.h"

namespace kb {

namespace {

// The document is six levels deep; anything far deeper is not ours, and the
// bound keeps every recursive walk short.
constexpr int kMaxDepth = 32;

bool IsXmlChar(unsigned long c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendUtf8(std::string& out, unsigned long c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Character data as the parser left it (references unresolved): resolves the
// five predefined entities and character references. False for any other
// reference, a reference to a character XML forbids, or a raw control character.
bool ResolveText(const char* s, std::string* out) {
  out->clear();
  for (const char* p = s; *p;) {
    const unsigned char ch = static_cast<unsigned char>(*p);
    if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') return false;
    if (ch != '&') {
      *out += *p++;
      continue;
    }
    const char* semi = std::strchr(p, ';');
    if (!semi) return false;
    const std::string ref(p + 1, semi);
    if (ref == "amp") *out += '&';
    else if (ref == "lt") *out += '<';
    else if (ref == "gt") *out += '>';
    else if (ref == "quot") *out += '"';
    else if (ref == "apos") *out += '\'';
    else if (ref.size() >= 2 && ref[0] == '#') {
      const bool hex = ref[1] == 'x';
      const std::string digits = ref.substr(hex ? 2 : 1);
      if (digits.empty() || digits.size() > 8) return false;
      unsigned long c = 0;
      for (char dch : digits) {
        int v;
        if (dch >= '0' && dch <= '9') v = dch - '0';
        else if (hex && dch >= 'a' && dch <= 'f') v = dch - 'a' + 10;
        else if (hex && dch >= 'A' && dch <= 'F') v = dch - 'A' + 10;
        else return false;
        c = c * (hex ? 16 : 10) + static_cast<unsigned long>(v);
      }
      if (!IsXmlChar(c)) return false;
      AppendUtf8(*out, c);
    } else {
      return false;  // an entity no DTD declares
    }
    p = semi + 1;
  }
  return true;
}

// U+FFFE and U+FFFF are valid UTF-8 but no XML characters; only a text with
// a lead byte 0xEF can hold one, and only such a text is decoded to be checked.
bool Carried(pugi::xml_node n) {
  return !std::strchr(n.value(), '\xEF') || XmlCanCarry(QString::fromUtf8(n.value()));
}

// Walks every node without recursion: depth bound, no DOCTYPE, one root
// element, character data resolved in place.
bool CheckTree(pugi::xml_document& doc, QString* detail) {
  int roots = 0;
  for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) ++roots;
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      *detail = QStringLiteral("text outside the root element");
      return false;
    }
    if (c.type() == pugi::node_declaration) {
      const QString enc = QString::fromUtf8(c.attribute("encoding").value());
      if (!enc.isEmpty() && enc.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0) {
        *detail = QStringLiteral("declared encoding %1").arg(enc);
        return false;
      }
    }
  }
  if (roots != 1) {
    *detail = QStringLiteral("%1 root elements").arg(roots);
    return false;
  }
  std::string resolved;
  int depth = 0;
  pugi::xml_node n = doc.first_child();
  while (n) {
    switch (n.type()) {
      case pugi::node_doctype:
        *detail = QStringLiteral("DOCTYPE");
        return false;
      case pugi::node_pcdata:
        if (std::strpbrk(n.value(), "&\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x11\x12\x13\x14"
                                    "\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f")) {
          if (!ResolveText(n.value(), &resolved)) {
            *detail = QStringLiteral("bad reference or character in the text of %1")
                          .arg(QString::fromUtf8(n.parent().name()));
            return false;
          }
          n.set_value(resolved.c_str());
        }
        if (!Carried(n)) {
          *detail = QStringLiteral("a character XML cannot carry in the text of %1")
                        .arg(QString::fromUtf8(n.parent().name()));
          return false;
        }
        break;
      case pugi::node_cdata:
        for (const char* p = n.value(); *p; ++p) {
          const unsigned char ch = static_cast<unsigned char>(*p);
          if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
            *detail = QStringLiteral("control character in CDATA");
            return false;
          }
        }
        if (!Carried(n)) {
          *detail = QStringLiteral("a character XML cannot carry in CDATA");
          return false;
        }
        break;
      default:
        break;
    }
    if (n.first_child()) {
      if (++depth > kMaxDepth) {
        *detail = QStringLiteral("nested too deep");
        return false;
      }
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
      if (n == doc) return true;
    }
    if (n) n = n.next_sibling();
  }
  return true;
}

// The value a setting will hold after the read: the element's when it converts.
int EffectiveInt(const DocumentSections& s, const char* name, int held) {
  const pugi::xml_node n = s.system.SelectFirst({name});
  int v = held;
  if (n) ParseInt16(TextOf(n), &v);
  return v;
}

// The entries of a list setting after the read: the parts of its text, else
// the held count.
qint64 EffectiveParts(const DocumentSections& s, const char* name, qint64 held) {
  const pugi::xml_node n = s.system.SelectFirst({name});
  if (!n) return held;
  const QString t = TextOf(n);
  return t.isEmpty() ? 0 : t.count(u',') + 1;
}

bool CheckShape(const DocumentSections& s, const Document& d, QString* detail) {
  const pugi::xml_node kinds = s.system.SelectFirst({"所有课性质"});
  const bool haveKinds = kinds ? !TextOf(kinds).isEmpty() : !d.KeXZ.isEmpty();
  return CheckShapeValues(EffectiveInt(s, "日课时", d.DayKs), EffectiveInt(s, "周数", d.WeekNum),
                          EffectiveInt(s, "上课天数", d.WeekDays), EffectiveInt(s, "开始星期", d.StartWeekDay),
                          haveKinds, detail);
}

// What the document claims once its shape is known: every class and teacher
// gets a cell per slot, every class subject a count per lesson kind.
DocumentClaim Claim(const DocumentSections& s, const Document& d) {
  DocumentClaim c;
  const qint64 dayKs = EffectiveInt(s, "日课时", d.DayKs);
  c.slotCount = dayKs * 7 * EffectiveInt(s, "周数", d.WeekNum);
  c.weeklyCells = dayKs * 7;
  c.kinds = EffectiveParts(s, "所有课性质", d.KeXZ.size());
  c.schoolSlots = std::max(EffectiveParts(s, "预设课表", static_cast<qint64>(d.YsKb.size())), c.slotCount) +
                  EffectiveParts(s, "课性质", static_cast<qint64>(d.KbXZ.size()));
  for (const pugi::xml_node& ban : s.root.SelectNodes({"班", "班"})) {
    ++c.classes;
    c.subjects += std::max<qint64>(1, static_cast<qint64>(CountNodes(ban, {"科目", "科目"})));
  }
  c.classes = std::max<qint64>(c.classes, static_cast<qint64>(d.Ban.size()));
  c.teachers = std::max<qint64>(static_cast<qint64>(s.root.CountNodes({"教师", "教师"})), static_cast<qint64>(d.Tea.size()));
  c.merged = std::max<qint64>(static_cast<qint64>(s.root.CountNodes({"特殊课程", "课程"})), static_cast<qint64>(d.Hb.size()));
  c.records = static_cast<qint64>(s.system.CountNodes({"课时", "课时"}) + s.system.CountNodes({"科目组", "科目组"}) +
                                  s.root.CountNodes({"年级", "年级"}) + s.root.CountNodes({"教室", "教室"}));
  return c;
}

// The counts the saved form will have at least. The open drops classes of no
// grade, so only a class whose grade the document will hold counts; a teacher
// after the first without a slot list keeps every slot free.
SavedShape SavedCounts(const DocumentSections& s, const Document& d, const DocumentClaim& claim) {
  SavedShape out;
  out.slotCount = claim.slotCount;
  out.weeklyCells = claim.weeklyCells;
  out.kinds = claim.kinds;
  // Entry 0 of a list is the held one, which an element it lacks leaves as it was.
  auto textOr = [](pugi::xml_node record, const char* name, size_t k, const QString& held) {
    const pugi::xml_node n = record.child(name);
    return n ? TextOf(n) : k == 0 ? held : QString();
  };
  QSet<QString> grades;
  const std::vector<pugi::xml_node> gradeNodes = s.root.SelectNodes({"年级", "年级"});
  if (gradeNodes.empty())
    for (const LjRec& l : d.Lj) grades.insert(l.Name);
  for (size_t k = 0; k < gradeNodes.size(); ++k)
    grades.insert(textOr(gradeNodes[k], "名称", k, d.Lj.empty() ? QString() : d.Lj[0].Name));
  const std::vector<pugi::xml_node> classNodes = s.root.SelectNodes({"班", "班"});
  for (size_t k = 0; k < classNodes.size(); ++k) {
    if (!grades.contains(textOr(classNodes[k], "年级名", k, d.Ban.empty() ? QString() : d.Ban[0].LjName))) continue;
    ++out.classes;
    out.subjects += std::max<qint64>(1, static_cast<qint64>(CountNodes(classNodes[k], {"科目", "科目"})));
  }
  const std::vector<pugi::xml_node> teacherNodes = s.root.SelectNodes({"教师", "教师"});
  out.teachers = static_cast<qint64>(teacherNodes.size());
  for (size_t k = 1; k < teacherNodes.size(); ++k) {
    const pugi::xml_node kb = teacherNodes[k].child("课表");
    if (!kb || TextOf(kb).isEmpty()) ++out.freeTeachers;
  }
  out.merged = static_cast<qint64>(s.root.CountNodes({"特殊课程", "课程"}));
  return out;
}

}  // namespace

bool CheckDocument(const QByteArray& xml, const Document& d, pugi::xml_document& doc,
                   DocumentReader::Error* error, QString* detail) {
  *error = DocumentReader::Error::NotTimetable;
  if (xml.isEmpty()) {
    *detail = QStringLiteral("empty reply");
    return false;
  }
  if (!xml.isValidUtf8()) {
    *detail = QStringLiteral("not UTF-8");
    return false;
  }
  // XML has no NUL character, and the parser would take one for the end.
  if (xml.contains('\0')) {
    *detail = QStringLiteral("NUL byte");
    return false;
  }
  QByteArrayView body(xml);
  if (body.startsWith("\xEF\xBB\xBF")) body = body.sliced(3);
  // References are resolved by CheckTree, which refuses undeclared entities;
  // line ends and blanks inside values stay exactly as stored.
  const unsigned flags = pugi::parse_cdata | pugi::parse_declaration | pugi::parse_doctype |
                         pugi::parse_ws_pcdata_single;
  const pugi::xml_parse_result parsed = doc.load_buffer(body.data(), static_cast<size_t>(body.size()), flags,
                                                        pugi::encoding_utf8);
  if (!parsed) {
    *detail = QStringLiteral("not well-formed: %1 at byte %2")
                  .arg(QString::fromUtf8(parsed.description()))
                  .arg(static_cast<qint64>(parsed.offset));
    return false;
  }
  if (!CheckTree(doc, detail)) return false;
  const pugi::xml_node root = doc.child("课表信息");
  const DocumentSections s(root);
  const pugi::xml_node version = s.system.SelectFirst({"版本"});
  if (!root || !version) {
    *detail = QStringLiteral("no element 课表信息/系统/版本");
    return false;
  }
  const QString v = TextOf(version);
  if (v != DocumentVersion()) {
    *error = DocumentReader::Error::VersionTooHigh;
    *detail = QStringLiteral("version %1").arg(v);
    return false;
  }
  if (!CheckShape(s, d, detail)) return false;
  const DocumentClaim claim = Claim(s, d);
  if (!WithinBudget(claim)) {
    *error = DocumentReader::Error::TooLarge;
    *detail = QStringLiteral("%1 bytes of tables").arg(DocumentBytes(claim));
    return false;
  }
  // A document the store could never take back is refused before it is read.
  const qint64 least = LeastSavedBytes(SavedCounts(s, d, claim));
  if (least > kStoreMaxBytes) {
    *error = DocumentReader::Error::TooLarge;
    *detail = QStringLiteral("at least %1 bytes saved").arg(least);
    return false;
  }
  *error = DocumentReader::Error::None;
  detail->clear();
  return true;
}

}  // namespace kb
