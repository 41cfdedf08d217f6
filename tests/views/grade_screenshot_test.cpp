// Renders the grade view on the template school after a whole-school run, to
// PNG files a person can look at: build/views-grade-school.png (the whole
// school, subjects, every week), build/views-grade-grade.png (the first grade,
// initials, week 1, a clicked cell) and build/views-grade-drag.png (a lesson
// mid-drag), or into KB_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "engine/whole_school_run.h"
#include "fixtures/template_school.h"
#include "mainwin/Resizer.h"
#include "mainwin/mainwin_support.h"
#include "platform/random_source.h"
#include "platform/twips.h"
#include "views/LjKB.h"

namespace kb {
namespace {

QString OutPath(const QString& file) {
  const QByteArray dir = qgetenv("KB_SCREENSHOT_DIR");
  if (!dir.isEmpty()) return QDir(QString::fromLocal8Bit(dir)).filePath(file);
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(file);
}

void Save(QWidget& w, const QString& file) {
  QApplication::processEvents();
  const QPixmap pm = w.grab();
  ASSERT_FALSE(pm.isNull());
  EXPECT_TRUE(pm.save(OutPath(file))) << file.toStdString();
}

TEST(Screenshot, GradeViewAfterARun) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  SeededRandom random(7);
  d.Random = &random;
  SilentRunSink sink;
  doTarvo(d, sink);
  if (d.SchoolName.isEmpty()) d.SchoolName = QStringLiteral("实验中学");

  LjKB v(d);
  v.resize(1100, 620);
  v.czStr = QString();
  v.ReWrite();
  v.show();
  LjKBGrid& g = *v.LjKBGrid1();
  ASSERT_GT(g.Table().ColNum, 0);
  Save(v, QStringLiteral("views-grade-school.png"));

  v.czStr = QStringLiteral("Mlj") + d.Lj[0].Name;
  v.ReWrite();
  g.Command2Click(3);
  g.ComZouClick(1);
  int lesson = -1;
  for (int i = 0; i < g.Table().CellCount() && lesson < 0; ++i)
    if (g.Table().Cell(i).Visible && g.Table().Cell(i).Caption.trimmed().size() > 0) lesson = i;
  ASSERT_GE(lesson, 0);
  g.LabKB_Click(lesson);
  Save(v, QStringLiteral("views-grade-grade.png"));

  g.LabKB_MouseDown(lesson, 1, 0, 100, 100);
  g.LabKB_MouseMove(lesson, 1, 0, 100 + 900, 100 + 180);
  ASSERT_TRUE(g.Table().Ghost().Visible);
  Save(v, QStringLiteral("views-grade-drag.png"));
}

}  // namespace
}  // namespace kb
