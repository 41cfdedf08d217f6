// The advanced school overview: teacher rows per subject and grade, week-0
// lessons in the day columns, coloured non-regular periods, the sheet's frame.
#include <gtest/gtest.h>

#include "fixtures/first_fit.h"
#include "fixtures/small_school.h"
#include "fixtures/synthetic_school.h"
#include "fixtures/template_school.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "printing/school_overview.h"
#include "printing_support.h"

namespace kb {
namespace {

using namespace sheet;
using test::MergeTexts;
using test::Text;

Workbook Overview(const Document& d) {
  Workbook wb;
  SilentProgress silent;
  MakeOverview(d, wb, silent);
  return wb;
}

void Put(Document& d, int ban, int period, int day, int week, const QString& km, const QString& tea) {
  BanSlot& s = d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>((period * 7 + day) * d.WeekNum + week)];
  s.Km = km;
  s.Tea = tea;
}

TEST(Overview, TeacherRowsOfTheSmallSchool) {
  Document d;
  small::MakeSmallSchool(d);
  const QString yw = QStringLiteral("语文"), zhang = QStringLiteral("张老师");
  // Five week-0 lessons of 语文 with 张老师, one in week 1 (not counted).
  Put(d, small::kA, 0, 1, 0, yw, zhang);
  Put(d, small::kA, 1, 1, 0, yw, zhang);
  Put(d, small::kA, 0, 2, 0, yw, zhang);
  Put(d, small::kB, 2, 1, 0, yw, zhang);
  Put(d, small::kB, 3, 5, 0, yw, zhang);
  Put(d, small::kB, 3, 4, 1, yw, zhang);
  // A placeholder teacher with an empty name would match 自习, taught by nobody.
  d.Tea.push_back(TeaRec{});
  const Workbook wb = Overview(d);
  const Worksheet& ws = *wb.ActiveSheet();
  EXPECT_TRUE(ws.IgnoreNumberAsText);
  EXPECT_EQ(ws.Setup.PaperSize, 9);
  EXPECT_EQ(Text(ws, 1, 1), QStringLiteral("一年级的总课程表"));
  EXPECT_EQ(Text(ws, 2, 1), QStringLiteral("科目"));
  EXPECT_EQ(Text(ws, 2, 4), QStringLiteral("班级"));
  // DayKs 8: the day columns run from E to BH; the names at E, M, U, AC, AK, AS, BA.
  const char* dayCols[] = {"E", "M", "U", "AC", "AK", "AS", "BA"};
  for (int day = 0; day < 7; ++day) {
    const int c = ColumnOf(QString::fromLatin1(dayCols[day]));
    EXPECT_EQ(Text(ws, 2, c), d.XqName[day]) << dayCols[day];
    EXPECT_EQ(OverviewColumn(d, day, 0), c);
  }
  EXPECT_EQ(ws.ColumnWidth(5), 2.5);
  EXPECT_EQ(ws.ColumnWidth(60), 2.5);
  EXPECT_EQ(ws.ColumnWidth(61), kDefaultColumnWidth);
  // Row 3: 语文, 张老师 in both classes.
  EXPECT_EQ(Text(ws, 3, 1), QStringLiteral("语文"));
  EXPECT_EQ(ws.Find(3, 2)->value, CellValue::Number(5));
  EXPECT_EQ(Text(ws, 3, 3), zhang);
  EXPECT_EQ(Text(ws, 3, 4), QStringLiteral("一,二"));
  EXPECT_EQ(Text(ws, 3, OverviewColumn(d, 1, 0)), QStringLiteral("一"));
  EXPECT_EQ(Text(ws, 3, OverviewColumn(d, 1, 2)), QStringLiteral("二"));
  EXPECT_EQ(Text(ws, 3, OverviewColumn(d, 4, 3)), QString());  // week 1 only
  // Every other subject with a teacher has a row with no lessons; 自习 none.
  QStringList subjects;
  for (int r = 3; r <= ws.UsedRows(); ++r) {
    const MergeArea* m = ws.MergeAt(r, 1);
    if (!Text(ws, r, 1).isEmpty() && (!m || m->r1 == r)) subjects << Text(ws, r, 1);
  }
  EXPECT_EQ(subjects, (QStringList{"语文", "数学", "英语", "物理", "化学", "音乐", "体育"}));
  // 体育, only in 二班: the merged lesson's week-0 slot, its cell naming one teacher.
  const int last = ws.UsedRows();
  EXPECT_EQ(Text(ws, last, 1), QStringLiteral("体育"));
  EXPECT_EQ(ws.Find(last, 2)->value, CellValue::Number(1));
  EXPECT_EQ(Text(ws, last, OverviewColumn(d, small::kMergedDay, small::kMergedPeriod)), QStringLiteral("二"));
  EXPECT_EQ(ws.Find(last, 60)->format.border, kLineContinuous);
  EXPECT_EQ(ws.Find(1, 1)->format.border, kLineNone);
  // The evening periods (kind 1) colour their columns on every weekday.
  EXPECT_EQ(ws.ColumnFormat(OverviewColumn(d, 3, 6)).colorIndex, 5);
  EXPECT_EQ(ws.Find(3, OverviewColumn(d, 1, 7))->format.colorIndex, 5);
  EXPECT_EQ(ws.ColumnFormat(OverviewColumn(d, 3, 5)).colorIndex, 0);
}

TEST(Overview, SubjectCellsMergeOverSeveralTeachers) {
  Document d;
  small::MakeSmallSchool(d);
  d.Ban[small::kB].Kms[0].Tea = QStringLiteral("李老师");  // 语文 of 二班 by 李老师
  const Workbook wb = Overview(d);
  const Worksheet& ws = *wb.ActiveSheet();
  EXPECT_TRUE(MergeTexts(ws).contains(QStringLiteral("A3:A4")));
  EXPECT_EQ(Text(ws, 3, 3), QStringLiteral("张老师"));
  EXPECT_EQ(Text(ws, 4, 3), QStringLiteral("李老师"));
  EXPECT_EQ(Text(ws, 4, 4), QStringLiteral("二"));
  EXPECT_EQ(ws.Find(3, 1)->format.orientation, kOrientHorizontal);
  EXPECT_EQ(ws.Find(3, 2)->value, CellValue::Number(0));
}

TEST(Overview, MondayEarlyStudyColumnAndAGradeWithoutClasses) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  // Tuesday's first period becomes a regular lesson; Monday's stays 早自习.
  for (int w = 0; w < d.WeekNum; ++w) d.KbXZ[static_cast<size_t>((0 * 7 + 2) * d.WeekNum + w)] = 0;
  AddLj(d, QStringLiteral("二年级"));
  const Workbook wb = Overview(d);
  const Worksheet& ws = *wb.ActiveSheet();
  EXPECT_EQ(ws.ColumnFormat(OverviewColumn(d, 1, 0)).colorIndex, 5);
  EXPECT_EQ(ws.ColumnFormat(OverviewColumn(d, 2, 0)).colorIndex, 0);
  EXPECT_EQ(ws.ColumnFormat(OverviewColumn(d, 1, 1)).colorIndex, 0);
  // 一年级: title, header, four subjects with one teacher each (both classes).
  EXPECT_EQ(Text(ws, 3, 4), QStringLiteral("一,二"));
  EXPECT_EQ(Text(ws, 7, 1), QStringLiteral("二年级的总课程表"));
  EXPECT_EQ(Text(ws, 8, 1), QStringLiteral("科目"));
  EXPECT_EQ(ws.UsedRows(), 8);
  EXPECT_EQ(ws.Find(8, 7 * d.DayKs + 4)->format.border, kLineContinuous);
  EXPECT_EQ(ws.Find(7, 1)->format.border, kLineNone);
}

