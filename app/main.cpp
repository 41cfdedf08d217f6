#include <QApplication>
#include <QMainWindow>

#include "files/installation_settings.h"
#include "model/document.h"
#include "model/init_data.h"
#include "platform/random_source.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmo排课系统网络版"));

  kb::SeededRandom random(kb::SeededRandom::ClockSeed());
  kb::Document doc;
  doc.Random = &random;
  kb::InitData(doc);
  // Without the settings file the program runs unconnected: nothing to open.
  kb::ReadInstallationSettings(doc, kb::InstallationSettingsPath(), nullptr);

  QMainWindow w;
  w.setWindowTitle(QApplication::applicationName());
  w.showMaximized();
  return app.exec();
}
