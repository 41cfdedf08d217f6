// The print preview and the windows around it, offscreen: pages of a wide
// table, every sheet of a workbook, the CJK font behind "黑体", "另存为..." and
// its failure, a printer that cannot be painted on, the progress window, and
// the File menu's print items handing over their requests.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRawFont>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include "fixtures/file_size_limit.h"
#include "fixtures/template_school.h"
#include "fixtures/xlsx_dump.h"
#include "mainwin/mainwin_support.h"
#include "mainwin/screen_fit.h"
#include "printing/settings_workbook.h"
#include "printing/window/PreviewPresenter.h"
#include "printing/window/PrintKBForm.h"
#include "printing/window/SheetPreview.h"
#include "printing/window/print_commands.h"
#include "printing_support.h"
#include "sheet/workbook_reader.h"
#include "sheet/xlsx_writer.h"

namespace kb {
namespace {

// Stands in for the save dialog: it counts how often it is asked and hands back whatever `path`
// the test set, so a test can script a cancel, a good path or a failing one.
class ScriptedSave final : public SaveDialog {
 public:
  QString path;
  int asked = 0;
  QString SavePath(QWidget*) override {
    ++asked;
    return path;
  }
};

// Replaces the modal showing of the preview for one scope.
class PreviewHook {
 public:
  // The hook in force is kept before the new one is installed, and the destructor puts it back, so
  // a replacement lasts only as long as this object and does not leak into later tests.
  explicit PreviewHook(std::function<void(SheetPreview&)> f) : old_(SheetPreview::ShowHook()) { SheetPreview::ShowHook() = std::move(f); }
  ~PreviewHook() { SheetPreview::ShowHook() = old_; }

 private:
  std::function<void(SheetPreview&)> old_;
};

// A wide table is split across pages, and a long run of blocks is split down pages.
TEST(Preview, AWideTableTakesPagesAcross) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  // Compact whole-school table: 37 columns of 24 px, wider than one A4 page.
  const sheet::Workbook wb = test::Printout(d, {{2, kWholeSchool, 0}});
  test::ScriptedPrompt prompt;
  ScriptedSave save;
  SheetPreview preview(wb, prompt, save);
  // The compact whole-school table is wider than one page, so its columns take two pages side by
  // side.
  EXPECT_EQ(preview.PageCount(), 2);
  QTemporaryDir dir;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
  // A PDF printer with a writable file paints every page and returns true; the empty prompt list
  // shows that no error message was raised on the way.
  EXPECT_TRUE(preview.PaintPages(&printer));
  EXPECT_TRUE(prompt.asked.empty());
  // Twelve class blocks run down two pages.
  Document many;
  fixtures::MakeTemplateSchool(many);
  // Twelve copies of the same class request, each becoming a block of its own, down the sheet.
  std::vector<PrintKbRec> twelve(12, PrintKbRec{0, 0, 0});
  const sheet::Workbook tall = test::Printout(many, twelve);
  EXPECT_EQ(SheetPreview(tall, prompt, save).PageCount(), 3);
}

// The exported settings are three sheets, all saved: the preview shows the
// pages of each, in the workbook's order.
TEST(Preview, AWorkbookOfSeveralSheetsShowsThemAll) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  sheet::Workbook wb;
  MakeSettingsWorkbook(d, wb);
  ASSERT_EQ(wb.Count(), 3);
  int total = 0;
  for (int i = 0; i < wb.Count(); ++i) {
    // Each sheet is paged on its own; the preview's count must equal the sum, so its pages are
    // those of every sheet one after another.
    const int pages = SheetPainter(wb.At(i)).PageCount();
    EXPECT_GE(pages, 1) << wb.At(i).Name.toStdString();
    total += pages;
  }
  test::ScriptedPrompt prompt;
  ScriptedSave save;
  SheetPreview preview(wb, prompt, save);
  EXPECT_EQ(preview.PageCount(), total);
  // Showing the window and running the event loop lets the embedded preview widget lay out its
  // pages, so its own count can be checked against the same total.
  preview.show();
  QApplication::processEvents();
  auto* view = preview.findChild<QPrintPreviewWidget*>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->pageCount(), total);
  preview.hide();
  EXPECT_TRUE(prompt.asked.empty());
}

