#include <QApplication>
#include <csignal>

#include "editors/Editors.h"
#include "engine/placement_check.h"
#include "engine/whole_school_run.h"
#include "files/installation_settings.h"
#include "mainwin/AppTitle.h"
#include "mainwin/KbMain.h"
#include "mainwin/QtPrompt.h"
#include "mainwin/QtTranslations.h"
#include "mainwin/StartUp.h"
#include "model/document.h"
#include "platform/numeric_locale.h"
#include "platform/random_source.h"
#include "printing/window/print_commands.h"
#include "settings/NewSystemForm.h"
#include "settings/SystemSet.h"
#include "views/BanKB.h"
#include "views/GPKB.h"
#include "views/LjKB.h"
#include "views/GpKBGrid.h"
#include "views/KBGrid.h"
#include "views/ShowKB.h"
#include "views/cell_picker.h"
#include "views/grid_hooks.h"
#include "views/TeaKB.h"

namespace {

// The grids' right click through the editors' cell pickers.
class EditorPickers final : public kb::CellPicker {
 public:
  explicit EditorPickers(kb::Editors& ed) : ed_(ed) {}
  kb::CellChoice PickClassCell(int ban, int njs, int km) override {
    kb::CellChoice c;
    c.ban = ban;
    c.km = km;
    c.chosen = ed_.PickClassCell(ban, njs, c.km);
    return c;
  }
  kb::CellChoice PickTeacherCell(int tea, int njs) override {
    kb::CellChoice c;
    c.chosen = ed_.PickTeacherCell(tea, njs, c.ban, c.km);
    return c;
  }

 private:
  kb::Editors& ed_;
};

}  // namespace

int main(int argc, char** argv) {
  // A write past a file-size limit fails with its error and is reported,
  // instead of ending the program and the unsaved work with it.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  kb::KeepCNumbers();
  kb::SetApplicationTitle();
  // Before any window: the platform's dialogs and buttons read Chinese.
  kb::InstallQtChinese();

  kb::SeededRandom random(kb::SeededRandom::ClockSeed());
  kb::Document doc;
  doc.Random = &random;
  // Without the settings file the program runs unconnected: nothing to open.
  // A file that is there but unusable, or a bad value in it, is named at start-up.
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
  // The class, teacher, group and classroom grids. Their print buttons print
  // one timetable; a click on a class or teacher grid's title opens a
  // timetable window owned by the grid; 设置 opens the sheet of what the grid
  // shows, and a right click on a cell the editors' pickers (below, once the
  // editors exist).
  kb::GridHooks hooks;
  hooks.Print = [&doc, &win](int xz, int BJ, int kblr) { kb::PrintOne(doc, &win, xz, BJ, kblr); };
  hooks = kb::WithTimetableWindow(doc, hooks);
  auto* banKB = new kb::BanKB(doc);
  auto* teaKB = new kb::TeaKB(doc);
  auto* gpKB = new kb::GPKB(doc);
  win.InstallView(kb::KbMain::View::BanKB1, banKB);
  win.InstallView(kb::KbMain::View::TeaKB1, teaKB);
  win.InstallView(kb::KbMain::View::GPKB1, gpKB);
  auto* ljKB = new kb::LjKB(doc);
  win.InstallView(kb::KbMain::View::LjKB1, ljKB);

  // The editors' dialogs belong to the main window, which reaches them only
  // through the openers handed to it here.
  kb::Editors editors(doc, &win);
  win.SetNameBoxOpeners([&editors](const QString& grade) { editors.OpenNewBan(grade); },
                        [&editors] { editors.OpenNewTeacher(); });
  win.SetClassSheet([&editors](std::optional<int> ban) { editors.OpenSetBan(ban); });
  kb::KbMain::SheetOpeners sheets;
  sheets.tea = [&editors](int i) { editors.OpenSetTea(i); };
  sheets.js = [&editors](int i) { editors.OpenSetClassRom(i); };
  sheets.lj = [&editors](int i) { editors.OpenSetLj(i); };
  sheets.gp = [&editors](int i) { editors.OpenSetGroup(i); };
  sheets.hb = [&editors](int) { editors.OpenSetKCts(); };
  win.SetSheetOpeners(std::move(sheets));
  // From the class and teacher grids the sheet opens modally and the grid
  // redraws after it; from the group and classroom grid modeless.
  kb::GridHooks banHooks = hooks;
  banHooks.Settings = [&editors](int, int ban) { editors.ShowSetBanModal(ban); };
  banKB->KBGrid1()->SetHooks(banHooks);
  kb::GridHooks teaHooks = hooks;
  teaHooks.Settings = [&editors](int, int tea) { editors.OpenSetTea(tea, true); };
  teaKB->KBGrid1()->SetHooks(teaHooks);
  EditorPickers pickers(editors);
  banKB->KBGrid1()->SetCellPicker(&pickers);
  teaKB->KBGrid1()->SetCellPicker(&pickers);
  ljKB->LjKBGrid1()->SetCellPicker(&pickers);
  kb::GridHooks gpHooks = hooks;
  gpHooks.Settings = [&editors](int xz, int index) {
    if (xz == 3)
      editors.OpenSetClassRom(index);
    else
      editors.OpenSetGroup(index);
  };
  gpKB->GpKBGrid1()->SetHooks(gpHooks);
  // The grade and whole-school grid prints the grade table; its 设置 opens the
  // system settings for the school, the grade's sheet for a grade.
  ljKB->LjKBGrid1()->SetHooks({hooks.Print, [&win] { win.Menu_D_System_Click(); },
                               [&editors](int lj) { editors.OpenSetLj(lj); }});

  win.SetPrintCommands([&doc, &win](const std::vector<kb::PrintKbRec>& requests) { kb::PrintRequests(doc, &win, requests); },
                       [&doc, &win] { kb::PrintOverview(doc, &win); });
  win.SetSettingsWorkbook(
      [&doc, &win](const QString& path, QString* detail) { return kb::ImportSettings(doc, &win, path, detail); },
      [&doc, &win] { kb::ExportSettings(doc, &win); });

  // What is wrong with the settings file is named once the window stands,
  // before anything is opened or saved.
  kb::StartUp(doc, win, settingsWarning);
  return app.exec();
}
