#pragma once
// A dialog fitted to a screen smaller than itself (FitToScreen): shared by the
// tests of the windows that fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollArea>

#include "mainwin/screen_fit.h"

namespace kb::test {

// The free area of a 1024 x 600 screen at a scale factor of 2.
inline QRect SmallScreen() { return {0, 0, 512, 300}; }

// The scroll area a fitted dialog holds its contents in, or null.
inline QScrollArea* FitScroll(QDialog& dlg) {
  return dlg.findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll"), Qt::FindDirectChildrenOnly);
}

// True when w lies wholly inside dlg's own area.
inline bool InView(QDialog& dlg, QWidget& w) {
  return w.isVisible() && dlg.rect().contains(QRect(w.mapTo(&dlg, QPoint(0, 0)), w.size()));
}

// Fits the shown dialog to the small screen and checks it lies within it,
// that `kept` stay in view and that every other button can be scrolled to (a
// dialog the user may resize may only have shrunk: then all are in view).
inline void ExpectFitsSmallScreen(QDialog& dlg, const QList<QPushButton*>& kept) {
  dlg.show();
  QApplication::processEvents();
  ASSERT_TRUE(FitToScreen(dlg, SmallScreen())) << dlg.objectName().toStdString();
  QApplication::processEvents();
  EXPECT_TRUE(SmallScreen().contains(dlg.frameGeometry())) << dlg.objectName().toStdString();
  QScrollArea* scroll = FitScroll(dlg);
  if (!kept.isEmpty()) {
    ASSERT_NE(scroll, nullptr);
  }
  for (QPushButton* b : kept) EXPECT_TRUE(InView(dlg, *b)) << b->text().toStdString();
  for (QPushButton* b : dlg.findChildren<QPushButton*>()) {
    if (b->window() != &dlg || b->isHidden()) continue;
    EXPECT_TRUE(InView(dlg, *b) || (scroll && scroll->isAncestorOf(b))) << b->text().toStdString();
  }
}

}  // namespace kb::test
