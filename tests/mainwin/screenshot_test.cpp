// Renders the main window on a small school to PNG files a person can look at:
// build/mainwin.png (tree and logo panel), build/mainwin-run.png (the run window),
// build/mainwin-pictures.png (the toolbar and tree pictures, enlarged) and the
// About box and help pop-up (build/mainwin-about.png, build/mainwin-help.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTreeWidget>

#include "engine/whole_school_run.h"
#include "mainwin/HelpForm.h"
#include "mainwin/Icons.h"
#include "mainwin/KbMain.h"
#include "mainwin/LogoPanel.h"
#include "mainwin/LinkOpener.h"
#include "mainwin/NavTree.h"
#include "mainwin/frmAbout.h"
#include "fixtures/template_school.h"
#include "mainwin_support.h"
#include "model/tree_rebuild.h"

namespace kb {
namespace {

QString OutPath(const QString& file) {
  const QByteArray dir = qgetenv("KB_SCREENSHOT_DIR");
  if (!dir.isEmpty()) return QDir(QString::fromLocal8Bit(dir)).filePath(file);
  // The test program lives in build/tests; the pictures go to build/.
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(file);
}

TEST(Screenshot, MainWindowOnSmallSchool) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  d.SchoolName = QStringLiteral("示例中学");
  d.KbName = QStringLiteral("2024秋季课表");
  d.SiteAddress = QStringLiteral("www.example.cn");
  KbMain w(d);
  w.SetRunRoutine([](Document& doc, RunSink& sink) { return doTarvo(doc, sink).Report; });
  WriteTreeview1(d);
  w.TreeView1()->expandAll();
  w.setWindowState(Qt::WindowNoState);
  w.resize(1024, 640);
  w.show();
  w.StatusPanel1()->setText(QStringLiteral("不能换课，原因是 语文→数学:示例原因  数学→语文:示例原因"));
  QApplication::processEvents();
  const QPixmap pm = w.grab();
  ASSERT_FALSE(pm.isNull());
  EXPECT_TRUE(pm.save(OutPath(QStringLiteral("mainwin.png"))));

  w.ToolbarButtonClick(12);
  ASSERT_NE(w.Tarvo(), nullptr);
  QApplication::processEvents();
  const QPixmap run = w.Tarvo()->grab();
  EXPECT_TRUE(run.save(OutPath(QStringLiteral("mainwin-run.png"))));
}

TEST(Screenshot, PictureSheet) {
  // The toolbar and tree pictures at four times their size, to judge them by eye.
  test::App();
  QPixmap sheet(12 * 88 + 8, 2 * 88 + 8);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  for (int i = 1; i <= 12; ++i) p.drawPixmap(QRect(8 + (i - 1) * 88, 8, 80, 80), ToolbarImage(i).pixmap(QSize(20, 20), 4.0));
  for (int i = 1; i <= 6; ++i) p.drawPixmap(QRect(8 + (i - 1) * 88, 96, 64, 64), TreeImage(i));
  p.end();
  EXPECT_TRUE(sheet.save(OutPath(QStringLiteral("mainwin-pictures.png"))));
}

TEST(Screenshot, AboutBoxAndHelpPopup) {
  // build/mainwin-about.png and build/mainwin-help.png.
  test::App();
  Document d;
  d.SchoolName = QStringLiteral("示例中学");
  d.UserName = QStringLiteral("教务处");
  d.SiteAddress = QStringLiteral("www.example.cn");
  d.ContactMail = QStringLiteral("kb@example.cn");
  d.SupportMessenger = QStringLiteral("12345");
  d.BusinessMessenger = QStringLiteral("67890");
  LinkOpener links([](const QUrl&) { return false; });
  frmAbout box(d, links);
  box.show();
  QApplication::processEvents();
  EXPECT_TRUE(box.grab().save(OutPath(QStringLiteral("mainwin-about.png"))));

  HelpForm help;
  help.Label1()->setText(QStringLiteral("  每个班每周的课时数在这里设置。\r\n  连堂的课请勾选“连堂”。"));
  help.show();
  QApplication::processEvents();
  EXPECT_TRUE(help.grab().save(OutPath(QStringLiteral("mainwin-help.png"))));
}

}  // namespace
}  // namespace kb
