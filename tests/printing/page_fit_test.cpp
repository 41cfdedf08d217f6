// Printouts on the page the user chooses: every page the preview paints to a
// PDF printer is checked for the text it puts on the paper and for anything
// painted past the paper's edge. A multi-block printout on pages of several
// sizes and orientations, and room and group tables whose cells hold more
// lines than a page.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextItem>

#include "fixtures/case_names.h"
#include "fixtures/template_school.h"
#include "mainwin/mainwin_support.h"
#include "printing/window/SheetPreview.h"
#include "printing_support.h"

namespace kb {
namespace {

class NoSave final : public SaveDialog {
 public:
  QString SavePath(QWidget*) override { return QString(); }
};

// Records where a painter puts each run of text, in the device's pixels.
class TextRecorder final : public QPaintDevice {
 public:
  struct Run {
    QString text;
    QPointF at;  // the start of its baseline
    double end;  // where it ends along the baseline
  };
  std::vector<Run> runs;

  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight:
        return 100000;
      case PdmWidthMM:
      case PdmHeightMM:
        return 100000 * 254 / 960;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class Engine final : public QPaintEngine {
   public:
    explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& s) override {
      if (s.state() & DirtyTransform) transform_ = s.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      owner_->runs.push_back({item.text(), transform_.map(p), transform_.map(p + QPointF(item.width(), 0)).x()});
    }
    Type type() const override { return User; }

   private:
    TextRecorder* owner_;
    QTransform transform_;
  };
  mutable Engine engine_{this};
};

// What one painted page shows: its lines of text whose start lies on the
// paper, and how many pixels were painted past its edge.
struct PaintedPage {
  QStringList lines;
  // The box of everything painted on the paper by the preview, and on the
  // printed PDF's page as rasterised at 96 dpi (empty when no rasteriser).
  QRect painted, printed;
  qsizetype spilt = 0;
};

// Paints every page of `wb` for `layout` through the preview onto a PDF
// printer, checks the PDF holds that many pages of that size, then paints each
// page again onto a recorder of its text and onto an image wider than the
// paper on every side.
std::vector<PaintedPage> PaintedPages(const sheet::Workbook& wb, const QPageLayout& layout) {
  test::App();
  test::ScriptedPrompt prompt;
  NoSave save;
  SheetPreview preview(wb, prompt, save);
  QTemporaryDir dir;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
  printer.setFullPage(true);
  printer.setPageLayout(layout);
  EXPECT_TRUE(preview.PaintPages(&printer));
  EXPECT_TRUE(prompt.asked.empty());
  QFile pdf(printer.outputFileName());
  EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QString bytes = QString::fromLatin1(pdf.readAll());
  const QSizeF points = layout.fullRectPoints().size();
  const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
  int pdfPages = 0;
  for (auto it = box.globalMatch(bytes); it.hasNext(); ++pdfPages) {
    const QRegularExpressionMatch m = it.next();
    EXPECT_NEAR(m.captured(1).toDouble(), points.width(), 1);
    EXPECT_NEAR(m.captured(2).toDouble(), points.height(), 1);
  }
  EXPECT_EQ(pdfPages, preview.PageCount());

  const QRectF full = layout.fullRect(QPageLayout::Inch);
  const QSizeF paper(full.width() * 96, full.height() * 96);
  const int rim = 150;
  // The printed pages as the paper shows them, one image a page.
  const QString raster = dir.filePath(QStringLiteral("r"));
  const bool rasterised =
      QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-gray"),
                                                     printer.outputFileName(), raster}) == 0;
  const auto ink = [](const QImage& img, const QRect& within) {
    QRect found;
    for (int y = within.top(); y <= within.bottom() && y < img.height(); ++y)
      for (int x = within.left(); x <= within.right() && x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 160) found |= QRect(x - within.left(), y - within.top(), 1, 1);
    return found;
  };
  std::vector<PaintedPage> out;
  for (int i = 0; i < preview.PageCount(); ++i) {
    PaintedPage page;
    TextRecorder recorder;
    {
      QPainter p(&recorder);
      preview.PaintPage(p, i);
    }
    // Runs on one baseline, each starting where the last one ended, make a line.
    QPointF next(-1e9, -1e9);
    for (const TextRecorder::Run& run : recorder.runs) {
      const bool onPaper = run.at.x() >= 0 && run.at.y() >= 0 && run.at.x() <= paper.width() && run.at.y() <= paper.height();
      if (!onPaper) continue;
      if ((run.at - next).manhattanLength() > 0.5) page.lines << QString();
      page.lines.last() += run.text;
      next = QPointF(run.end, run.at.y());
    }
    QImage img(static_cast<int>(paper.width()) + 2 * rim, static_cast<int>(paper.height()) + 2 * rim, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      p.translate(rim, rim);
      preview.PaintPage(p, i);
    }
    const QRect inside(rim, rim, static_cast<int>(std::ceil(paper.width())), static_cast<int>(std::ceil(paper.height())));
    page.painted = ink(img, inside);
    if (rasterised) {
      const int digits = QString::number(preview.PageCount()).size();
      const QImage printed(raster + QStringLiteral("-%1.pgm").arg(i + 1, digits, 10, QLatin1Char('0')));
      EXPECT_FALSE(printed.isNull()) << "page " << i + 1 << " was not rasterised";
      page.printed = ink(printed, printed.rect());
    }
    for (int y = 0; y < img.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        if (row[x] != qRgb(255, 255, 255) && !inside.contains(x, y)) ++page.spilt;
      }
    }
    out.push_back(std::move(page));
  }
  return out;
}

