// The help pop-up, the About box and the Help menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTimer>
#include <vector>

#include "fixtures/case_names.h"
#include "fixtures/template_school.h"
#include "mainwin/HelpForm.h"
#include "mainwin/KbMain.h"
#include "mainwin/LinkOpener.h"
#include "mainwin/frmAbout.h"
#include "mainwin/small_screen.h"
#include "mainwin_support.h"

namespace kb {
namespace {

using test::Click;
using test::Mouse;

// Runs `step` once the pop-up's modal loop is running, and closes the pop-up
// after a generous while should the step fail to, so a failure cannot hang.
struct PopupScript {
  // The pop-up being driven, held by reference so the test can read its state after Run has
  // returned.
  HelpForm& form;
  // Stays true unless the 10000 ms fallback fires, so each test can tell a step that closed the
  // pop-up from one that left it open until the timeout.
  bool closedByScript = true;
  // Both timers are queued before ShowHelp enters its modal loop, so the 0 ms step runs only once
  // that loop is running. The fallback lets ShowHelp return after at most 10 s whatever the step
  // does.
  void Run(const QString& text, const std::function<void()>& step) {
    QTimer::singleShot(0, &form, step);
    // Parented to the form, so this timer goes away with the form if the test ends first.
    QTimer::singleShot(10000, &form, [this] {
      closedByScript = false;
      form.close();
    });
    form.ShowHelp(text);
  }
};

// The frame label covers the whole 361 x 249 box. The text is inset 8 px at the sides and 16 px at
// top and bottom: 361 - 2*8 = 345 and 249 - 2*16 = 217.
TEST(HelpForm, LooksLikeABorderlessRoundedBox) {
  test::App();
  HelpForm f;
  EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(f.size(), QSize(361, 249));
  EXPECT_EQ(f.KBLable1()->geometry(), QRect(0, 0, 361, 249));
  EXPECT_EQ(f.Label1()->geometry(), QRect(8, 16, 345, 217));
  // Plain text, so the markup in the help text is shown literally rather than rendered.
  EXPECT_EQ(f.Label1()->textFormat(), Qt::PlainText);
  EXPECT_EQ(f.Label1()->palette().color(QPalette::Window), QColor(0x6B, 0xAA, 0xE2));
  EXPECT_EQ(f.Label1()->palette().color(QPalette::WindowText), QColor(Qt::white));
  // The check that closes the pop-up when another window comes to the front ticks on this timer.
  EXPECT_EQ(f.Timer1().interval(), 300);
}

TEST(HelpForm, ShowsTheTextUntilAClickOnIt) {
  test::App();
  HelpForm f;
  PopupScript script{f};
  // Line breaks, leading spaces and tags must all reach the label unchanged.
  const QString text = QStringLiteral("第一段\r\n    第二段 <b>不是标记</b>");
  QString shown;
  bool visible = false;
  bool modal = false;
  // Everything is captured inside the step, because by the time Run returns the pop-up has already
  // closed.
  script.Run(text, [&] {
    shown = f.Label1()->text();
    visible = f.isVisible();
    modal = f.isModal();
    Click(f.Label1());
  });
  EXPECT_TRUE(script.closedByScript);
  EXPECT_EQ(shown, text);
  EXPECT_TRUE(visible);
  EXPECT_TRUE(modal);
  EXPECT_FALSE(f.isVisible());
  // Closing also stops the foreground timer.
  EXPECT_FALSE(f.Timer1().isActive());
}

// A click on the text (the left button) closes it, and the release of any
// button over the frame; another button on the text leaves it open.
struct ReleaseCase {
  const char* name;
  Qt::MouseButton button;
  bool onText;
  // Added to the press point to get the release point. The default releases where it was pressed;
  // (0, 400) lands below the 249 px box.
  QPoint releasedAt;  // from the press; off the text for the last row
  // Whether the pop-up is expected to be gone once the release has been handled.
  bool closes;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

const ReleaseCase kReleases[] = {
    {"LeftOnText", Qt::LeftButton, true, {}, true},
    {"RightOnText", Qt::RightButton, true, {}, false},
    {"MiddleOnText", Qt::MiddleButton, true, {}, false},
    {"LeftOnTextReleasedOffIt", Qt::LeftButton, true, {0, 400}, false},
    {"LeftOnFrame", Qt::LeftButton, false, {}, true},
    {"RightOnFrame", Qt::RightButton, false, {}, true},
    {"MiddleOnFrame", Qt::MiddleButton, false, {}, true},
};

class HelpRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(HelpRelease, ClosesOrStays) {
  test::App();
  const ReleaseCase& c = GetParam();
  HelpForm f;
  PopupScript script{f};
  bool open = true;
  script.Run(QStringLiteral("帮助"), [&] {
    // The frame is pressed where the text does not cover it.
    QWidget* target = c.onText ? static_cast<QWidget*>(f.Label1()) : f.KBLable1();
    // (3, 3) lies in the frame's margin, left of the text at x 8 and above it at y 16.
    const QPoint at = c.onText ? f.Label1()->rect().center() : QPoint(3, 3);
    Mouse(target, QEvent::MouseButtonPress, at, c.button, c.button);
    Mouse(target, QEvent::MouseButtonRelease, at + c.releasedAt, c.button, Qt::NoButton);
    // Read before the script's own close, which ends the modal loop in the cases that leave the
    // pop-up open.
    open = f.isVisible();
    f.close();
  });
  EXPECT_TRUE(script.closedByScript);
  // The pop-up counts as closed when it was no longer visible right after the release.
  EXPECT_EQ(!open, c.closes);
}

INSTANTIATE_TEST_SUITE_P(Places, HelpRelease, ::testing::ValuesIn(kReleases), test::NameFrom<&ReleaseCase::name>());

TEST(HelpForm, ClosesWhenAnotherWindowComesToTheFront) {
  test::App();
  HelpForm f;
  QWidget* front = nullptr;  // another program's window is in front
  // Replaces the real foreground lookup, so the test decides which window the pop-up sees in
  // front. It starts as null.
  f.ForegroundWindow = [&front] { return front; };
  QWidget other;
  PopupScript script{f};
  int ticksWhileOpen = 0;
  script.Run(QStringLiteral("帮助"), [&] {
    // A tick with the same window in front changes nothing; the pop-up itself
    // coming to the front neither.
    f.Timer1().setInterval(1);
    QTimer::singleShot(20, &f, [&] {
      // After the first wait, with null in front, the pop-up must still be open; this counts 1.
      ticksWhileOpen = f.isVisible() ? 1 : 0;
      front = &f;
      QTimer::singleShot(20, &f, [&] {
        // After the second wait, with the pop-up itself in front, it must still be open; this
        // counts 2.
        ticksWhileOpen += f.isVisible() ? 1 : 0;
        // The next tick sees a different window in front and closes the pop-up, ending the modal
        // loop before the fallback.
        front = &other;  // then another window
      });
    });
  });
  EXPECT_TRUE(script.closedByScript);
  EXPECT_EQ(ticksWhileOpen, 2);
  EXPECT_FALSE(f.isVisible());
}

TEST(HelpForm, ClosesWhenAnotherOfOurWindowsIsActivated) {
  test::App();
  HelpForm f;
  QWidget other;
  PopupScript script{f};
  script.Run(QStringLiteral("帮助"), [&] {
    // This is a real activation, with no foreground hook set, so it is this route that closes the
    // pop-up.
    other.show();
    other.activateWindow();
  });
  EXPECT_TRUE(script.closedByScript);
  EXPECT_FALSE(f.isVisible());
}

TEST(HelpForm, DragMovesItByThePointersDistance) {
  test::App();
  HelpForm f;
  PopupScript script{f};
  QPoint moved;
  bool openAfterDrag = false;
  script.Run(QStringLiteral("拖动"), [&] {
    const QPoint start = f.pos();
    QWidget* frame = f.KBLable1();
    Mouse(frame, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Mouse(frame, QEvent::MouseMove, QPoint(30, 25), Qt::NoButton, Qt::LeftButton);
    // The second move has the right button held as well, so it must not move the pop-up. The shift
    // stays that of the first move: (30,25) - (10,10) = (20,15).
    Mouse(frame, QEvent::MouseMove, QPoint(13, 12), Qt::NoButton, Qt::LeftButton | Qt::RightButton);  // not left alone
    moved = f.pos() - start;
    Mouse(frame, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    openAfterDrag = f.isVisible();  // the end of a drag leaves it open
    // Only a click without a drag closes the pop-up; this ends the script.
    Click(frame);
  });
  EXPECT_TRUE(script.closedByScript);
  EXPECT_EQ(moved, QPoint(20, 15));
  EXPECT_TRUE(openAfterDrag);
}

// --- About box ---

class AboutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    d.SchoolName = QStringLiteral("示例中学");
    d.SiteAddress = QStringLiteral("www.example.cn");
    d.ContactMail = QStringLiteral("kb@example.cn");
    d.SupportMessenger = QStringLiteral("12345");
    d.BusinessMessenger = QStringLiteral("67890");
    d.MessengerSite = QStringLiteral("example");
    d.KbFileName = QStringLiteral("/trdata/3/1.XML");
    // The opener checks messenger links against the document's own scheme.
    links.SetMessengerScheme(d.MessengerScheme);
  }
  Document d;
  std::vector<QUrl> handed;
  // Records each link instead of opening it. Returning true reports it as opened.
  LinkOpener links{[this](const QUrl& u) {
    handed.push_back(u);
    return true;
  }};
};

TEST_F(AboutTest, PlacedByHandItScrollsWholeOnATinyScreen) {
  // Smaller still than a scale factor of 2 leaves a 1024 x 600 screen.
  frmAbout box(d, links);
  box.show();
  const QPoint ok = box.cmdOK()->pos();
  // 320 x 200 is smaller than any screen the box is expected to meet. The fit wraps the contents
  // in a scroll area instead of shrinking them.
  ASSERT_TRUE(FitToScreen(box, QRect(0, 0, 320, 200)));
  QApplication::processEvents();
  EXPECT_TRUE(QRect(0, 0, 320, 200).contains(box.frameGeometry()));
  QScrollArea* scroll = test::FitScroll(box);
  ASSERT_NE(scroll, nullptr);
  // Every control where it was, inside the scrolled page.
  EXPECT_TRUE(scroll->isAncestorOf(box.cmdOK()));
  EXPECT_EQ(box.cmdOK()->pos(), ok);
  EXPECT_TRUE(box.cmdOK()->isVisible());
  EXPECT_TRUE(box.lblTitle()->isVisible());
  scroll->ensureWidgetVisible(box.cmdOK());
  EXPECT_TRUE(test::InView(box, *box.cmdOK()));
  box.cmdOK()->click();
  EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutTest, ShowsTitleVersionSchoolUserAndContacts) {
  frmAbout box(d, links);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("关于 Velmo排课系统网络版"));
  EXPECT_EQ(box.lblTitle()->text(), QStringLiteral("Velmo排课系统网络版 版本 3.1.0"));
  EXPECT_EQ(box.lblVersion()->text(), QStringLiteral("技术咨询QQ:12345"));
  EXPECT_EQ(box.Label4()->text(), QStringLiteral("业务联系QQ:67890"));
  EXPECT_EQ(box.Label2()->text(), QStringLiteral("网址:www.example.cn"));
  EXPECT_EQ(box.Label3()->text(), QStringLiteral("邮箱:kb@example.cn"));
  EXPECT_EQ(box.lblDescription()->text(), QStringLiteral("访问www.example.cn,你可以获得有关排课的最新消息。"));
  EXPECT_EQ(box.Label1()->text(), QStringLiteral("课表文件存于互联网上。"));
  // An empty user name leaves its line, empty after the label.
  EXPECT_EQ(box.lblDisclaimer()->text(), QStringLiteral("  学校名：示例中学\n  用户名：\n"));
  EXPECT_EQ(box.cmdOK()->text(), QStringLiteral("确定"));
  EXPECT_TRUE(box.cmdOK()->isDefault());
  EXPECT_EQ(box.size(), QSize(382, 237));
  EXPECT_EQ(box.Label2()->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_TRUE(box.Label2()->font().underline());
}

TEST_F(AboutTest, LinksGoThroughTheCheckedOpenerAndTheDocumentNameNever) {
  // A document name that looks like a link must still never be opened.
  d.KbFileName = QStringLiteral("http://example.cn/trdata/3/1.XML");
  frmAbout box(d, links);
  Click(box.Label2());
  Click(box.Label3());
  Click(box.lblVersion());
  Click(box.Label4());
  Click(box.Label1());  // the document's label is text only
  Click(box.lblTitle());
  ASSERT_EQ(handed.size(), 4u);
  EXPECT_EQ(handed[0], QUrl(QStringLiteral("http://www.example.cn")));
  EXPECT_EQ(handed[1], QUrl(QStringLiteral("mailto:kb@example.cn")));
  EXPECT_EQ(handed[2].toString(), QStringLiteral("tencent://message/?uin=12345&Site=example&Menu=yes"));
  EXPECT_EQ(handed[3].toString(), QStringLiteral("tencent://message/?uin=67890&Site=example&Menu=yes"));
}

TEST_F(AboutTest, UncheckedSettingsOpenNothing) {
  // A site with a file scheme, empty mail and empty messenger numbers all open nothing.
  d.SiteAddress = QStringLiteral("file:///etc/passwd");
  d.ContactMail.clear();
  d.SupportMessenger.clear();
  // The "&" and "=" must stay inside the uin value and not add query items of their own.
  d.BusinessMessenger = QStringLiteral("1&Menu=no");  // stays one number, encoded
  links.SetMessengerScheme(QStringLiteral("file"));   // a scheme that reaches files is no messenger
  frmAbout box(d, links);
  for (QLabel* l : {box.Label2(), box.Label3(), box.lblVersion(), box.Label4()}) Click(l);
  EXPECT_TRUE(handed.empty());
  links.SetMessengerScheme(QStringLiteral("tencent"));
  // A box built after the scheme is set to tencent opens the business link, percent-encoded.
  frmAbout again(d, links);
  Click(again.Label4());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].toString(QUrl::FullyEncoded).toStdString(),
            "tencent://message/?uin=1%26Menu%3Dno&Site=example&Menu=yes");
}

// --- Help menu ---

class HelpMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
    d.SchoolName = QStringLiteral("示例中学");
    w = std::make_unique<KbMain>(d);
    // Replaces the window's link handler, so nothing is really opened.
    w->Links().SetHandler([this](const QUrl& u) {
      handed.push_back(u);
      return true;
    });
  }
  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<KbMain> w;
  std::vector<QUrl> handed;
};

