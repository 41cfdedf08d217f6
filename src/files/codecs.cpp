/*
 * Converts the eight teacher day limits and a teacher's slot list between Document fields and
 * delimited text. JxcsStr and TeaKbStr encode on empty text and decode otherwise, and both
 * decoders report conversion failure through the optional ok flag.
 */
#include "files/codecs.h"

#include <array>

#include "files/value_text.h"
#include "model/slots.h"

namespace kb {

namespace {
// The eight teacher day limits in their stored order.
template <typename Doc>
auto Limits(Doc& d) {
  // The order of this array fixes the order of the parts, and the encoder and the decoder both
  // index it.
  return std::array{&d.TeaMaxKs, &d.TeaMaxZk, &d.TeaMaxSwZk, &d.TeaMaxXwZk,
                    &d.TeaMinKs, &d.TeaMinZk, &d.TeaMinSwZk, &d.TeaMinXwZk};
}

void SetOk(bool* ok, bool v) {
  if (ok) *ok = v;
}
}  // namespace

QString EncodeJxcs(const Document& d) {
  QStringList parts;
  for (const int* v : Limits(d)) parts << QString::number(*v);
  return parts.join(u'|');
}

QString EncodeTeaKb(const TeaRec& t) {
  QString out;
  out.reserve(static_cast<qsizetype>(t.Kb.size()) * 3);
  for (size_t k = 0; k < t.Kb.size(); ++k) {
    if (k) out += u',';
    out += QString::number(t.Kb[k]);
  }
  return out;
}

QString JxcsStr(Document& d, const QString& text, bool* ok) {
  SetOk(ok, true);
  if (text.isEmpty()) return EncodeJxcs(d);
  const auto limits = Limits(d);
  const QStringList parts = SplitParts(text, u'|');
  for (int k = 0; k < 8; ++k) {
    int v = 0;
    // The value is parsed into a local, so a failing part leaves its limit untouched; the limits
    // before it already hold their new values.
    if (k >= parts.size() || !ParseInt16(parts[k], &v)) {
      SetOk(ok, false);
      break;
    }
    *limits[k] = v;
  }
  return QString();
}

QString TeaKbStr(Document& d, int tea, const QString& text, bool* ok) {
  SetOk(ok, true);
  if (tea < 0 || tea >= static_cast<int>(d.Tea.size())) {
    SetOk(ok, false);
    return QString();
  }
  TeaRec& t = d.Tea[tea];
  if (text.isEmpty()) return EncodeTeaKb(t);
  // A slot without a value is free: 0 would name class 0.
  const int slotCount = std::max(0, MaxNjs(d) + 1);
  std::vector<int> kb(static_cast<size_t>(slotCount), -1);
  const QStringList parts = SplitParts(text, u',');
  // For example, MaxNjs 4 gives 5 slots, and the text "3,7" yields 3, 7, -1, -1, -1, while
  // "1,2,3,4,5,6" drops its sixth part.
  const int n = std::min(slotCount, static_cast<int>(parts.size()));
  for (int k = 0; k < n; ++k) {
    if (!ParseInt16(parts[k], &kb[static_cast<size_t>(k)])) {
      SetOk(ok, false);
      break;
    }
  }
  // The list is replaced even after a failed part, so the slots from the failing one on read -1.
  t.Kb = std::move(kb);
  return QString();
}

}  // namespace kb
