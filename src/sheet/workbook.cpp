/*
 * Workbook owns its sheets through unique_ptr in tab order. active_ is -1 until the first sheet is
 * added, and added_ counts every sheet added by either method, so AddWorksheet's default names
 * keep growing.
 */
#include "sheet/workbook.h"

namespace kb::sheet {

Worksheet& Workbook::AddWorksheet() {
  ++added_;
  // Inserting at the active index puts the new sheet before the active one, and active_ then
  // points at the new sheet.
  const size_t at = active_ < 0 ? 0 : static_cast<size_t>(active_);
  sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(at),
                 std::make_unique<Worksheet>(QStringLiteral("Sheet%1").arg(added_)));
  active_ = static_cast<int>(at);
  return *sheets_[at];
}

Worksheet& Workbook::AppendWorksheet(const QString& name) {
  // Counted here too: after a reader appends three sheets, AddWorksheet names its sheet Sheet4.
  ++added_;
  sheets_.push_back(std::make_unique<Worksheet>(name));
  if (active_ < 0) active_ = 0;
  return *sheets_.back();
}

Worksheet* Workbook::Sheet(const QString& name) {
  for (auto& s : sheets_) {
    // Names match case-insensitively; the first in tab order wins.
    if (s->Name.compare(name, Qt::CaseInsensitive) == 0) return s.get();
  }
  return nullptr;
}

const Worksheet* Workbook::Sheet(const QString& name) const {
  // The const overload only reads, so casting away const to reuse the search changes nothing.
  return const_cast<Workbook*>(this)->Sheet(name);
}

Worksheet* Workbook::ActiveSheet() { return active_ < 0 ? nullptr : sheets_[static_cast<size_t>(active_)].get(); }

const Worksheet* Workbook::ActiveSheet() const { return const_cast<Workbook*>(this)->ActiveSheet(); }

}  // namespace kb::sheet
