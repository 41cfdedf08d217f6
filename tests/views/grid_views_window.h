// The main window on the template school with the class, teacher and grade views
// installed, as the program hands them over at start-up; shown.
#pragma once

#include <memory>

#include "mainwin/mainwin_support.h"
#include "views/BanKB.h"
#include "views/LjKB.h"
#include "views/TeaKB.h"

namespace kb::test {

struct GridViewsWindow {
  std::unique_ptr<KbMain> w;
  BanKB* ban;
  TeaKB* tea;
  LjKB* lj;
};

inline GridViewsWindow ShowGridViewsWindow(Document& d, Prompt& prompt) {
  GridViewsWindow g{TemplateWindow(d, prompt), new BanKB(d), new TeaKB(d), new LjKB(d)};
  g.w->InstallView(KbMain::View::BanKB1, g.ban);
  g.w->InstallView(KbMain::View::TeaKB1, g.tea);
  g.w->InstallView(KbMain::View::LjKB1, g.lj);
  g.w->show();
  return g;
}

}  // namespace kb::test