// The preview of the template school's first class.
struct ClassPreview {
  // Starts the application before any widget exists, then builds a one-class printout.
  static sheet::Workbook Make() {
    test::App();
    Document d;
    fixtures::MakeTemplateSchool(d);
    return test::Printout(d, {{0, 0, 0}});
  }
  // The members are initialised in declaration order, so the workbook, prompt and save dialog
  // exist before the preview that takes them by reference.
  const sheet::Workbook wb = Make();
  test::ScriptedPrompt prompt;
  ScriptedSave save;
  SheetPreview preview{wb, prompt, save};
};

// The preview opens within the screen's free area, shrunk rather than
// scrolled whole (its pages scroll in it as always); at ordinary sizes it
// opens at its own size.
TEST(Preview, OpensWithinTheScreen) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  const sheet::Workbook wb = test::Printout(d, {{0, 0, 0}});
  test::ScriptedPrompt prompt;
  ScriptedSave save;
  {
    // Shown on the offscreen screen (800 x 600), it fits on its own.
    SheetPreview preview(wb, prompt, save);
    preview.show();
    QApplication::processEvents();
    // The first preview is shown with no resize, at its own size, on the offscreen screen.
    EXPECT_TRUE(preview.screen()->availableGeometry().contains(preview.frameGeometry()));
  }
  struct Screen {
    const char* name;
    QRect area;
    bool fitted;
  };
  // The first two areas are smaller than the 900 x 700 window set below and must make it shrink;
  // the third is larger, so it must keep its size.
  const Screen screens[] = {{"800x600", {0, 0, 800, 600}, true},
                            {"1366x768 at 1.5", {0, 0, 910, 512}, true},
                            {"1920x1080", {0, 0, 1920, 1040}, false}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    SheetPreview preview(wb, prompt, save);
    preview.show();
    QApplication::processEvents();
    preview.resize(900, 700);
    // FitToScreen reports whether it had to change the window: true for the small areas, false for
    // the large one.
    EXPECT_EQ(FitToScreen(preview, s.area), s.fitted);
    QApplication::processEvents();
    if (s.fitted) EXPECT_TRUE(s.area.contains(preview.frameGeometry()));
    else EXPECT_EQ(preview.size(), QSize(900, 700));
    // Fitting shrinks the window itself instead of wrapping it in a scroll area of that name.
    EXPECT_EQ(preview.findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll")), nullptr);
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // The preview widget must still lie wholly within the shrunk window.
    EXPECT_TRUE(preview.rect().contains(QRect(view->mapTo(&preview, QPoint(0, 0)), view->size())));
  }
}

TEST(Preview, AFailedPrinterShowsTheFailure) {
  ClassPreview shown;
  // The structured binding takes the aggregate's members in declaration order, naming them for
  // this test.
  auto& [wb, prompt, save, preview] = shown;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  // A folder that does not exist makes opening the PDF fail, so PaintPages returns false and asks
  // exactly one message.
  printer.setOutputFileName(QStringLiteral("/nonexistent-folder/p.pdf"));
  EXPECT_FALSE(preview.PaintPages(&printer));
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first,
            QStringLiteral("未知原因导致操作失败!\n无法在文件夹“/nonexistent-folder”中建立文件：文件夹不存在。"));
}

