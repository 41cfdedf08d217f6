#include "mainwin/StartUp.h"

#include <QAction>

#include "mainwin/KbMain.h"
#include "model/default_limits.h"
#include "model/init_data.h"
#include "model/template.h"

namespace kb {

void StartUp(Document& d, KbMain& win, const QString& settingsWarning) {
  InitData(d);
  NewDemoKb(d);
  if (d.MaxDay[40] == 0) SetDefMax(d);
  win.show();
  win.repaint();
  win.Action(QStringLiteral("Menu_F_SaveAs"))->setVisible(false);
  // Before the wizard, whose 完成 saves, or an open: the user learns first
  // that the settings (the school's identifier, say) are not what they wrote.
  if (!settingsWarning.isEmpty()) d.prompt().Message(settingsWarning);
  // Without a document to open, the wizard shows over the template school,
  // which stays when the wizard is cancelled.
  if (!d.KbFileName.isEmpty()) {
    win.Menu_F_Open_Click();
  } else {
    win.Menu_F_New_Click();
  }
}

}  // namespace kb
