// Hostile workbooks, each small on disk and claiming far more than it holds,
// with the outcome each must have: read, or refused with its reason, within
// 10 s of processor time. ctest runs every case on its own under an
// address-space limit (see tests/CMakeLists.txt), so a reader whose memory or
// time follows the claims fails here.
#include <gtest/gtest.h>

#include <QString>

#include "fixtures/case_names.h"
#include "fixtures/cpu_time.h"
#include "sheet/workbook_reader.h"

namespace kb::sheet {
namespace {

struct HostileCase {
  const char* name;
  const char* file;
  // Empty when the file reads; else a part of the refusal's reason, "*" for
  // any (the .xls library runs out of time or memory first, by the machine).
  const char* refusal;
};

const HostileCase kCases[] = {
    {"CellsInTheLastColumnAreHeldSparsely", "far_column.xlsx", ""},
    {"MillionsOfEmptySharedStrings", "empty_strings.xlsx", "工作簿太大（部件 xl/sharedStrings.xml 的元素太多）"},
    {"MillionsOfUnaddressedCells", "unaddressed_cells.xlsx", "工作簿太大（部件 xl/worksheets/sheet1.xml 的元素太多）"},
    {"AnUnaddressedCellPastTheLastColumn", "one_column_too_many.xlsx", "中有单元格超出最后一列（第 16384 列）"},
    // One number a sheet costs one cell, however far it reaches.
    {"FortySheetsEachWithANumberAtRow32767ColumnIV", "forty_sheets.xls", ""},
    // Damaged where the walk of the stream finds it, before the library sees it.
    {"OldWorkbookThatCrashesTheLibrary", "segv.xls", "文件不是有效的 .xls 工作簿"},
    {"OldWorkbookThatOverReadsTheHeap", "heap-over-read.xls", "*"},
    {"OldWorkbookThatOverReadsTheStack", "stack-over-read.xls", "*"},
    {"ValidOldWorkbook", "valid.xls", ""},
};

class HostileWorkbooks : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileWorkbooks, ReadOrRefusedWithinBounds) {
  const HostileCase& c = GetParam();
  Workbook wb;
  wb.AddWorksheet().At(1, 1).value = CellValue::Text(QStringLiteral("held"));
  QString error;
  const test::CpuStopwatch cpu;
  const bool read = ReadWorkbook(QStringLiteral(KB_HOSTILE_DIR "/") + QString::fromLatin1(c.file), wb, &error);
  // The reader program's own time counts: it is a child that has been waited for.
  EXPECT_LT(cpu.Elapsed(), std::chrono::seconds(10)) << "processor time";
  const QString refusal = QString::fromUtf8(c.refusal);
  if (refusal.isEmpty()) {
    ASSERT_TRUE(read) << error.toStdString();
  } else {
    ASSERT_FALSE(read);
    EXPECT_TRUE(refusal == QStringLiteral("*") || error.contains(refusal)) << error.toStdString();
    // The reason reaches the user after a Chinese lead-in: it is a sentence of its own.
    EXPECT_TRUE(error.endsWith(QStringLiteral("。"))) << error.toStdString();
    // What the caller held stays.
    ASSERT_EQ(wb.Count(), 1);
    EXPECT_EQ(wb.At(0).Shown(1, 1).text, QStringLiteral("held"));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileWorkbooks, ::testing::ValuesIn(kCases), test::NameFrom<&HostileCase::name>());

// What the readable ones hold, cell for cell.
TEST(HostileWorkbookValues, FarColumnAndOldWorkbooks) {
  Workbook wb;
  QString error;
  ASSERT_TRUE(ReadWorkbook(QStringLiteral(KB_HOSTILE_DIR "/far_column.xlsx"), wb, &error)) << error.toStdString();
  const Worksheet& ws = wb.At(0);
  EXPECT_EQ(ws.CellCount(), 1000);
  EXPECT_EQ(ws.UsedColumns(), kMaxColumns);
  EXPECT_EQ(ws.Shown(1000, kMaxColumns), CellValue::Number(1000));
  EXPECT_EQ(ws.Find(1000, 1), nullptr);

  ASSERT_TRUE(ReadWorkbook(QStringLiteral(KB_HOSTILE_DIR "/valid.xls"), wb, &error)) << error.toStdString();
  ASSERT_EQ(wb.Count(), 1);
  EXPECT_EQ(wb.At(0).Name, QStringLiteral("系统设置"));
  EXPECT_EQ(wb.At(0).Shown(1, 1).text, QStringLiteral("课表配置文件"));
  EXPECT_EQ(wb.At(0).Shown(4, 256), CellValue::Number(2.5));
}

}  // namespace
}  // namespace kb::sheet
