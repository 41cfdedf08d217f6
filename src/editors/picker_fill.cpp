/*
 * Builds the teacher and group pickers' item lists in document order. An item is selected when its
 * name exactly equals one of the "|" parts of the text handed in.
 */
#include "editors/picker_fill.h"

#include <QStringList>

namespace kb {

namespace {
bool Named(const QStringList& parts, const QString& name) { return parts.contains(name); }
}  // namespace

std::vector<PickItem> TeaPickItems(const Document& d, const QString& teaString) {
  const QStringList parts = teaString.split(u'|');
  std::vector<PickItem> items;
  for (const TeaRec& t : d.Tea) {
    // The unnamed entry of an empty list is no teacher.
    if (t.Name.isEmpty() && d.Tea.size() == 1) continue;
    // A sex code outside 0..2 shows as 0, so the picture stays between 1 and 3.
    const int sex = t.Sex >= 0 && t.Sex <= 2 ? t.Sex : 0;
    items.push_back({t.Name, sex + 1, Named(parts, t.Name)});
  }
  return items;
}

std::vector<PickItem> GroupPickItems(const Document& d, const QString& gpTxt, bool allEntries) {
  // An empty text gives no parts; splitting "" would give one empty part, which would match an
  // unnamed group.
  const QStringList parts = gpTxt.isEmpty() ? QStringList() : gpTxt.split(u'|');
  std::vector<PickItem> items;
  for (const GpRec& g : d.Gp) {
    if (g.Name.isEmpty() && d.Gp.size() == 1) continue;
    if (g.IsKm && !allEntries) continue;
    items.push_back({g.Name, 1, Named(parts, g.Name)});
  }
  return items;
}

}  // namespace kb
