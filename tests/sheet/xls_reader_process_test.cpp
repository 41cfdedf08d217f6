// The .xls reader's parent side: whatever the reader process does (crash, hang,
// flood, hand back records that are cut short, out of the sheet or not UTF-8,
// or a cell whose value it could not take), the file is refused and what the
// caller held stays. Stand-in readers written
// in Python play each part; the real reader is tested on real files elsewhere.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "fixtures/case_names.h"
#include "fixtures/descriptor_limit.h"
#include "fixtures/xls_reader_program.h"
#include "sheet/workbook_reader.h"

namespace kb::sheet {
namespace {

// Records as the reader writes them, built in Python.
const char kPrelude[] = R"PY(#!/usr/bin/python3
import os, struct, sys, time
out = sys.stdout.buffer
def sheet(name): return b"S" + struct.pack("<I", len(name)) + name
def num(r, c, v): return b"N" + struct.pack("<IHd", r, c, v)
def dated(r, c, kind, epoch, v): return b"D" + struct.pack("<IHBBd", r, c, kind, epoch, v)
def text(r, c, t): return b"T" + struct.pack("<IH", r, c) + struct.pack("<I", len(t)) + t
def flag(r, c, v): return b"B" + struct.pack("<IHB", r, c, v)
def unread(r, c, why): return b"F" + struct.pack("<IHB", r, c, why)
HEAD = b"KBXLS1"
)PY";

struct ReaderCase {
  const char* name;
  const char* body;     // Python after the prelude
  const char* refusal;  // part of the reason; empty when the file reads
};

const ReaderCase kCases[] = {
    {"WellFormed",
     "out.write(HEAD + sheet('表'.encode()) + num(0, 0, 2.5) + text(3, 255, '一班'.encode()) + flag(1, 0, 1)"
     " + dated(5, 0, 4, 1, 1.75) + b'Z')",
     ""},
    {"DateOfNoKind", "out.write(HEAD + sheet(b'S') + dated(0, 0, 0, 0, 1) + b'Z')", "交回的数据有误"},
    {"DateOfAnUnknownKind", "out.write(HEAD + sheet(b'S') + dated(0, 0, 5, 0, 1) + b'Z')", "交回的数据有误"},
    {"DateOfAnUnknownEpoch", "out.write(HEAD + sheet(b'S') + dated(0, 0, 1, 2, 1) + b'Z')", "交回的数据有误"},
    {"DateCutShort", "out.write(HEAD + sheet(b'S') + dated(0, 0, 1, 0, 1)[:-3])", "交回的数据有误"},
    {"FlagNeitherZeroNorOne", "out.write(HEAD + sheet(b'S') + flag(0, 0, 2) + b'Z')", "交回的数据有误"},
    {"FormulaWithAnErrorValue", "out.write(HEAD + sheet('课程任务'.encode()) + unread(2, 0, 1) + b'Z')",
     "课程任务!A3：公式的结果是错误值，不能读入。"},
    {"FormulaWithoutAStoredResult", "out.write(HEAD + sheet(b'S') + num(0, 0, 1) + unread(0, 27, 2) + b'Z')",
     "S!AB1：公式没有存下结果，不能读入。"},
    {"ErrorValueWithoutAFormula", "out.write(HEAD + sheet('乙'.encode()) + unread(2, 0, 3) + b'Z')",
     "乙!A3：单元格的值是错误值，不能读入。"},
    {"FormulaTextInAnUnreadableCodePage", "out.write(HEAD + sheet(b'S') + unread(1, 1, 4) + b'Z')",
     "S!B2：公式结果的文字编码无法识别，不能读入。"},
    {"CellTextInAnUnreadableCodePage", "out.write(HEAD + sheet(b'S') + unread(0, 2, 5) + b'Z')",
     "S!C1：单元格的文字编码无法识别，不能读入。"},
    {"FormulaUnreadForAnUnknownReason", "out.write(HEAD + sheet(b'S') + unread(0, 0, 6) + b'Z')", "交回的数据有误"},
    {"SheetNameThatCannotBeDecoded", "out.write(HEAD + sheet(b'S') + b'U' + struct.pack('<I', 2) + b'Z')",
     "第 2 张工作表：名称的文字编码无法识别，不能读入。"},
    {"SheetNameOfSheetZero", "out.write(HEAD + b'U' + struct.pack('<I', 0) + b'Z')", "交回的数据有误"},
    {"SheetNameCutShort", "out.write(HEAD + b'U' + b'\\x01')", "交回的数据有误"},
    {"FormulaCutShort", "out.write(HEAD + sheet(b'S') + b'F' + struct.pack('<IH', 0, 0))", "交回的数据有误"},
    {"CutShort", "out.write(HEAD + sheet(b'S') + num(0, 0, 1))", "交回的数据有误"},
    {"CellBeforeAnySheet", "out.write(HEAD + num(0, 0, 1) + b'Z')", "交回的数据有误"},
    {"RowPastTheLimit", "out.write(HEAD + sheet(b'S') + num(1048576, 0, 1) + b'Z')", "交回的数据有误"},
    {"ColumnPastIV", "out.write(HEAD + sheet(b'S') + num(0, 256, 1) + b'Z')", "交回的数据有误"},
    {"TextLongerThanWhatArrived",
     "out.write(HEAD + sheet(b'S') + b'T' + struct.pack('<IHI', 0, 0, 1 << 30) + b'abc' + b'Z')", "交回的数据有误"},
    {"TextNotUtf8", "out.write(HEAD + sheet(b'S') + text(0, 0, b'\\xff\\xfe') + b'Z')", "交回的数据有误"},
    {"UnknownRecord", "out.write(HEAD + sheet(b'S') + b'Q' + b'Z')", "交回的数据有误"},
    {"BytesAfterTheEnd", "out.write(HEAD + sheet(b'S') + b'Z' + b'x')", "交回的数据有误"},
    {"NoHeader", "out.write(sheet(b'S') + b'Z')", "交回的数据有误"},
    {"Crashes", "out.write(HEAD); out.flush(); os.kill(os.getpid(), 11)", "意外终止（信号 11）"},
    {"ExitsWithAFault", "sys.exit(2)", "不是有效的 .xls 工作簿"},
    {"Encrypted", "sys.exit(3)", "已加密"},
    {"Hangs", "out.write(HEAD); out.flush(); time.sleep(30)", "超过 2000 毫秒"},
    {"Floods", "out.write(HEAD + sheet(b'S') + num(0, 0, 1) * 200000 + b'Z')", "工作簿太大（数据超过 1048576 字节）"},
    {"TooManyCells", "out.write(HEAD + sheet(b'S') + b''.join(num(r, 0, 1) for r in range(101)) + b'Z')",
     "工作簿太大（超过 100 个单元格）"},
};

class XlsReaderProcess : public ::testing::TestWithParam<ReaderCase> {
 protected:
  test::XlsReaderProgram reader_;
};

TEST_P(XlsReaderProcess, RefusesWhateverTheReaderDoesWrong) {
  const ReaderCase& c = GetParam();
  QTemporaryDir dir;
  const QString script = dir.filePath(QStringLiteral("reader"));
  ASSERT_TRUE(reader_.Write(script, QByteArray(kPrelude) + c.body + "\n"));
  // Any file will do: the stand-in never opens it.
  const QString xls = dir.filePath(QStringLiteral("a.xls"));
  QFile(xls).open(QIODevice::WriteOnly);

  ReadLimits limits;
  limits.xlsReaderMilliseconds = 2000;
  limits.maxInflatedBytes = 1024 * 1024;
  limits.maxCells = 100;
  Workbook wb;
  wb.AddWorksheet();
  QString error;
  const bool read = ReadXls(xls, wb, &error, limits);
  if (QByteArray(c.refusal).isEmpty()) {
    ASSERT_TRUE(read) << error.toStdString();
    ASSERT_EQ(wb.Count(), 1);
    EXPECT_EQ(wb.At(0).Name, QStringLiteral("表"));
    EXPECT_EQ(wb.At(0).Shown(1, 1), CellValue::Number(2.5));
    EXPECT_EQ(wb.At(0).Shown(4, 256).text, QStringLiteral("一班"));
    EXPECT_EQ(wb.At(0).Shown(2, 1), CellValue::Flag(true));
    EXPECT_EQ(wb.At(0).Shown(6, 1), CellValue::Dated(1.75, DateKind::Elapsed, true));
  } else {
    EXPECT_FALSE(read);
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
    ASSERT_EQ(wb.Count(), 1);
    EXPECT_EQ(wb.At(0).Name, QStringLiteral("Sheet1"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, XlsReaderProcess, ::testing::ValuesIn(kCases), test::NameFrom<&ReaderCase::name>());

// A reader program that is not there or will not run is named as such, a
// cause on this machine, and never blamed on the file.
struct NotRunCase {
  const char* name;
  const char* content;  // of the program file; nullptr: no file there
  const char* refusal;  // %1 stands for the program
  bool runnable = true;  // its execute permission
};

class XlsReaderNotRun : public ::testing::TestWithParam<NotRunCase> {
 protected:
  test::XlsReaderProgram reader_;
};

TEST_P(XlsReaderNotRun, IsNamedAsTheCause) {
  const NotRunCase& c = GetParam();
  QTemporaryDir dir;
  const QString program = dir.filePath(QStringLiteral("velmo-xls-reader"));
  if (c.content) ASSERT_TRUE(reader_.Write(program, c.content, c.runnable));
  else reader_.Use(program);
  Workbook wb;
  QString error;
  EXPECT_FALSE(ReadWorkbook(QStringLiteral(KB_TEST_DATA "/formulas.xls"), wb, &error));
  QString refusal = QString::fromUtf8(c.refusal);
  refusal.replace(QStringLiteral("%1"), program);
  EXPECT_EQ(error, refusal);
  EXPECT_FALSE(NotAWorkbook(error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XlsReaderNotRun,
    ::testing::Values(NotRunCase{"Missing", nullptr, "找不到读取 .xls 文件的程序 %1。"},
                      NotRunCase{"NotAProgram", "plain words\n", "读取 .xls 文件的程序无法启动。"},
                      NotRunCase{"ItsInterpreterMissing", "#!/nonexistent/interpreter\n", "读取 .xls 文件的程序无法启动。"},
                      NotRunCase{"NotExecutable", "#!/bin/sh\n", "读取 .xls 文件的程序无法启动。", false}),
    test::NameFrom<&NotRunCase::name>());

// With fewer descriptors left than the read takes, the lack is named: at the
// file's own open, or at the reader's start (its output pipe, then the null
// device for its errors). Four are all it takes.
TEST(XlsReaderDescriptors, ALackIsNamedWhereverItStopsTheRead) {
  const QString noneForTheFile = QStringLiteral("这个文件打不开：程序同时打开的文件太多（已到允许的数目）。");
  const QString noneForTheReader = QStringLiteral("读取 .xls 文件的程序无法启动：程序同时打开的文件太多（已到允许的数目）。");
  const QString expected[] = {noneForTheFile, noneForTheReader, noneForTheReader, noneForTheReader, QString()};
  for (int left = 0; left < 5; ++left) {
    Workbook wb;
    QString error;
    bool read;
    {
      const test::DescriptorsLeft few(left);
      read = ReadWorkbook(QStringLiteral(KB_TEST_DATA "/formulas.xls"), wb, &error);
    }
    EXPECT_EQ(read, expected[left].isEmpty()) << left;
    EXPECT_EQ(error, expected[left]) << left;
    EXPECT_FALSE(NotAWorkbook(error)) << left;
  }
}

}  // namespace
}  // namespace kb::sheet