// The teacher rows as first built: every teacher of the school looked up in
// every class of the grade for every subject, and his cells found by
// FillTeaKmRow. Each row: subject, count, teacher, classes, the day cells.
std::vector<QStringList> RowsByScanning(const Document& d) {
  std::vector<QStringList> rows;
  std::vector<QString> buffer;
  for (int g = 0; g < static_cast<int>(d.Lj.size()); ++g) {
    rows.push_back({QStringLiteral("grade")});
    for (const GpRec& s : d.Gp)
      for (int t = 0; t < static_cast<int>(d.Tea.size()); ++t) {
        const QString& tea = d.Tea[static_cast<size_t>(t)].Name;
        if (tea.isEmpty()) continue;
        QStringList classes;
        for (const BanRec& b : d.Ban)
          if (b.LjName == d.Lj[static_cast<size_t>(g)].Name)
            for (const BanKm& km : b.Kms)
              if (km.Name == s.Name && km.Tea == tea) {
                classes << b.ShortName;
                break;
              }
        if (classes.isEmpty()) continue;
        const int n = FillTeaKmRow(d, buffer, t, s.Name, g, 0);
        rows.push_back(QStringList{s.Name, QString::number(n), tea, classes.join(u',')} + QStringList(buffer.begin(), buffer.end()));
      }
  }
  return rows;
}

