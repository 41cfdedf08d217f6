/*
 * Writes a document's settings into three worksheets that the settings import reads back. The
 * settings sheet holds school and calendar values, the periods sheet holds period names with each
 * weekday's presets and kinds, and the tasks sheet holds one row per class subject entry, then
 * teachers with no entry. OutKbSet builds the workbook, refuses it when some cell could not be
 * written whole, and only then writes the file.
 */
#include "printing/settings_workbook.h"

#include <QSet>

#include "sheet/xlsx_writer.h"

namespace kb {

using namespace sheet;

// Counts the leading periods whose Ks Type equals the next one's, plus one: Types 0,0,0,0,1,1 give
// 4, and all equal gives DayKs, so the afternoon is 0. Periods past Ks read as -1.
int MorningPeriods(const Document& d) {
  auto half = [&d](int p) { return p < static_cast<int>(d.Ks.size()) ? d.Ks[static_cast<size_t>(p)].Type : -1; };
  int i = 0;
  while (i <= d.DayKs - 2 && half(i) == half(i + 1)) ++i;
  return i + 1;
}

void MakeSettingsWorkbook(const Document& d, Workbook& wb) {
  const int m = MorningPeriods(d);
  // The workbook is read again by the import: its names keep their carriage
  // returns, as pasted, instead of taking a cell's line breaks.
  Worksheet& set = wb.AddWorksheet();
  set.Name = kSheetSettings;
  set.KeepCarriageReturns = true;
  const std::pair<const char*, QString> labels[] = {
      {"A1", kSettingsMarker},           {"B1", kSettingsVersion},        {"A2", QStringLiteral("学校名字")},
      {"B2", d.SchoolName},              {"A3", QStringLiteral("课表名字")}, {"B3", d.KbName},
      {"A4", QStringLiteral("几周一个循环排课")}, {"A5", QStringLiteral("上午节数(含早自习)")},
      {"A6", QStringLiteral("下午节数(含晚自习)")}, {"A7", QStringLiteral("课的类型")}, {"B7", d.KeXZ.join(QLatin1Char('|'))}};
  for (const auto& [cell, text] : labels) set.Rng(QString::fromLatin1(cell)).SetValue(text);
  set.Rng(QStringLiteral("B4")).SetValue(static_cast<double>(d.WeekNum));
  set.Rng(QStringLiteral("B5")).SetValue(static_cast<double>(m));
  // The import adds B5 and B6 back into DayKs and gives the first B5 periods the morning type.
  set.Rng(QStringLiteral("B6")).SetValue(static_cast<double>(d.DayKs - m));

  Worksheet& per = wb.AddWorksheet();
  per.Name = kSheetPeriods;
  per.KeepCarriageReturns = true;
  per.Cells(1, 1).SetValue(QStringLiteral("作息时间"));
  per.Cells(11, 1).SetValue(QStringLiteral("课性质"));
  for (int p = 0; p < d.DayKs; ++p)
    per.Cells(2, p + 2).SetValue(p < static_cast<int>(d.Ks.size()) ? d.Ks[static_cast<size_t>(p)].Name : QString());
  for (int day = 0; day < 7; ++day) {
    const QString name = day < d.XqName.size() ? d.XqName[day] : QString();
    per.Cells(day + 3, 1).SetValue(name);
    per.Cells(day + 12, 1).SetValue(name);
  }
  const int weeks = d.WeekNum > 0 ? d.WeekNum : 1;
  for (int day = 0; day < 7; ++day) {
    for (int p = 0; p < d.DayKs; ++p) {
      // Entries step by `weeks` per period and weekday, so only the first of each run is written:
      // with 2 weeks, period 3 of day 1 reads entry (3*7+1)*2 = 44.
      const size_t s = static_cast<size_t>((p * 7 + day) * weeks);
      per.Cells(day + 3, p + 2).SetValue(s < d.YsKb.size() ? d.YsKb[s] : QString());
      const int kind = s < d.KbXZ.size() ? d.KbXZ[s] : -1;
      // An out-of-range kind becomes an empty cell, which the import reads as kind 0.
      per.Cells(day + 12, p + 2).SetValue(kind >= 0 && kind < d.KeXZ.size() ? d.KeXZ[kind] : QString());
    }
  }

  Worksheet& task = wb.AddWorksheet();
  task.Name = kSheetTasks;
  task.KeepCarriageReturns = true;
  const char* heads[] = {"教师姓名", "任课年级", "班", "科目", "教室"};
  for (int c = 0; c < 5; ++c) task.Cells(2, c + 1).SetValue(QString::fromUtf8(heads[c]));
  for (int k = 0; k < d.KeXZ.size(); ++k) task.Cells(2, k + 6).SetValue(d.KeXZ[k]);
  int r = 3;
  for (const BanRec& b : d.Ban) {
    // The placeholder class's blank row would end the reader's rows.
    if (b.Name.isEmpty()) continue;
    for (const BanKm& km : b.Kms) {
      task.Cells(r, 1).SetValue(km.Tea);
      task.Cells(r, 2).SetValue(b.LjName);
      task.Cells(r, 3).SetValue(b.Name);
      task.Cells(r, 4).SetValue(km.Name);
      task.Cells(r, 5).SetValue(km.Js);
      // An entry with fewer counts than KeXZ writes 0 for the rest, so every kind column holds a
      // number.
      for (int k = 0; k < d.KeXZ.size(); ++k)
        task.Cells(r, k + 6).SetValue(static_cast<double>(k < static_cast<int>(km.XZ.size()) ? km.XZ[static_cast<size_t>(k)].Ks : 0));
      ++r;
    }
  }
  // The teachers of some subject entry, looked up once: a large school has tens
  // of thousands of both.
  QSet<QString> teaching;
  for (const BanRec& b : d.Ban)
    for (const BanKm& km : b.Kms) teaching.insert(km.Tea);
  // Teachers with no entry get a row holding only column A, which still keeps the import's row
  // scan going.
  for (const TeaRec& t : d.Tea)
    if (!t.Name.isEmpty() && !teaching.contains(t.Name)) task.Cells(r++, 1).SetValue(t.Name);
}

// Empty when every cell fits; otherwise the refusal naming where the content went past the
// workbook's limits.
QString SettingsNotExported(const Workbook& wb) {
  const QString at = CellNotWrittenWhole(wb);
  if (at.isEmpty()) return QString();
  return QStringLiteral("%1的内容超出了工作簿所能存的（一个单元格最多 32767 个字符，一张工作表最多 16384 列、1048576 "
                        "行），导出后不能原样读回，设置没有导出。")
      .arg(at);
}

bool OutKbSet(const Document& d, const QString& path, QString* error) {
  Workbook wb;
  MakeSettingsWorkbook(d, wb);
  // Checked before WriteXlsx, so no file is written for a workbook that could not be read back as
  // it was; error may be null.
  if (const QString why = SettingsNotExported(wb); !why.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  return WriteXlsx(wb, path, error);
}

}  // namespace kb
