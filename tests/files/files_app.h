#pragma once
// The one QApplication of the files tests that show a window, made on first
// use and kept for the whole test program, numbers written the C way.
#include <QApplication>

#include "platform/numeric_locale.h"

namespace kb::test {

inline void EnsureApp() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "tests_files";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives for the whole test program
  KeepCNumbers();
}

}  // namespace kb::test
