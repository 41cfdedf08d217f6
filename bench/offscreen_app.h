#pragma once
// What the window benchmarks share: one offscreen application for the whole
// program, and the large synthetic school filled by first fit, built once.
#include <QApplication>

#include "fixtures/first_fit.h"
#include "fixtures/synthetic_school.h"
#include "model/document.h"
#include "platform/numeric_locale.h"

namespace kb::bench {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    KeepCNumbers();
    return a;
  }();
  return *app;
}

inline Document& FilledLargeSchool() {
  static Document* d = [] {
    auto* doc = new Document;
    MakeSchool(*doc, SchoolSize::L);
    FillFirstFit(*doc);
    return doc;
  }();
  return *d;
}

}  // namespace kb::bench