// Gives an empty array when the file cannot be opened, so a missing file never compares equal to
// the old bytes.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A PDF printed over a file replaces it only once made whole: cut short by a
// file-size limit, the old bytes stay and the message says why. The preview,
// handed the same printer, draws its pages and writes nothing.
TEST(Preview, APdfPrintedOverAFileReplacesItOnlyWhole) {
  ClassPreview shown;
  auto& [wb, prompt, save, preview] = shown;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("课表.pdf"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old bytes");
  }
  // The preview's own printer is used, so showing the preview and printing below share one output
  // file name.
  QPrinter* printer = preview.printer();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  preview.show();
  QApplication::processEvents();
  EXPECT_EQ(preview.findChild<QPrintPreviewWidget*>()->pageCount(), 1);
  preview.hide();
  // Painting the preview's pages on screen leaves the file's old bytes in place.
  EXPECT_EQ(Bytes(path), QByteArray("old bytes"));
  {
    // The size limit is lifted when this scope ends, so only this call is cut short.
    test::FileSizeLimit limit(4096);
    EXPECT_FALSE(preview.PaintPages(printer));
  }
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("未知原因导致操作失败!\n写入文件时出错：文件超出了允许的大小。"));
  EXPECT_EQ(Bytes(path), QByteArray("old bytes"));
  // One file in the folder means no partial or temporary file is left beside the old one.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary file left
  // With the limit gone, the same printer now writes a whole PDF over the old file, and no second
  // message is asked.
  EXPECT_TRUE(preview.PaintPages(printer));
  const QByteArray pdf = Bytes(path);
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_EQ(prompt.asked.size(), 1u);
}

// "book" typed where book.xlsx exists: the dialog adds ".xlsx" before it looks,
// so it asks whether to replace the file.
TEST(Preview, TheSaveDialogAsksBeforeReplacingANameTypedWithoutItsSuffix) {
  test::App();
  QTemporaryDir dir;
  const QString existing = dir.filePath(QStringLiteral("book.xlsx"));
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QString asked;
  // A zero-delay timer fires once the modal file dialog's event loop is running, letting the test
  // type into it.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(dir.path());
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("book"));
    // Queued before accepting, so it runs when the replace question opens as a second modal box;
    // the test records that question's text and answers Yes.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      asked = box->text();
      box->button(QMessageBox::Yes)->click();
    });
    // Accepting here goes through the dialog's own checks, which add the suffix and find the
    // existing file.
    QMetaObject::invokeMethod(dialog, "accept");  // as the Save button does
  });
  QtSaveDialog save;
  // Answering Yes makes the dialog return the full name with its suffix added.
  EXPECT_EQ(save.SavePath(nullptr), existing);
  EXPECT_TRUE(asked.contains(QStringLiteral("book.xlsx"))) << asked.toStdString();
}

TEST(Preview, HeitiDrawsWithACjkFont) {
  test::App();
  InstallSheetFonts();
  sheet::CellFormat f;
  f.fontName = QStringLiteral("黑体");
  const QFont font = SheetFont(f);
  // The family keeps the name it was given, while the raw font below must still hold CJK glyphs.
  EXPECT_EQ(font.family(), QStringLiteral("黑体"));  // the name stays
  const QRawFont raw = QRawFont::fromFont(font);
  ASSERT_TRUE(raw.isValid());
  EXPECT_TRUE(raw.supportsCharacter(QChar(0x8BFE)));  // 课
  // A default cell format must also cover the same character.
  EXPECT_TRUE(QFontMetrics(SheetFont(sheet::CellFormat())).inFont(QChar(0x8BFE)));
}

// The template school's first teacher's timetable, the teacher renamed `name`.
sheet::Workbook TeacherPrintout(const QString& name) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  // Only the first teacher's name changes, so the tests below can check how that name is written
  // and read back.
  d.Tea[0].Name = name;
  return test::Printout(d, {{1, 0, 0}});
}