TEST_F(HelpMenuTest, HowToUseOpensTheShippedHelpDocument) {
  w->SetHelpPath(QStringLiteral(KB_HELP_FILE));
  w->Action(QStringLiteral("Menu_H_HowtoUse"))->trigger();
  // No prompt when the help file exists.
  EXPECT_TRUE(prompt.asked.empty());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_TRUE(handed[0].isLocalFile());
  EXPECT_TRUE(handed[0].toLocalFile().endsWith(QStringLiteral("/help.html")));
  QFile f(handed[0].toLocalFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("如何使用")));
  // The shipped help file must declare UTF-8, so its Chinese text is read correctly.
  EXPECT_TRUE(html.contains(QStringLiteral("charset=\"utf-8\"")));
  // By default the program looks beside itself.
  KbMain fresh(d);
  // Without SetHelpPath, the default path still names help.html.
  EXPECT_TRUE(fresh.HelpPath().endsWith(QStringLiteral("/help.html")));
}

TEST_F(HelpMenuTest, MissingHelpDocumentIsReported) {
  w->SetHelpPath(QStringLiteral("/nonexistent/help.html"));
  w->Action(QStringLiteral("Menu_H_HowtoUse"))->trigger();
  ASSERT_EQ(prompt.asked.size(), 1u);
  // The only outcome of a missing file is one OK-only message, and nothing is handed to the
  // opener.
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("没有找到帮助文件，请与作者联系！"));
  EXPECT_EQ(prompt.asked[0].second, Buttons::OK);
  EXPECT_TRUE(handed.empty());
}

TEST_F(HelpMenuTest, AboutOpensModallyOverTheWindowAndClosesOnOK) {
  w->show();
  bool seen = false;
  QString school;
  // The About box runs modally inside trigger. This step runs in its loop, inspects the box and
  // closes it with OK.
  QTimer::singleShot(0, w.get(), [&] {
    QDialog* box = w->About();
    // If the box is not open yet, seen stays false and the test fails instead of clicking nothing.
    if (!box) return;
    seen = box->isVisible() && box->isModal() && box->parentWidget() == w.get();
    school = static_cast<frmAbout*>(box)->lblDisclaimer()->text();
    static_cast<frmAbout*>(box)->cmdOK()->click();
  });
  // Fallback so a box that fails to close cannot hang the test.
  QTimer::singleShot(10000, w.get(), [&] {
    if (w->About()) w->About()->reject();
  });
  w->Action(QStringLiteral("Menu_H_About"))->trigger();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(school.contains(QStringLiteral("示例中学")));
  // Once the box has closed, the window no longer reports it.
  EXPECT_EQ(w->About(), nullptr);
}

}  // namespace
}  // namespace kb
