#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "fixtures/doc_dump.h"
#include "fixtures/paint_log.h"
#include "fake_store.h"
#include "files/file_messages.h"
#include "files/window/FileOption.h"
#include "files_app.h"
#include "format_school.h"
#include "store_process.h"

using namespace kb;
using namespace kb::test;

namespace {

class RecordingPrompt : public Prompt {
 public:
  QStringList shown;
  Answer Ask(const QString& text, Buttons) override {
    shown << text;
    return Answer::OK;
  }
};

TEST(FileOption, LooksAsDesigned) {
  EnsureApp();
  QApplication::setApplicationName(QStringLiteral("Velmo排课系统网络版"));
  FileOption w;
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("保存、打开系统"));
  EXPECT_EQ(w.size(), QSize(452, 185));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("请稍候...."));
  EXPECT_EQ(w.Label2->text(), QStringLiteral("Velmo排课系统网络版"));
  EXPECT_EQ(w.Label1->geometry(), QRect(168, 168, 289, 17));
  EXPECT_TRUE(w.Label1->alignment() & Qt::AlignRight);
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0, 255, 255));
}

// The window is gone after every save, and a failure reaches the caller.
TEST(FileOption, SaveClosesTheWindowOnEveryPath) {
  EnsureApp();
  FakeStore fake;
  FileOption w;
  fake.server().Post("/trdata/3/save.asp", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
  fake.Start();
  Document d;
  MakeFormatSchool(d);
  d.BaseAddress = fake.base();
  const QStringList before = Dump(d);
  EXPECT_FALSE(w.SaveSystem(d, QString()));
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(w.errorString(), QStringLiteral("存储服务器回答了 HTTP 状态 500。"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("保存、打开系统"));
  EXPECT_EQ(Dump(d), before);

  StoreProcess store;
  if (!store.Start()) return;
  d.BaseAddress = store.base();
  EXPECT_TRUE(w.SaveSystem(d, QStringLiteral("ignored")));
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(w.Label1->text(), QStringLiteral("请稍候...."));
}

// The save holds the thread from the window's showing until the store has
// answered; the window is drawn before the request leaves, and the store is
// asked while it shows its first progress line.
TEST(FileOption, SaveWindowIsPaintedBeforeTheRequestLeaves) {
  EnsureApp();
  FakeStore fake;
  FileOption w;
  PaintLog window(&w);
  PaintLog line(w.Label1);
  int windowPaintsAtRequest = -1;
  QStringList linePaintsAtRequest;
  fake.server().Post("/trdata/3/save.asp", [&](const httplib::Request&, httplib::Response& r) {
    windowPaintsAtRequest = window.Count();
    linePaintsAtRequest = line.Texts();
    r.status = 200;
  });
  fake.Start();
  Document d;
  MakeFormatSchool(d);
  d.BaseAddress = fake.base();
  EXPECT_TRUE(w.SaveSystem(d, QString()));
  EXPECT_GT(windowPaintsAtRequest, 0);
  EXPECT_FALSE(linePaintsAtRequest.isEmpty());
  EXPECT_EQ(linePaintsAtRequest.value(0), QStringLiteral("请稍候...."));
  EXPECT_TRUE(w.isHidden());
}

TEST(FileOption, OpenShowsRefusalsAndCallsTheMenuHookOnSuccess) {
  EnsureApp();
  StoreProcess store;
  if (!store.Start()) GTEST_SKIP() << "the store program is not built";
  FileOption w;
  QStringList hooked;
  w.CheckMenuFile = [&hooked](const QString& name) { hooked << name; };
  Document d;
  MakeFormatSchool(d);
  d.BaseAddress = store.base();
  ASSERT_TRUE(w.SaveSystem(d, QString()));

  Document held;
  InitData(held);
  RecordingPrompt prompt;
  held.Asker = &prompt;
  held.BaseAddress = store.base();
  // A document the store does not have is the store's answer, for the caller
  // to report with its cause as a failed save is.
  EXPECT_FALSE(w.OpenXML(held, QStringLiteral("/trdata/3/404.XML")));
  EXPECT_TRUE(prompt.shown.isEmpty());
  EXPECT_EQ(w.errorString(), QStringLiteral("存储服务器回答了 HTTP 状态 404。"));
  EXPECT_TRUE(hooked.isEmpty());
  EXPECT_EQ(held.KbFileName, QString());
  EXPECT_TRUE(w.isHidden());

  EXPECT_TRUE(w.OpenXML(held, QStringLiteral("/trdata/3/7.XML")));
  EXPECT_TRUE(prompt.shown.isEmpty());
  EXPECT_EQ(hooked, QStringList{QStringLiteral("/trdata/3/7.XML")});
  EXPECT_EQ(held.KbName, d.KbName);
  EXPECT_TRUE(w.isHidden());

  held.BaseAddress = QStringLiteral("mailto:x@y");
  EXPECT_FALSE(w.OpenXML(held, QStringLiteral("/trdata/3/7.XML")));
  EXPECT_TRUE(prompt.shown.isEmpty());  // the caller reports the failure
  EXPECT_EQ(w.errorString(), QStringLiteral("存储服务器的地址“mailto:x@y”不可用。"));

  // What is no timetable document is still refused by the window itself.
  QFile page(store.dataDir() + QStringLiteral("/trdata/3/8.XML"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><body>维护中</body></html>");
  page.close();
  held.BaseAddress = store.base();
  EXPECT_TRUE(w.OpenXML(held, QStringLiteral("/trdata/3/8.XML")));
  EXPECT_EQ(prompt.shown, QStringList{MsgNotTimetable()});
  EXPECT_EQ(hooked.size(), 1);
}

}  // namespace
