#include <QApplication>
#include <QTimer>

#include "editors/Editors.h"
#include "engine/placement_check.h"
#include "engine/whole_school_run.h"
#include "files/installation_settings.h"
#include "mainwin/AppTitle.h"
#include "mainwin/KbMain.h"
#include "mainwin/QtPrompt.h"
#include "mainwin/StartUp.h"
#include "model/document.h"
#include "platform/random_source.h"
#include "settings/NewSystemForm.h"
#include "settings/SystemSet.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kb::SetApplicationTitle();

  kb::SeededRandom random(kb::SeededRandom::ClockSeed());
  kb::Document doc;
  doc.Random = &random;
  // Without the settings file the program runs unconnected: nothing to open.
  QString settingsWarning;
  kb::ReadInstallationSettings(doc, kb::InstallationSettingsPath(), nullptr, &settingsWarning);

  // The window loads before the document is first initialised: it is the
  // observer the initialiser's tree rebuild talks to.
  kb::KbMain win(doc);
  kb::QtPrompt prompt(&win);
  doc.Asker = &prompt;
  win.SetPlacementCheck(&kb::CheckKe);
  win.SetRunRoutine([](kb::Document& d, kb::RunSink& sink) { return kb::doTarvo(d, sink).Report; });
  win.SetNewTimetableWizard([&doc, &win] { kb::NewSystemForm::Run(doc, &win); });

  win.SetSystemSettings([&doc, &win] { kb::SystemSet::Open(doc, win); });

  // The editors' dialogs belong to the main window, which reaches them only
  // through the openers handed to it here.
  kb::Editors editors(doc, &win);
  win.SetNameBoxOpeners([&editors](const QString& grade) { editors.OpenNewBan(grade); },
                        [&editors] { editors.OpenNewTeacher(); });
  kb::KbMain::SheetOpeners sheets;
  sheets.tea = [&editors](int i) { editors.OpenSetTea(i); };
  sheets.js = [&editors](int i) { editors.OpenSetClassRom(i); };
  sheets.lj = [&editors](int i) { editors.OpenSetLj(i); };
  sheets.gp = [&editors](int i) { editors.OpenSetGroup(i); };
  sheets.hb = [&editors](int) { editors.OpenSetKCts(); };
  win.SetSheetOpeners(std::move(sheets));

  kb::StartUp(doc, win);
  // A bad value in the settings file is named once the window stands.
  if (!settingsWarning.isEmpty())
    QTimer::singleShot(0, &win, [&prompt, settingsWarning] { prompt.Message(settingsWarning); });
  return app.exec();
}
