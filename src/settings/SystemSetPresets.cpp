// The preset grid page (placeholder until the shared cell grid is in).
#include <QWidget>

#include "settings/SystemSet.h"
#include "settings/settings_presets.h"

namespace kb {

QWidget* SystemSet::BuildPresetsPage() { return new QWidget; }
void SystemSet::ShowYsGrid() { NoteYsGridBuilt(s_); }
void SystemSet::PlaceYsGrid() {}
void SystemSet::YsCellClick(int, Qt::MouseButton) {}
void SystemSet::YsRowHeadingClick(int) {}
void SystemSet::YsColumnHeadingClick(int) {}

}  // namespace kb
