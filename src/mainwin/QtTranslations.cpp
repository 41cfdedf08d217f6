/*
 * Loads Qt's own Chinese texts from Qt's translations folder and installs them on the application.
 */
#include "mainwin/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kb {

bool InstallQtChinese() {
  // Set only after a successful install, so later calls return true at once, while a failed
  // attempt leaves it null and is tried again.
  static QTranslator* installed = nullptr;
  if (installed) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(t)) {
    delete t;
    return false;
  }
  installed = t;
  return true;
}

}  // namespace kb