// The lines of `want` that no page shows, and the pages that spill.
void ExpectAllOnPaper(const std::vector<PaintedPage>& pages, const QStringList& want) {
  QSet<QString> shown;
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].spilt, 0) << "page " << i + 1 << " is painted past its edge";
    // The printer puts the page where the preview painted it, not moved by its margins.
    if (!pages[i].printed.isNull()) {
      const QRect a = pages[i].painted, b = pages[i].printed;
      EXPECT_TRUE(std::abs(a.left() - b.left()) <= 3 && std::abs(a.top() - b.top()) <= 3 &&
                  std::abs(a.right() - b.right()) <= 3 && std::abs(a.bottom() - b.bottom()) <= 3)
          << "page " << i + 1 << " painted at (" << a.left() << "," << a.top() << ")-(" << a.right() << "," << a.bottom()
          << "), printed at (" << b.left() << "," << b.top() << ")-(" << b.right() << "," << b.bottom() << ")";
    }
    for (const QString& line : pages[i].lines) shown.insert(line);
  }
  QStringList missing;
  for (const QString& line : want) {
    if (!shown.contains(line)) missing << line;
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << want.size() << " lines on no page, first "
                                 << missing.value(0).toStdString();
}

struct LayoutCase {
  const char* name;
  QPageSize::PageSizeId size;
  QPageLayout::Orientation orientation;
  QMarginsF margins;  // millimetres, as the page setup sets them
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class OnTheChosenPage : public testing::TestWithParam<LayoutCase> {};

// Every class, teacher, grade, the whole school, a room and a group, one
// block after another: each block's title is on a page, and nothing runs off.
TEST_P(OnTheChosenPage, EveryBlockTitleLandsOnAPage) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  std::vector<PrintKbRec> requests;
  for (qint16 b = 0; b < static_cast<qint16>(d.Ban.size()); ++b) requests.push_back({0, b, 0});
  for (qint16 t = 0; t < static_cast<qint16>(d.Tea.size()); ++t) requests.push_back({1, t, 0});
  requests.push_back({2, 0, 0});
  requests.push_back({2, kWholeSchool, 0});
  requests.push_back({3, 0, 0});
  requests.push_back({4, 0, 1});
  const sheet::Workbook wb = test::Printout(d, requests);
  const sheet::Worksheet& ws = *wb.ActiveSheet();
  QStringList titles;
  for (int r = 1; r <= ws.UsedRows(); ++r) {
    const sheet::Cell* c = ws.Find(r, 1);
    if (c && c->format.fontSize == 12 && c->format.bold && !c->value.IsEmpty()) titles << c->value.text;
  }
  ASSERT_EQ(titles.size(), static_cast<qsizetype>(requests.size()));
  const LayoutCase& lc = GetParam();
  const std::vector<PaintedPage> pages =
      PaintedPages(wb, QPageLayout(QPageSize(lc.size), lc.orientation, lc.margins, QPageLayout::Millimeter));
  ExpectAllOnPaper(pages, titles);
  if (lc.size == QPageSize::A4 && lc.orientation == QPageLayout::Portrait && lc.margins.isNull()) {  // the sheet's own page
    EXPECT_EQ(PaperOf(QPageLayout(QPageSize(lc.size), lc.orientation, QMarginsF())), sheet::PaperGeometry());
    EXPECT_EQ(pages.size(), static_cast<size_t>(SheetPainter(ws).PageCount()));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OnTheChosenPage,
                         testing::Values(LayoutCase{"A4Portrait", QPageSize::A4, QPageLayout::Portrait},
                                         LayoutCase{"A4Landscape", QPageSize::A4, QPageLayout::Landscape},
                                         LayoutCase{"A3Portrait", QPageSize::A3, QPageLayout::Portrait},
                                         LayoutCase{"LetterLandscape", QPageSize::Letter, QPageLayout::Landscape},
                                         LayoutCase{"A4PortraitTop60mm", QPageSize::A4, QPageLayout::Portrait, {0, 60, 0, 0}},
                                         LayoutCase{"A4LandscapeTop40mm", QPageSize::A4, QPageLayout::Landscape, {0, 40, 0, 0}},
                                         LayoutCase{"A5LandscapeLeft30Top20mm", QPageSize::A5, QPageLayout::Landscape,
                                                    {30, 20, 0, 0}}),
                         [](const testing::TestParamInfo<LayoutCase>& c) { return std::string(c.param.name); });

struct CrowdCase {
  const char* name;
  int classes;
  int weeks;
};

class CrowdedCell : public testing::TestWithParam<CrowdCase> {};

// The group 语文 and the room 微机室 of a school where every class shares
// them at one time, with more lines than an A4 page holds.
TEST_P(CrowdedCell, EveryLineOfARoomOrGroupCellReachesThePaper) {
  const CrowdCase& cc = GetParam();
  Document d;
  test::MakeCrowdedSchool(d, cc.classes, cc.weeks);
  const sheet::Workbook wb = test::Printout(d, {{4, 0, 1}, {3, 0, 0}});
  const sheet::Worksheet& ws = *wb.ActiveSheet();
  // Every line of every cell, titles and heads included.
  QStringList lines;
  ws.ForEachCell([&](int, int, const sheet::Cell& c) {
    for (const QString& line : c.value.ToText().split(QStringLiteral("\r\n"))) {
      if (!line.isEmpty()) lines << line;
    }
  });
  ASSERT_GE(lines.size(), 2 * cc.classes * cc.weeks);
  ExpectAllOnPaper(PaintedPages(wb, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())), lines);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CrowdedCell,
                         testing::Values(CrowdCase{"SixtyClassesAtOneWeek", 60, 1}, CrowdCase{"FifteenClassesAtFourWeeks", 15, 4},
                                         CrowdCase{"SixtyClassesAtFourWeeks", 60, 4}),
                         [](const testing::TestParamInfo<CrowdCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace kb
