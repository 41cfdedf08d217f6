// Opens a fitted window over an owner placed on one of the screens the
// platform was started with, and prints where it landed: run by the owner
// screen tests once per screen configuration, each in a process of its own.
//
//   screen_placement_probe [--owner maximised|fullscreen|frameless]
//                          preview|about|wizard OWNER_X OWNER_Y OWNER_W OWNER_H [AGAIN_X AGAIN_Y]
//
// With --owner the owner, placed first, is then maximised, made full screen, or
// maximised without a frame: framed unlike the window it owns.
// Prints the owner's frame ("owner_frame X Y W H"), its screen's free area
// ("screen X Y W H"), the window's size before it shows ("own W H"), and where
// it opened: its contents ("geometry X Y W H") and its frame ("frame X Y W H").
// With AGAIN_X and AGAIN_Y the window is closed, its owner moved there, and the
// window shown again: the same lines follow, each name with "again_" before
// it. Run under a window system rather than offscreen, it waits for the window
// manager to frame each window before reading it.
#include <QApplication>
#include <QElapsedTimer>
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

// Under a window system the window manager frames and places a window a while
// after it shows; offscreen, at once.
void Settle() {
  QApplication::processEvents();
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 1500) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString state;
  if (argc > 2 && qstrcmp(argv[1], "--owner") == 0) {
    state = QString::fromLatin1(argv[2]);
    argc -= 2;
    argv += 2;
  }
  if (argc != 6 && argc != 8) return 2;
  const QRect ownerAt(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(),
                      QString::fromLatin1(argv[4]).toInt(), QString::fromLatin1(argv[5]).toInt());
  QWidget owner;
  owner.setGeometry(ownerAt);
  if (state == QLatin1String("frameless")) owner.setWindowFlag(Qt::FramelessWindowHint);
  if (state == QLatin1String("fullscreen")) owner.showFullScreen();
  else if (state == QLatin1String("maximised") || state == QLatin1String("frameless")) owner.showMaximized();
  else if (state.isEmpty()) owner.show();
  else return 2;
  Settle();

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
  Settle();
  Print("owner_frame", owner.frameGeometry());
  Print("screen", owner.screen()->availableGeometry());
  std::printf("own %d %d\n", own.width(), own.height());
  Print("geometry", dlg->geometry());
  Print("frame", dlg->frameGeometry());
  if (argc == 8) {
    dlg->hide();
    owner.move(QString::fromLatin1(argv[6]).toInt(), QString::fromLatin1(argv[7]).toInt());
    Settle();
    dlg->show();
    Settle();
    Print("again_screen", owner.screen()->availableGeometry());
    Print("again_geometry", dlg->geometry());
    Print("again_frame", dlg->frameGeometry());
  }
  return 0;
}
