#include <QApplication>

#include "engine/placement_check.h"
#include "engine/whole_school_run.h"
#include "files/installation_settings.h"
#include "mainwin/AppTitle.h"
#include "mainwin/KbMain.h"
#include "mainwin/QtPrompt.h"
#include "mainwin/StartUp.h"
#include "model/document.h"
#include "platform/random_source.h"
#include "views/BanKB.h"
#include "views/TeaKB.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kb::SetApplicationTitle();

  kb::SeededRandom random(kb::SeededRandom::ClockSeed());
  kb::Document doc;
  doc.Random = &random;
  // Without the settings file the program runs unconnected: nothing to open.
  kb::ReadInstallationSettings(doc, kb::InstallationSettingsPath(), nullptr);

  // The window loads before the document is first initialised: it is the
  // observer the initialiser's tree rebuild talks to.
  kb::KbMain win(doc);
  kb::QtPrompt prompt(&win);
  doc.Asker = &prompt;
  win.SetPlacementCheck(&kb::CheckKe);
  win.SetRunRoutine([](kb::Document& d, kb::RunSink& sink) { return kb::doTarvo(d, sink).Report; });
  // The class and teacher grids; their settings, print and title hooks stay
  // unset until the property sheets, printing and the timetable window exist.
  win.InstallView(kb::KbMain::View::BanKB1, new kb::BanKB(doc));
  win.InstallView(kb::KbMain::View::TeaKB1, new kb::TeaKB(doc));

  kb::StartUp(doc, win);
  return app.exec();
}
