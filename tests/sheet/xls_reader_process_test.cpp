// The .xls reader's parent side: whatever the reader process does (crash, hang,
// flood, hand back records that are cut short, out of the sheet or not UTF-8),
// the file is refused and what the caller held stays. Stand-in readers written
// in Python play each part; the real reader is tested on real files elsewhere.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "fixtures/case_names.h"
#include "sheet/workbook_reader.h"

namespace kb::sheet {
namespace {

// Records as the reader writes them, built in Python.
const char kPrelude[] = R"PY(#!/usr/bin/python3
import os, struct, sys, time
out = sys.stdout.buffer
def sheet(name): return b"S" + struct.pack("<I", len(name)) + name
def num(r, c, v): return b"N" + struct.pack("<IHd", r, c, v)
def text(r, c, t): return b"T" + struct.pack("<IH", r, c) + struct.pack("<I", len(t)) + t
HEAD = b"KBXLS1"
)PY";

struct ReaderCase {
  const char* name;
  const char* body;     // Python after the prelude
  const char* refusal;  // part of the reason; empty when the file reads
};

const ReaderCase kCases[] = {
    {"WellFormed", "out.write(HEAD + sheet('表'.encode()) + num(0, 0, 2.5) + text(3, 255, '一班'.encode()) + b'Z')", ""},
    {"CutShort", "out.write(HEAD + sheet(b'S') + num(0, 0, 1))", "malformed"},
    {"CellBeforeAnySheet", "out.write(HEAD + num(0, 0, 1) + b'Z')", "malformed"},
    {"RowPastTheLimit", "out.write(HEAD + sheet(b'S') + num(32767, 0, 1) + b'Z')", "malformed"},
    {"ColumnPastIV", "out.write(HEAD + sheet(b'S') + num(0, 256, 1) + b'Z')", "malformed"},
    {"TextLongerThanWhatArrived",
     "out.write(HEAD + sheet(b'S') + b'T' + struct.pack('<IHI', 0, 0, 1 << 30) + b'abc' + b'Z')", "malformed"},
    {"TextNotUtf8", "out.write(HEAD + sheet(b'S') + text(0, 0, b'\\xff\\xfe') + b'Z')", "malformed"},
    {"UnknownRecord", "out.write(HEAD + sheet(b'S') + b'Q' + b'Z')", "malformed"},
    {"BytesAfterTheEnd", "out.write(HEAD + sheet(b'S') + b'Z' + b'x')", "malformed"},
    {"NoHeader", "out.write(sheet(b'S') + b'Z')", "malformed"},
    {"Crashes", "out.write(HEAD); out.flush(); os.kill(os.getpid(), 11)", "signal"},
    {"ExitsWithAFault", "sys.exit(2)", "not a readable"},
    {"Encrypted", "sys.exit(3)", "encrypted"},
    {"Hangs", "out.write(HEAD); out.flush(); time.sleep(30)", "longer than"},
    {"Floods", "out.write(HEAD + sheet(b'S') + num(0, 0, 1) * 200000 + b'Z')", "too large"},
    {"TooManyCells", "out.write(HEAD + sheet(b'S') + b''.join(num(r, 0, 1) for r in range(101)) + b'Z')",
     "too large"},
};

class XlsReaderProcess : public ::testing::TestWithParam<ReaderCase> {
 protected:
  void SetUp() override { saved_ = qgetenv("KB_XLS_READER"); }
  void TearDown() override { qputenv("KB_XLS_READER", saved_); }
  QByteArray saved_;
};

TEST_P(XlsReaderProcess, RefusesWhateverTheReaderDoesWrong) {
  const ReaderCase& c = GetParam();
  QTemporaryDir dir;
  const QString script = dir.filePath(QStringLiteral("reader"));
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(kPrelude) + c.body + "\n");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("KB_XLS_READER", QFile::encodeName(script));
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
  } else {
    EXPECT_FALSE(read);
    EXPECT_TRUE(error.contains(QString::fromLatin1(c.refusal))) << error.toStdString();
    ASSERT_EQ(wb.Count(), 1);
    EXPECT_EQ(wb.At(0).Name, QStringLiteral("Sheet1"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, XlsReaderProcess, ::testing::ValuesIn(kCases), test::NameFrom<&ReaderCase::name>());

TEST(XlsReaderProcessMissing, RefusedWhenTheReaderIsMissing) {
  const QByteArray saved = qgetenv("KB_XLS_READER");
  qputenv("KB_XLS_READER", "/nonexistent/velmo-xls-reader");
  Workbook wb;
  QString error;
  EXPECT_FALSE(ReadXls(QStringLiteral("/dev/null"), wb, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("missing"))) << error.toStdString();
  qputenv("KB_XLS_READER", saved);
}

}  // namespace
}  // namespace kb::sheet
