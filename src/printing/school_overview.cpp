#include "printing/school_overview.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "model/slots.h"
#include "printing/block_frame.h"
#include "printing/printout_sheet.h"

namespace kb {

using namespace sheet;

int FillTeaKmRow(const Document& d, std::vector<QString>& rowBuffer, int t, const QString& s, int g, int firstSlot) {
  rowBuffer.assign(static_cast<size_t>(std::max(d.DayKs, 0)) * 7, QString());
  if (t < 0 || t >= static_cast<int>(d.Tea.size()) || g < 0 || g >= static_cast<int>(d.Lj.size())) return 0;
  const QString& tea = d.Tea[static_cast<size_t>(t)].Name;
  const QString& grade = d.Lj[static_cast<size_t>(g)].Name;
  int n = 0;
  for (const BanRec& b : d.Ban) {
    if (b.LjName != grade) continue;
    for (int njs = std::max(firstSlot, 0); njs <= MaxNjs(d) && njs < static_cast<int>(b.Kb.size()); njs += WeekDiv(d)) {
      const BanSlot& cell = b.Kb[static_cast<size_t>(njs)];
      if (cell.Tea != tea || cell.Km != s) continue;
      rowBuffer[static_cast<size_t>(d.DayKs * GetNjsDay(d, njs) + GetNjsKs(d, njs))] += b.ShortName;
      ++n;
    }
  }
  return n;
}

namespace {

// What one grade's rows need, gathered in one pass over its classes: for each
// (subject, teacher) pair, the classes whose subject entry names it and the
// week-0 cells that hold it. The rows then cost what they hold, not a scan of
// every class for every teacher and subject.
using SubjectTeacher = std::pair<QString, QString>;
struct GradeIndex {
  QHash<SubjectTeacher, QStringList> classes;
  // Row position (DayKs * weekday + period) and class short name of each cell,
  // class by class and slot by slot, as FillTeaKmRow meets them.
  QHash<SubjectTeacher, std::vector<std::pair<int, const QString*>>> cells;
  // Subject -> the teachers (indexes into Tea, ascending) that have rows.
  QHash<QString, std::vector<int>> teachers;
};

GradeIndex IndexGrade(const Document& d, const QString& grade, const QHash<QString, std::vector<int>>& teaIndex) {
  GradeIndex ix;
  for (const BanRec& b : d.Ban) {
    if (b.LjName != grade) continue;
    // A class counts once for a pair, however many of its entries name it.
    QSet<SubjectTeacher> seen;
    for (const BanKm& km : b.Kms) {
      SubjectTeacher key{km.Name, km.Tea};
      if (km.Tea.isEmpty() || seen.contains(key)) continue;
      seen.insert(key);
      ix.classes[key] << b.ShortName;
    }
    for (int njs = 0; njs <= MaxNjs(d) && njs < static_cast<int>(b.Kb.size()); njs += WeekDiv(d)) {
      const BanSlot& cell = b.Kb[static_cast<size_t>(njs)];
      if (cell.Tea.isEmpty()) continue;
      ix.cells[{cell.Km, cell.Tea}].emplace_back(d.DayKs * GetNjsDay(d, njs) + GetNjsKs(d, njs), &b.ShortName);
    }
  }
  for (auto it = ix.classes.cbegin(); it != ix.classes.cend(); ++it) {
    const auto t = teaIndex.constFind(it.key().second);
    if (t == teaIndex.cend()) continue;
    std::vector<int>& list = ix.teachers[it.key().first];
    list.insert(list.end(), t->begin(), t->end());
  }
  for (std::vector<int>& list : ix.teachers) std::sort(list.begin(), list.end());
  return ix;
}

}  // namespace

void MakeOverview(const Document& d, Workbook& wb, PrintProgress& progress) {
  Worksheet& ws = wb.AddWorksheet();
  ws.IgnoreNumberAsText = true;
  // First page number automatic and errors printed as shown: the defaults.
  PrintoutPageSetup(ws);
  const int lastDay = 7 * d.DayKs + 4;
  // Every teacher of a name; the placeholder teacher's empty name would match
  // every subject without one, so it has none.
  QHash<QString, std::vector<int>> teaIndex;
  for (int t = 0; t < static_cast<int>(d.Tea.size()); ++t)
    if (const QString& tea = d.Tea[static_cast<size_t>(t)].Name; !tea.isEmpty()) teaIndex[tea].push_back(t);
  std::vector<QString> buffer;
  int r = 1;
  for (int g = 0; g < static_cast<int>(d.Lj.size()); ++g) {
    const LjRec& grade = d.Lj[static_cast<size_t>(g)];
    const GradeIndex ix = IndexGrade(d, grade.Name, teaIndex);
    ws.Cells(r, 1).SetValue(grade.Name + QStringLiteral("的总课程表"));
    const int h = ++r;
    ws.Cells(h, 1).SetValue(QStringLiteral("科目"));
    ws.Cells(h, 2).SetValue(QStringLiteral("课时"));
    ws.Cells(h, 3).SetValue(QStringLiteral("姓名"));
    ws.Cells(h, 4).SetValue(QStringLiteral("班级"));
    for (int day = 0; day < 7 && d.DayKs > 0; ++day) {
      ws.Cells(h, OverviewColumn(d, day, 0)).SetValue(WeekdayName(d, day));
      ws.Area(h, OverviewColumn(d, day, 0), h, OverviewColumn(d, day, d.DayKs - 1)).Merge();
      for (int p = 0; p < d.DayKs; ++p) {
        const size_t slot = static_cast<size_t>((p * 7 + day) * WeekDiv(d));
        if (slot < d.KbXZ.size() && d.KbXZ[slot] != 0) ws.ColumnRange(OverviewColumn(d, day, p), OverviewColumn(d, day, p)).SetFontColorIndex(5);
      }
    }
    if (d.DayKs > 0) ws.ColumnRange(5, lastDay).SetColumnWidth(2.5);
    ++r;
    static const std::vector<int> kNone;
    static const std::vector<std::pair<int, const QString*>> kNoCells;
    for (const GpRec& s : d.Gp) {
      const int f = r;
      progress.Show(QStringLiteral("正在生成 ") + grade.Name + QStringLiteral("的") + s.Name + QStringLiteral("的课表..."));
      const auto teachers = ix.teachers.constFind(s.Name);
      for (int t : teachers == ix.teachers.cend() ? kNone : *teachers) {
        const QString& tea = d.Tea[static_cast<size_t>(t)].Name;
        const SubjectTeacher key{s.Name, tea};
        ws.Cells(r, 3).SetValue(tea);
        ws.Cells(r, 4).SetValue(ix.classes.value(key).join(QLatin1Char(',')));
        buffer.assign(static_cast<size_t>(std::max(d.DayKs, 0)) * 7, QString());
        const auto cells = ix.cells.constFind(key);
        const auto& list = cells == ix.cells.cend() ? kNoCells : *cells;
        for (const auto& [at, name] : list) buffer[static_cast<size_t>(at)] += *name;
        ws.Cells(r, 2).SetValue(static_cast<double>(list.size()));
        if (d.DayKs > 0) ws.Area(r, 5, r, lastDay).SetRowValues(buffer);
        ++r;
      }
      if (r > f) {
        ws.Cells(f, 1).SetValue(s.Name);
        ws.Cells(f, 1).SetOrientation(kOrientHorizontal);
        if (r - 1 > f) ws.Area(f, 1, r - 1, 1).Merge();
      }
    }
    ws.Area(h, 1, r - 1, std::max(lastDay, 4)).SetBorders(kLineContinuous);
  }
}

}  // namespace kb
