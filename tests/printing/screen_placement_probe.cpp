// Opens a fitted window over an owner placed on one of the screens the
// platform was started with, and prints where it landed: run by the owner
// screen tests once per screen configuration, each in a process of its own.
//
//   screen_placement_probe preview|about|wizard OWNER_X OWNER_Y OWNER_W OWNER_H [AGAIN_X AGAIN_Y]
//
// Prints the owner's screen's free area ("screen X Y W H"), the window's size
// before it shows ("own W H"), and where it opened: its contents ("geometry X
// Y W H") and its frame ("frame X Y W H"). With AGAIN_X and AGAIN_Y the window
// is closed, its owner moved there, and the window shown again: the same lines
// follow, each name with "again_" before it.
#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "fixtures/template_school.h"
#include "mainwin/LinkOpener.h"
#include "mainwin/frmAbout.h"
#include "mainwin/mainwin_support.h"
#include "printing/window/SheetPreview.h"
#include "printing_support.h"
#include "settings/NewSystemForm.h"

namespace {

class NoSave final : public kb::SaveDialog {
 public:
  QString SavePath(QWidget*) override { return QString(); }
};

void Print(const char* what, const QRect& r) {
  std::printf("%s %d %d %d %d\n", what, r.x(), r.y(), r.width(), r.height());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 8) return 2;
  QApplication app(argc, argv);
  const QRect ownerAt(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(),
                      QString::fromLatin1(argv[4]).toInt(), QString::fromLatin1(argv[5]).toInt());
  QWidget owner;
  owner.setGeometry(ownerAt);
  owner.show();
  QApplication::processEvents();

  kb::Document d;
  kb::fixtures::MakeTemplateSchool(d);
  const kb::sheet::Workbook wb = kb::test::Printout(d, {{0, 0, 0}});
  kb::test::ScriptedPrompt prompt;
  NoSave save;
  std::unique_ptr<QDialog> dlg;
  const kb::LinkOpener links([](const QUrl&) { return true; });
  if (qstrcmp(argv[1], "preview") == 0) dlg = std::make_unique<kb::SheetPreview>(wb, prompt, save, &owner);
  else if (qstrcmp(argv[1], "about") == 0) dlg = std::make_unique<kb::frmAbout>(d, links, &owner);
  else if (qstrcmp(argv[1], "wizard") == 0) dlg = std::make_unique<kb::NewSystemForm>(d, &owner);
  else return 2;
  const QSize own = dlg->size();
  dlg->show();
  QApplication::processEvents();
  Print("screen", owner.screen()->availableGeometry());
  std::printf("own %d %d\n", own.width(), own.height());
  Print("geometry", dlg->geometry());
  Print("frame", dlg->frameGeometry());
  if (argc == 8) {
    dlg->hide();
    owner.move(QString::fromLatin1(argv[6]).toInt(), QString::fromLatin1(argv[7]).toInt());
    QApplication::processEvents();
    dlg->show();
    QApplication::processEvents();
    Print("again_screen", owner.screen()->availableGeometry());
    Print("again_geometry", dlg->geometry());
    Print("again_frame", dlg->frameGeometry());
  }
  return 0;
}
