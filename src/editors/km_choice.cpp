/*
 * Keeps the parsed assignment entries across grade tabs. Each entry's Row links it to its item in
 * the visible list. SaveKmChecks copies ticks back only through those links, so Load, ChangeTab
 * and Result keep every tab's ticks.
 */
#include "editors/km_choice.h"

namespace kb {

void KmChoice::Load(const QString& sstr) {
  recs_ = StrtoSZ(sstr);
  items.clear();
  FillKmList(0);
}

void KmChoice::FillKmList(int g) {
  tab_ = g;
  items.clear();
  // Rows are reset first so entries of the tab just left cannot take ticks from the new list.
  for (SzRec& r : recs_) r.Row = -1;
  if (g < 0 || g >= static_cast<int>(d_.Lj.size())) return;
  const QString& grade = d_.Lj[static_cast<size_t>(g)].Name;
  for (SzRec& r : recs_) {
    if (r.Ban < 0 || r.Ban >= static_cast<int>(d_.Ban.size())) continue;
    const BanRec& b = d_.Ban[static_cast<size_t>(r.Ban)];
    if (b.LjName != grade || r.Km < 0 || r.Km >= static_cast<int>(b.Kms.size())) continue;
    // Row is the item's index in the list being built.
    r.Row = static_cast<int>(items.size());
    items.push_back({b.Kms[static_cast<size_t>(r.Km)].Name + u' ' + b.Name + u' ' + r.Tea, r.Sel});
  }
}

void KmChoice::SaveKmChecks() {
  for (SzRec& r : recs_)
    if (r.Row >= 0 && r.Row < static_cast<int>(items.size())) r.Sel = items[static_cast<size_t>(r.Row)].checked;
}

void KmChoice::ChangeTab(int g) {
  SaveKmChecks();
  FillKmList(g);
}

void KmChoice::ClearVisible() {
  for (Item& i : items) i.checked = false;
}

QString KmChoice::Result() {
  SaveKmChecks();
  return SZtoStr(recs_);
}

}  // namespace kb
