// Pictures of the printouts a person can look at, on the template school after
// a whole-school run: the preview dialog and the first pages of all classes and
// of the whole school, the overview's first page, the exported settings (a page
// and the preview of every sheet), the progress window, the save dialog, every
// teacher on A4 landscape, and a group cell longer than a page running on over
// the next ones (build/printing-*.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "engine/whole_school_run.h"
#include "fixtures/template_school.h"
#include "mainwin/QtTranslations.h"
#include "mainwin/mainwin_support.h"
#include "model/print_request.h"
#include "printing/settings_workbook.h"
#include "printing/window/PrintKBForm.h"
#include "printing/window/SheetPreview.h"
#include "printing_support.h"
#include "sheet/xlsx_writer.h"

namespace kb {
namespace {

QString OutPath(const QString& file) {
  const QByteArray dir = qgetenv("KB_SCREENSHOT_DIR");
  if (!dir.isEmpty()) return QDir(QString::fromLocal8Bit(dir)).filePath(file);
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(file);
}

class NoSave final : public SaveDialog {
 public:
  QString SavePath(QWidget*) override { return QString(); }
};

Document& RunSchool() {
  static Document d;
  static bool made = [] {
    fixtures::MakeTemplateSchool(d);
    d.SchoolName = QStringLiteral("示例中学");
    d.PrintOptStr = QStringLiteral("100100100100");
    SilentRunSink sink;
    doTarvo(d, sink);
    return true;
  }();
  (void)made;
  return d;
}

// What `paint` draws on a page of `paper`, at 1.5 times its size on white.
template <class Paint>
QImage PaperImage(const sheet::PaperGeometry& paper, Paint paint) {
  QImage img(static_cast<int>(paper.width * 1.5), static_cast<int>(paper.height * 1.5), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(1.5, 1.5);
  paint(p);
  return img;
}

// Page `i` of the active sheet.
QImage PageImage(const sheet::Workbook& wb, int i) {
  SheetPainter painter(*wb.ActiveSheet());
  return PaperImage(sheet::PaperGeometry(), [&](QPainter& p) { painter.PaintPage(p, i); });
}

// Page `i` of the preview's pages on the paper its printer holds.
QImage PreviewPageImage(SheetPreview& preview, int i) {
  const sheet::PaperGeometry paper = PaperOf(preview.printer()->pageLayout());
  preview.LayOut(paper);
  return PaperImage(paper, [&](QPainter& p) { preview.PaintPage(p, i); });
}

// The preview shown with all its pages side by side, saved as `file`.
void ShootAllPages(SheetPreview& preview, const QString& file) {
  preview.resize(1000, 800);
  preview.show();
  QApplication::processEvents();
  if (auto* view = preview.findChild<QPrintPreviewWidget*>()) view->setAllPagesViewMode();
  QApplication::processEvents();
  EXPECT_TRUE(preview.grab().save(OutPath(file)));
}

void Shoot(const std::vector<PrintKbRec>& requests, const QString& name) {
  test::App();
  const sheet::Workbook wb = test::Printout(RunSchool(), requests);
  EXPECT_TRUE(PageImage(wb, 0).save(OutPath(QStringLiteral("printing-%1-page1.png").arg(name))));
  test::ScriptedPrompt prompt;
  NoSave save;
  SheetPreview preview(wb, prompt, save);
  preview.resize(1000, 800);
  preview.show();
  QApplication::processEvents();
  EXPECT_TRUE(preview.grab().save(OutPath(QStringLiteral("printing-%1-preview.png").arg(name))));
}

// 导出设置's workbook: the first page of its 课程任务 sheet, and the preview with
// all its pages side by side, those of 作息时间 and 系统设置 included.
TEST(Screenshot, ExportedSettings) {
  test::App();
  sheet::Workbook wb;
  MakeSettingsWorkbook(RunSchool(), wb);
  EXPECT_TRUE(PageImage(wb, 0).save(OutPath(QStringLiteral("printing-settings-page1.png"))));
  test::ScriptedPrompt prompt;
  NoSave save;
  SheetPreview preview(wb, prompt, save);
  ShootAllPages(preview, QStringLiteral("printing-settings-preview.png"));
}

TEST(Screenshot, AllClasses) { Shoot({{0, 0, 0}, {0, 1, 0}}, QStringLiteral("classes")); }

TEST(Screenshot, WholeSchool) { Shoot({{2, kWholeSchool, 0}}, QStringLiteral("school")); }

TEST(Screenshot, TeacherAndRoom) { Shoot({{1, 0, 0}, {3, 0, 0}}, QStringLiteral("teacher-room")); }

TEST(Screenshot, TeachersOnA4Landscape) {
  test::App();
  std::vector<PrintKbRec> all;
  for (qint16 t = 0; t < static_cast<qint16>(RunSchool().Tea.size()); ++t) all.push_back({1, t, 0});
  const sheet::Workbook wb = test::Printout(RunSchool(), all);
  test::ScriptedPrompt prompt;
  NoSave save;
  SheetPreview preview(wb, prompt, save);
  preview.printer()->setPageOrientation(QPageLayout::Landscape);
  ShootAllPages(preview, QStringLiteral("printing-teachers-landscape-preview.png"));
  EXPECT_TRUE(PreviewPageImage(preview, 0).save(OutPath(QStringLiteral("printing-teachers-landscape-page1.png"))));
}

// Sixty classes at four weeks sharing one group cell: 240 lines.
TEST(Screenshot, CrowdedGroupCell) {
  test::App();
  Document d;
  test::MakeCrowdedSchool(d, 60, 4);
  const sheet::Workbook wb = test::Printout(d, {{4, 0, 1}});
  test::ScriptedPrompt prompt;
  NoSave save;
  SheetPreview preview(wb, prompt, save);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(PreviewPageImage(preview, i).save(OutPath(QStringLiteral("printing-crowded-page%1.png").arg(i + 1))));
  }
}

TEST(Screenshot, OverviewAndProgressWindow) {
  test::App();
  PrintKBClass job(RunSchool());
  SilentProgress silent;
  const sheet::Workbook wb = job.MakeOverview(silent);
  EXPECT_TRUE(PageImage(wb, 0).save(OutPath(QStringLiteral("printing-overview-page1.png"))));
  PrintKBForm form;
  form.ShowTxt = QStringLiteral("请稍候，正在生成课表...");
  form.Load();
  form.SetText(QStringLiteral("正在生成一年级一班的课表..."));
  QApplication::processEvents();
  EXPECT_TRUE(form.grab().save(OutPath(QStringLiteral("printing-progress.png"))));
  form.Unload();
}

// 另存为's dialog with "book" typed where book.xlsx (the class printout) lies,
// and the question it then asks (build/printing-save-dialog.png and
// printing-save-replace.png).
TEST(Screenshot, SaveDialogAndItsReplaceQuestion) {
  test::App();
  InstallQtChinese();  // as the program does
  QTemporaryDir dir;
  ASSERT_TRUE(sheet::WriteXlsx(test::Printout(RunSchool(), {{0, 0, 0}}), dir.filePath(QStringLiteral("book.xlsx"))));
  const auto dialog = QtSaveDialog::MakeDialog(nullptr);
  dialog->setDirectory(dir.path());
  dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("book"));
  dialog->resize(640, 420);
  dialog->show();
  QApplication::processEvents();
  EXPECT_TRUE(dialog->grab().save(OutPath(QStringLiteral("printing-save-dialog.png"))));
  bool asked = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    asked = true;
    EXPECT_TRUE(box->grab().save(OutPath(QStringLiteral("printing-save-replace.png"))));
    box->button(QMessageBox::No)->click();
  });
  QMetaObject::invokeMethod(dialog.get(), "accept");
  EXPECT_TRUE(asked);
  EXPECT_TRUE(dialog->isVisible());  // answered No: the dialog stays for another name
  dialog->hide();
}

}  // namespace
}  // namespace kb
