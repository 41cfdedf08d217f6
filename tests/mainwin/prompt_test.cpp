/*
 * Tests for the message and input boxes. MakeBox results are checked for icon, title, buttons,
 * plain-text format, and a width that fits the whole title. Ask is driven by a zero-delay timer
 * that finds the active modal box and clicks a button or rejects it. Each test calls test::App()
 * before making any widget.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <memory>

#include "mainwin/AppTitle.h"
#include "mainwin/InputBox.h"
#include "mainwin/QtPrompt.h"
#include "mainwin_support.h"

namespace kb {
namespace {

TEST(QtPrompt, BoxHasNoIconTheTitleAndOnlyTheAskedButtons) {
  test::App();
  struct Case {
    Buttons buttons;
    QMessageBox::StandardButtons expected;
  };
  const Case cases[] = {
      {Buttons::OK, QMessageBox::Ok},
      {Buttons::YesNo, QMessageBox::Yes | QMessageBox::No},
      {Buttons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
  };
  for (const Case& c : cases) {
    // The test holds the returned box in a unique_ptr, so it is deleted at the end of each loop
    // pass.
    std::unique_ptr<QMessageBox> box(QtPrompt::MakeBox(nullptr, QStringLiteral("问题"), c.buttons));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->windowTitle(), AppTitle());
    EXPECT_EQ(box->standardButtons(), c.expected);
  }
}

TEST(QtPrompt, DocumentTextsShowAsPlainText) {
  test::App();
  // A name from a document that looks like markup must read as typed.
  const QString text = QStringLiteral("<b>一班</b><img src=x>");
  std::unique_ptr<QMessageBox> box(QtPrompt::MakeBox(nullptr, text, Buttons::OK));
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->text(), text);
}

TEST(QtPrompt, AShortMessageLeavesRoomForTheWholeTitle) {
  test::App();
  std::unique_ptr<QMessageBox> box(QtPrompt::MakeBox(nullptr, QStringLiteral("好"), Buttons::OK));
  box->show();
  QApplication::processEvents();
  // Both bounds matter: the box is at least TitleWidth() wide, and TitleWidth() is wider than
  // AppTitle() drawn in the bold title-bar font.
  EXPECT_GE(box->width(), QtPrompt::TitleWidth());
  QFont bold = QApplication::font("QMdiSubWindowTitleBar");
  bold.setBold(true);
  EXPECT_GT(QtPrompt::TitleWidth(), QFontMetrics(bold).horizontalAdvance(AppTitle()));
  box->hide();
}

// The input boxes share the message boxes' title room.
TEST(QtInputBox, AShortPromptLeavesRoomForTheWholeTitle) {
  test::App();
  std::unique_ptr<QInputDialog> box(QtInputBox::MakeBox(nullptr, QStringLiteral("名字："), QStringLiteral("机,房")));
  box->show();
  QApplication::processEvents();
  EXPECT_GE(box->width(), QtPrompt::TitleWidth());
  EXPECT_EQ(box->windowTitle(), AppTitle());
  EXPECT_EQ(box->textValue(), QStringLiteral("机,房"));
  box->hide();
}

TEST(QtPrompt, AskReturnsTheButtonPressed) {
  test::App();
  QtPrompt prompt;
  struct Case {
    Buttons buttons;
    QMessageBox::StandardButton press;  // NoButton: close the box with Escape
    Answer expected;
  };
  const Case cases[] = {
      {Buttons::YesNoCancel, QMessageBox::No, Answer::No},
      {Buttons::YesNoCancel, QMessageBox::Yes, Answer::Yes},
      {Buttons::YesNoCancel, QMessageBox::NoButton, Answer::Cancel},
      {Buttons::YesNo, QMessageBox::NoButton, Answer::No},
      {Buttons::OK, QMessageBox::Ok, Answer::OK},
  };
  for (const Case& c : cases) {
    // Ask blocks in the box's modal loop, so the timer must be queued before Ask is called; it
    // fires inside that loop, once the box is the active modal widget.
    QTimer::singleShot(0, [press = c.press] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A failed ASSERT here returns only from the lambda, not from the test.
      ASSERT_NE(box, nullptr);
      // Rejecting stands for Escape. The cases show it maps to Cancel under YesNoCancel but to No
      // under YesNo.
      if (press == QMessageBox::NoButton) {
        box->reject();
      } else {
        box->button(press)->click();
      }
    });
    EXPECT_EQ(prompt.Ask(QStringLiteral("是否保存你对课表所作的修改？"), c.buttons), c.expected);
  }
}

}  // namespace
}  // namespace kb
