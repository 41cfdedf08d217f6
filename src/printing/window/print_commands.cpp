/*
 * Wires the print and settings commands to the window layer. Each command builds its own
 * PreviewPresenter over owner, using the document's prompt and the current save dialog. The
 * presenter is destroyed when the command returns.
 */
#include "printing/window/print_commands.h"

#include "printing/print_class.h"
#include "printing/settings_workbook.h"
#include "printing/window/PreviewPresenter.h"

namespace kb {

namespace {
// The default save dialog. saveDialog points here unless SetPrintSaveDialog installed another one.
QtSaveDialog qtSave;
SaveDialog* saveDialog = &qtSave;

}  // namespace

void SetPrintSaveDialog(SaveDialog* dialog) { saveDialog = dialog ? dialog : &qtSave; }

void PrintRequests(Document& d, QWidget* owner, const std::vector<PrintKbRec>& requests) {
  PreviewPresenter presenter(owner, d.prompt(), *saveDialog);
  PrintKBClass job(d, &presenter);
  for (const PrintKbRec& r : requests) job.Add(r.xz, r.BJ, r.kblr);
  job.PrintKB();
}

void PrintOne(Document& d, QWidget* owner, int xz, int BJ, int kblr) {
  PrintRequests(d, owner, {PrintKbRec{xz, static_cast<qint16>(BJ), kblr}});
}

bool ImportSettings(Document& d, QWidget* owner, const QString& path, QString* detail) {
  PreviewPresenter presenter(owner, d.prompt(), *saveDialog);
  // Imported, NoFile, NotSettings and Refused all return true, because each of them has already
  // shown its own message.
  return InPutSet(d, path, &presenter, detail) != ImportResult::Failed;
}

void ExportSettings(Document& d, QWidget* owner) {
  sheet::Workbook wb;
  MakeSettingsWorkbook(d, wb);
  if (const QString why = SettingsNotExported(wb); !why.isEmpty()) {
    d.prompt().Message(why);
    return;
  }
  PreviewPresenter presenter(owner, d.prompt(), *saveDialog);
  presenter.Present(wb);
}

void PrintOverview(Document& d, QWidget* owner) {
  PreviewPresenter presenter(owner, d.prompt(), *saveDialog);
  PrintKBClass job(d, &presenter);
  job.printAllKb();
}

}  // namespace kb