TEST(Preview, SaveAsWritesTheWorkbookOrSaysItFailed) {
  // A name that looks like a formula must be saved as plain text.
  const sheet::Workbook wb = TeacherPrintout(QStringLiteral("=1+1"));
  test::ScriptedPrompt prompt;
  ScriptedSave save;
  SheetPreview preview(wb, prompt, save);
  ASSERT_NE(preview.SaveAsAction(), nullptr);
  EXPECT_EQ(preview.SaveAsAction()->text(), QStringLiteral("另存为..."));
  // With the path not set yet the dialog returns nothing, SaveAs gives false and no message is
  // asked.
  EXPECT_FALSE(preview.SaveAs());  // cancelled: nothing, no message
  EXPECT_TRUE(prompt.asked.empty());
  QTemporaryDir dir;
  save.path = dir.filePath(QStringLiteral("课表.xlsx"));
  // Triggering the action saves through the same dialog, now with a path set.
  preview.SaveAsAction()->trigger();
  QString error;
  const QJsonObject dump = test::DumpXlsx(save.path, &error);
  ASSERT_FALSE(dump.isEmpty()) << error.toStdString();
  const QJsonObject s = dump[QStringLiteral("sheets")].toArray()[0].toObject();
  const QJsonObject a2 = s[QStringLiteral("cells")].toObject()[QStringLiteral("A2")].toObject();
  // The title cell keeps the leading "=" as text, with type "s" and not a formula.
  EXPECT_EQ(a2[QStringLiteral("value")].toString(), QStringLiteral("=1+1 的课表"));
  EXPECT_EQ(a2[QStringLiteral("type")].toString(), QStringLiteral("s"));
  EXPECT_EQ(a2[QStringLiteral("font")].toString(), QStringLiteral("黑体"));
  EXPECT_TRUE(s[QStringLiteral("merges")].toArray().contains(QStringLiteral("A2:G2")));
  EXPECT_EQ(s[QStringLiteral("cells")].toObject()[QStringLiteral("A4")].toObject()[QStringLiteral("rot")].toInt(), 255);
  EXPECT_EQ(s[QStringLiteral("paper")].toInt(), 9);
  EXPECT_TRUE(s[QStringLiteral("hcenter")].toBool());
  EXPECT_TRUE(prompt.asked.empty());
  // A save into a missing folder fails with the same message as the failed printer.
  save.path = QStringLiteral("/nonexistent-folder/课表.xlsx");
  EXPECT_FALSE(preview.SaveAs());
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first,
            QStringLiteral("未知原因导致操作失败!\n无法在文件夹“/nonexistent-folder”中建立文件：文件夹不存在。"));
}

// A printout saved as a file reads back as it was made, a name holding an
// escape "_xHHHH_" included.
TEST(Preview, ASavedPrintoutReadsBackAsItWasMade) {
  // A name that has the shape of an "_xHHHH_" escape must come back literally and not be decoded.
  const sheet::Workbook wb = TeacherPrintout(QStringLiteral("_x0041_"));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("课表.xlsx"));
  ASSERT_TRUE(sheet::WriteXlsx(wb, path));
  sheet::Workbook back;
  ASSERT_TRUE(sheet::ReadWorkbook(path, back));
  int texts = 0;
  wb.At(0).ForEachCell([&](int r, int c, const sheet::Cell& cell) {
    const sheet::MergeArea* m = wb.At(0).MergeAt(r, c);
    // Only text cells are compared, and of a merged area only its top-left cell, the one whose
    // value is shown.
    if (cell.value.type != sheet::CellValue::Type::Text || (m && (m->r1 != r || m->c1 != c))) return;
    ++texts;
    // Each original text is passed through FileText before it is compared with what the file reads
    // back.
    EXPECT_EQ(back.At(0).Shown(r, c).text, sheet::FileText(cell.value.text)) << r << "," << c;
  });
  EXPECT_GT(texts, 0);
  EXPECT_EQ(back.At(0).Shown(2, 1).text, QStringLiteral("_x0041_ 的课表"));
}

TEST(Preview, OverviewFileKeepsNumbersAndTexts) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  // A teacher name that parses as a number is put into the first class's first lesson, so the
  // overview must keep it as text.
  d.Tea[0].Name = QStringLiteral("+12");
  d.Ban[0].Kms[0].Tea = d.Tea[0].Name;
  test::RecordingPresenter p;
  PrintKBClass job(d);
  SilentProgress silent;
  const sheet::Workbook wb = job.MakeOverview(silent);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("overview.xlsx"));
  ASSERT_TRUE(sheet::WriteXlsx(wb, path));
  const QJsonObject s = test::DumpXlsx(path)[QStringLiteral("sheets")].toArray()[0].toObject();
  const QJsonObject cells = s[QStringLiteral("cells")].toObject();
  EXPECT_EQ(cells[QStringLiteral("C3")].toObject()[QStringLiteral("value")].toString(), QStringLiteral("+12"));
  EXPECT_EQ(cells[QStringLiteral("C3")].toObject()[QStringLiteral("type")].toString(), QStringLiteral("s"));
  // A neighbouring cell holding a real number keeps type "n", so the text type above is not
  // applied to every cell.
  EXPECT_EQ(cells[QStringLiteral("B3")].toObject()[QStringLiteral("type")].toString(), QStringLiteral("n"));
  EXPECT_TRUE(s[QStringLiteral("numberAsTextIgnored")].toBool());
  // The file keeps the width with its padding, as the format does.
  EXPECT_NEAR(s[QStringLiteral("widths")].toObject()[QStringLiteral("E")].toDouble(), 2.5 + 5.0 / 7, 0.15);
  EXPECT_EQ(cells[QStringLiteral("E3")].toObject()[QStringLiteral("color")].toString(), QStringLiteral("FF0000FF"));
}

