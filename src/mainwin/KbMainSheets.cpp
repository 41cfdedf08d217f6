// The property sheets' entries: the Data menu, toolbar buttons 3, 4, 6, 7 and
// 11 and the tree's 设置. The sheets live in the editors' library; the program
// hands their openers over.
#include <QAction>

#include "mainwin/KbMain.h"
#include "model/lookups.h"

namespace kb {

namespace {
// Toolbar button -> the Data menu item that opens the same sheet ("" for none).
const char* MenuOfButton(int index) {
  switch (index) {
    case 3:
      return "Menu_D_Tea";
    case 4:
      return "Menu_D_Lj";
    case 6:
      return "Menu_D_Km";
    case 7:
      return "Menu_D_Js";
    default:
      return "";
  }
}
}  // namespace

void KbMain::SetSheetOpeners(SheetOpeners openers) {
  sheets_ = std::move(openers);
  const struct {
    int button;
    const std::function<void(int)>* open;
  } entries[] = {{3, &sheets_.tea}, {4, &sheets_.lj}, {6, &sheets_.gp}, {7, &sheets_.js}, {11, &sheets_.hb}};
  for (const auto& e : entries) {
    const bool on = static_cast<bool>(*e.open);
    tool_[static_cast<size_t>(e.button)]->setEnabled(on);
    if (QAction* item = Action(QString::fromLatin1(MenuOfButton(e.button)))) {
      item->setEnabled(on);
      disconnect(item, &QAction::triggered, this, nullptr);
      const int button = e.button;
      if (on) connect(item, &QAction::triggered, this, [this, button] { OpenSheetOfButton(button); });
    }
  }
}

void KbMain::OpenSheetOfButton(int index) {
  if (running_) return;
  const std::function<void(int)>* open = nullptr;
  switch (index) {
    case 3:
      open = &sheets_.tea;
      break;
    case 4:
      open = &sheets_.lj;
      break;
    case 6:
      open = &sheets_.gp;
      break;
    case 7:
      open = &sheets_.js;
      break;
    case 11:
      open = &sheets_.hb;
      break;
    default:
      return;
  }
  if (*open) (*open)(-1);
}

void KbMain::Menu_R_Set_Click() {
  if (running_) return;
  const QString prefix = curKey_.left(3), name = curKey_.mid(3);
  if (prefix == QLatin1String("Ste") && sheets_.tea) {
    sheets_.tea(FindTea(d_, name));
  } else if (prefix == QLatin1String("Sjs") && sheets_.js) {
    sheets_.js(FindJs(d_, name));
  } else if (prefix == QLatin1String("Sgp") && sheets_.gp) {
    sheets_.gp(FindGp(d_, name));
  } else if (prefix == QLatin1String("Mlj") && sheets_.lj) {
    sheets_.lj(FindLj(d_, name));
  }
}

}  // namespace kb
