/*
 * Converts one class-subject entry to and from its comma-joined settings text. KmsetToStr writes
 * the class, entry, name, teacher, room, requirement and one count per lesson kind. StrtoKmset
 * fits the split text to the field count that d.KeXZ calls for, adds the entry when asked, and
 * then writes the teacher through ChangeBanKmTea before the room, requirement and counts.
 */
#include "editors/kmset.h"

#include <QStringList>
#include <algorithm>

#include "model/class_subjects.h"
#include "model/lookups.h"
#include "platform/numbers.h"

namespace kb {

namespace {
// -1 when KeXZ is empty, which still leaves six commas in the blank text.
int LastKind(const Document& d) { return static_cast<int>(d.KeXZ.size()) - 1; }

// A count field as a 16-bit whole number; anything else is 0.
int CountOf(const QString& field) {
  int v = 0;
  if (!ToInt(field, &v)) return 0;
  // Out-of-range values are clamped, not refused: "40000" becomes 32767.
  return std::clamp(v, -32768, 32767);
}
}  // namespace

// K + 7 commas make K + 8 fields, that is six fixed fields and K + 1 counts. For example, with 3
// kinds (K = 2) there are 9 commas and 10 empty fields.
QString BlankKmset(const Document& d) { return QString(std::max(0, LastKind(d) + 7), u','); }

QString KmsetToStr(const Document& d, int banX, int kmX) {
  if (kmX < 0 || banX < 0 || banX >= static_cast<int>(d.Ban.size())) return BlankKmset(d);
  const BanRec& b = d.Ban[static_cast<size_t>(banX)];
  if (kmX >= static_cast<int>(b.Kms.size())) return BlankKmset(d);
  const BanKm& e = b.Kms[static_cast<size_t>(kmX)];
  QStringList f{QString::number(banX), QString::number(kmX), e.Name, e.Tea, e.Js, e.Ts};
  for (const KmXZ& x : e.XZ) f << QString::number(x.Ks);
  return f.join(u',');
}

int StrtoKmset(Document& d, int banX, int kmX, const QString& strX) {
  const int last = LastKind(d);
  // After the padding or trimming below, f[6 + k] exists for every kind k up to last.
  QStringList f = strX.split(u',');
  while (f.size() < last + 8) f << QString();
  while (f.size() > last + 8) f.removeLast();
  if (f[2].trimmed().isEmpty()) return 0;
  if (banX < 0 || banX >= static_cast<int>(d.Ban.size())) return 0;
  if (kmX == -1) {
    // The class of no grade takes no subjects (the pickers say so first).
    if (ClassOfNoGrade(d, banX)) return 0;
    // The new entry takes its name from the text, with no teacher; ChangeBanKmTea below sets the
    // teacher.
    kmX = AddBanKm(d, banX, f[2], QString());
    if (kmX < 0) return 0;  // a subject no class can take
  }
  auto& kms = d.Ban[static_cast<size_t>(banX)].Kms;
  if (kmX < 0 || kmX >= static_cast<int>(kms.size())) return 0;
  ChangeBanKmTea(d, banX, kms[static_cast<size_t>(kmX)].Tea, f[2], f[3]);
  // The reference is taken only after ChangeBanKmTea, which receives the whole document.
  BanKm& e = d.Ban[static_cast<size_t>(banX)].Kms[static_cast<size_t>(kmX)];
  e.Js = f[4];
  e.Ts = f[5];
  // XZ only grows, so counts of kinds past last are kept.
  if (static_cast<int>(e.XZ.size()) < last + 1) e.XZ.resize(static_cast<size_t>(last + 1));
  for (int k = 0; k <= last; ++k) e.XZ[static_cast<size_t>(k)].Ks = CountOf(f[6 + k]);
  return kmX;
}

}  // namespace kb
