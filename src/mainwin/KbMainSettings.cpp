// The main window's way to the system settings dialog, which it does not link:
// the program hands it the opener.
#include <QAction>

#include "mainwin/KbMain.h"

namespace kb {

void KbMain::SetSystemSettings(std::function<void()> open) {
  const bool had = static_cast<bool>(systemSet_);
  systemSet_ = std::move(open);
  QAction* item = Action(QStringLiteral("Menu_D_System"));
  item->setEnabled(static_cast<bool>(systemSet_));
  tool_[8]->setEnabled(static_cast<bool>(systemSet_));
  if (!had) connect(item, &QAction::triggered, this, &KbMain::Menu_D_System_Click);
}

void KbMain::Menu_D_System_Click() {
  if (running_ || !systemSet_) return;
  systemSet_();
}

}  // namespace kb