TEST(PrintCommands, PresenterShowsTheProgressWindowThenUnloadsIt) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  ScriptedSave save;
  PreviewPresenter presenter(nullptr, prompt, save);
  bool shown = false, formVisible = false;
  QString label;
  // The hook runs while the preview would be shown modally, so it captures whether the progress
  // window is visible and what its label says at that moment.
  PreviewHook hook([&](SheetPreview& p) {
    shown = true;
    formVisible = presenter.Form()->isVisible();
    label = presenter.Form()->Label1->text();
    EXPECT_EQ(p.PageCount(), 1);
  });
  PrintKBClass job(d, &presenter);
  job.Add(0, 0, 0);
  // PrintKB builds the printout, shows the progress window during the work, hands the preview to
  // the hook and then unloads the window, whose label goes back to its waiting text.
  job.PrintKB();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(formVisible);
  EXPECT_EQ(label, QStringLiteral("正在生成一年级一班的课表..."));
  EXPECT_FALSE(presenter.Form()->isVisible());
  EXPECT_EQ(presenter.Form()->Label1->text(), QStringLiteral("请稍候......"));
  EXPECT_EQ(presenter.Form()->windowTitle(), QStringLiteral("课表打印设置"));
}

TEST(PrintCommands, FileMenuItemsHandOverTheirRequests) {
  test::ScriptedPrompt prompt;
  Document d;
  auto w = test::TemplateWindow(d, prompt);
  const char* items[] = {"Menu_F_P_Ban", "Menu_F_P_Teacher", "Menu_F_P_Ljs", "Menu_F_P_All", "Menu_F_PrintAllGJ"};
  // Before the commands are set, every print item is disabled.
  for (const char* name : items) EXPECT_FALSE(w->Action(QString::fromLatin1(name))->isEnabled()) << name;
  std::vector<std::vector<PrintKbRec>> printed;
  int overviews = 0;
  // The first callback records each list of requests; the second counts the overview prints.
  w->SetPrintCommands([&](const std::vector<PrintKbRec>& r) { printed.push_back(r); }, [&] { ++overviews; });
  for (const char* name : items) {
    QAction* a = w->Action(QString::fromLatin1(name));
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  }
  // Four items hand over request lists; the fifth, "Menu_F_PrintAllGJ", calls the overview
  // callback instead.
  ASSERT_EQ(printed.size(), 4u);
  auto kinds = [](const std::vector<PrintKbRec>& list) {
    QStringList out;
    for (const PrintKbRec& r : list) out << QStringLiteral("%1,%2,%3").arg(r.xz).arg(r.BJ).arg(r.kblr);
    return out;
  };
  // One request per class for the first item and one per teacher for the second, each with kind,
  // index and the third field zero, in index order.
  EXPECT_EQ(kinds(printed[0]), (QStringList{"0,0,0", "0,1,0"}));
  EXPECT_EQ(kinds(printed[1]), (QStringList{"1,0,0", "1,1,0", "1,2,0", "1,3,0"}));
  EXPECT_EQ(kinds(printed[2]), (QStringList{"2,0,0"}));
  // The fourth item hands over a single request of the same kind as the third, with 9999 as its
  // index.
  EXPECT_EQ(kinds(printed[3]), (QStringList{"2,9999,0"}));
  EXPECT_EQ(overviews, 1);
}

}  // namespace
}  // namespace kb
