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
#include "printing/settings_workbook.h"
#include "printing/window/print_commands.h"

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

  win.SetPrintCommands([&doc, &win](const std::vector<kb::PrintKbRec>& requests) { kb::PrintRequests(doc, &win, requests); },
                       [&doc, &win] { kb::PrintOverview(doc, &win); });
  win.SetSettingsWorkbook(
      [&doc, &win](const QString& path, QString* detail) { return kb::ImportSettings(doc, &win, path, detail); },
      [&doc](const QString& path) { return kb::OutKbSet(doc, path); });
  // The grids' print buttons take kb::PrintOne(doc, &win, kind, index, content).

  kb::StartUp(doc, win);
  return app.exec();
}