// The same rows read off the sheet; a grade's title and header rows give one
// "grade" row.
std::vector<QStringList> RowsOnTheSheet(const Document& d, const Worksheet& ws) {
  std::vector<QStringList> rows;
  for (int r = 1; r <= ws.UsedRows(); ++r) {
    if (Text(ws, r, 1).endsWith(QStringLiteral("的总课程表")) && !ws.Find(r, 3)) {
      rows.push_back({QStringLiteral("grade")});
      ++r;  // the header
      continue;
    }
    QStringList row{ws.Shown(r, 1).ToText(), ws.Shown(r, 2).ToText(), Text(ws, r, 3), Text(ws, r, 4)};
    for (int c = 5; c < 5 + 7 * d.DayKs; ++c) row << Text(ws, r, c);
    rows.push_back(row);
  }
  return rows;
}

// Filled schools, one with a teacher's name given twice and a class taking
// a subject twice with one teacher: the built rows are those of the scan.
TEST(Overview, RowsAreThoseOfTheFullScan) {
  struct School {
    const char* name;
    void (*make)(Document&);
  };
  const School schools[] = {
      {"template", [](Document& d) { fixtures::MakeTemplateSchool(d); }},
      {"synthetic M filled", [](Document& d) { MakeSchool(d, SchoolSize::M); FillFirstFit(d); }},
      {"synthetic L filled, names given twice", [](Document& d) {
         MakeSchool(d, SchoolSize::L);
         FillFirstFit(d);
         d.Tea[3].Name = d.Tea[1].Name;
         BanKm again = d.Ban[0].Kms[0];
         d.Ban[0].Kms.push_back(again);
       }},
  };
  for (const School& school : schools) {
    Document d;
    school.make(d);
    const Workbook wb = Overview(d);
    EXPECT_EQ(RowsOnTheSheet(d, *wb.ActiveSheet()), RowsByScanning(d)) << school.name;
  }
}

TEST(Overview, PresentedThroughThePresenter) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::RecordingPresenter p;
  PrintKBClass job(d, &p);
  job.printAllKb();
  ASSERT_GE(p.texts.size(), 2);
  EXPECT_EQ(p.texts[0], QStringLiteral("begin:请稍候，正在生成课表..."));
  EXPECT_EQ(p.texts[1], QStringLiteral("正在生成 一年级的语文的课表..."));
  EXPECT_EQ(p.presented, 1);
  EXPECT_EQ(p.ended, 1);
}

}  // namespace
}  // namespace kb
