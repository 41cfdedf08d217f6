// The main window on the template school with the class, teacher and grade views
// installed, as the program hands them over at start-up; shown.
#pragma once

#include <memory>

#include <QStringList>

#include "mainwin/mainwin_support.h"
#include "model/slots.h"
#include "views/KBGrid.h"
#include "views/LjKBGrid.h"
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

// Every cell caption a view shows.
inline QStringList Captions(const Document& d, ViewControl& v) {
  QStringList out;
  if (auto* b = dynamic_cast<BanKB*>(&v)) {
    for (int s = 0; s <= MaxNjs(d); ++s) out << b->KBGrid1()->LabKB(s).Caption();
  } else if (auto* t = dynamic_cast<TeaKB*>(&v)) {
    for (int s = 0; s <= MaxNjs(d); ++s) out << t->KBGrid1()->LabKB(s).Caption();
  } else if (auto* l = dynamic_cast<LjKB*>(&v)) {
    for (const GridText& c : l->LjKBGrid1()->Table().Surface.PlainCells) out << c.Caption;
  }
  return out;
}

}  // namespace kb::test
