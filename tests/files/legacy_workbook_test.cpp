// Opening a timetable kept in the old workbook form: the cell codec, the small
// school written as such a workbook by xlwt (.xls) and openpyxl (.xlsx) and read
// back (its .xlsx also as another spreadsheet program saves it as .xls), the
// reader's rules on changed copies of it, and every refusal leaving the
// document, its file name and the move history as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "files/ban_kb_cell.h"
#include "files/codecs.h"
#include "files/document_writer.h"
#include "files/legacy_workbook.h"
#include "files/window/FileOption.h"
#include "files_app.h"
#include "fixtures/case_names.h"
#include "fixtures/descriptor_limit.h"
#include "fixtures/doc_dump.h"
#include "fixtures/ordinary_user.h"
#include "fixtures/python_script.h"
#include "fixtures/reader_file_size_limit.h"
#include "fixtures/small_school.h"
#include "fixtures/template_school.h"
#include "fixtures/watchdog.h"
#include "fixtures/xls_reader_program.h"
#include "model/lookups.h"
#include "model/move_history.h"

using namespace kb;

namespace {

class RecordingPrompt : public Prompt {
 public:
  QStringList shown;
  Answer Ask(const QString& text, Buttons) override {
    shown << text;
    return Answer::OK;
  }
};

const QString kCrLf = QStringLiteral("\r\n");

// ---------------------------------------------------------------- the cell codec

struct CellCase {
  std::string name;
  int weeks;
  int kind;
  const char* text;
  std::vector<const char*> before;  // the field in each week before decoding
  std::vector<const char*> after;
};

Document& OneClass(Document& d, int weeks) {
  d.DayKs = 2;
  d.WeekNum = weeks;
  d.Ban.assign(1, BanRec());
  d.Ban[0].Kb.resize(static_cast<size_t>(2 * 7 * weeks));
  return d;
}

QString Field(const BanSlot& s, int kind) {
  switch (kind) {
    case kCellKm: return s.Km;
    case kCellTea: return s.Tea;
    case kCellYs: return s.Ys;
    case kCellJs: return s.Js;
    case kCellLt: return QString::number(s.Lt);
  }
  return QStringLiteral("?");
}

void SetField(BanSlot& s, int kind, const QString& v) {
  switch (kind) {
    case kCellKm: s.Km = v; break;
    case kCellTea: s.Tea = v; break;
    case kCellYs: s.Ys = v; break;
    case kCellJs: s.Js = v; break;
    case kCellLt: s.Lt = v.toInt(); break;
  }
}

class CellDecoding : public ::testing::TestWithParam<CellCase> {};

// Friday (5), period 1: slots from WeekNum * (5 + 7).
TEST_P(CellDecoding, FillsTheWeeksOfOneCell) {
  const CellCase& c = GetParam();
  Document d;
  OneClass(d, c.weeks);
  const int base = c.weeks * (5 + 7);
  for (int w = 0; w < c.weeks; ++w) SetField(d.Ban[0].Kb[static_cast<size_t>(base + w)], c.kind, QString::fromUtf8(c.before[w]));
  EXPECT_EQ(BanKbCell(d, 0, 5, 1, c.kind, QString::fromUtf8(c.text), QStringLiteral("read")), QString());
  for (int w = 0; w < c.weeks; ++w)
    EXPECT_EQ(Field(d.Ban[0].Kb[static_cast<size_t>(base + w)], c.kind), QString::fromUtf8(c.after[w])) << "week " << w;
  // The neighbouring cells stay.
  EXPECT_EQ(Field(d.Ban[0].Kb[static_cast<size_t>(base - 1)], c.kind), c.kind == kCellLt ? QStringLiteral("0") : QString());
  EXPECT_EQ(Field(d.Ban[0].Kb[static_cast<size_t>(base + c.weeks)], c.kind),
            c.kind == kCellLt ? QStringLiteral("0") : QString());
}

const CellCase kCells[] = {
    {"one line fills every week", 2, kCellKm, "数学", {"", ""}, {"数学", "数学"}},
    {"two lines, one per week", 2, kCellKm, "数学\r\n语文", {"", ""}, {"数学", "语文"}},
    {"lines past the cycle ignored", 2, kCellTea, "甲\r\n乙\r\n丙", {"", ""}, {"甲", "乙"}},
    {"too few lines stop at the first missing week", 3, kCellYs, "甲\r\n乙", {"x", "x", "x"}, {"甲", "乙", "x"}},
    {"a line feed alone separates weeks too", 2, kCellKm, "甲\n乙", {"", ""}, {"甲", "乙"}},
    {"line feeds and CR LF mixed", 3, kCellTea, "甲\n乙\r\n丙", {"", "", ""}, {"甲", "乙", "丙"}},
    {"empty empties every week", 2, kCellJs, "", {"室", "室"}, {"", ""}},
    {"mark in every week", 2, kCellLt, "1", {"0", "0"}, {"1", "1"}},
    {"a mark that is no number stops there", 2, kCellLt, "2\r\nx", {"0", "0"}, {"2", "0"}},
    {"an empty mark keeps the held one", 2, kCellLt, "", {"1", "2"}, {"1", "2"}},
};
INSTANTIATE_TEST_SUITE_P(Legacy, CellDecoding, ::testing::ValuesIn(kCells), test::NameFrom<&CellCase::name>());

TEST(CellEncoding, OneValueWhenTheWeeksAgreeElseEveryWeek) {
  Document d;
  OneClass(d, 2);
  const QString write = QStringLiteral("write");
  std::vector<BanSlot>& kb = d.Ban[0].Kb;
  kb[0].Km = kb[1].Km = QStringLiteral("数学");
  EXPECT_EQ(BanKbCell(d, 0, 0, 0, kCellKm, QString(), write), QStringLiteral("数学"));
  kb[1].Km.clear();
  EXPECT_EQ(BanKbCell(d, 0, 0, 0, kCellKm, QString(), write), QStringLiteral("数学") + kCrLf);
  kb[0].Km = QStringLiteral("abc");
  kb[1].Km = QStringLiteral("ABC");  // letter case counts
  EXPECT_EQ(BanKbCell(d, 0, 0, 0, kCellKm, QString(), write), QStringLiteral("abc") + kCrLf + QStringLiteral("ABC"));
  kb[1].Lt = 2;
  EXPECT_EQ(BanKbCell(d, 0, 0, 0, kCellLt, QString(), write), QStringLiteral("0\r\n2"));
  // Unknown kinds, classes and cells outside the timetable do nothing.
  EXPECT_EQ(BanKbCell(d, 0, 0, 0, 6, QString(), write), QString());
  EXPECT_EQ(BanKbCell(d, 1, 0, 0, kCellKm, QString(), write), QString());
  EXPECT_EQ(BanKbCell(d, 0, 0, 2, kCellKm, QStringLiteral("x"), QStringLiteral("read")), QString());
  EXPECT_EQ(BanKbCell(d, 0, 7, 1, kCellKm, QStringLiteral("x"), QStringLiteral("read")), QString());
}

// ---------------------------------------------------------------- workbooks

// A workbook as sheets of (row, column) -> value, written by the system's
// Python: xlwt for a name ending ".xls", openpyxl otherwise. A value given as
// {"v": value, "f": number format} is written under that format.
struct Book {
  std::vector<std::pair<QString, std::map<std::pair<int, int>, QJsonValue>>> sheets;

  std::map<std::pair<int, int>, QJsonValue>& Sheet(const QString& name) {
    for (auto& s : sheets) {
      if (s.first == name) return s.second;
    }
    sheets.emplace_back(name, std::map<std::pair<int, int>, QJsonValue>());
    return sheets.back().second;
  }
  void Set(const QString& sheet, int r, int c, const QJsonValue& v) { Sheet(sheet)[{r, c}] = v; }
  // The first row whose column A holds text.
  int RowOf(const QString& sheet, const QString& text) {
    for (const auto& [rc, v] : Sheet(sheet)) {
      if (rc.second == 1 && v.toString() == text) return rc.first;
    }
    return -1;
  }
  // Removes row r, moving the rows below it up.
  void DeleteRow(const QString& sheet, int r) {
    auto& cells = Sheet(sheet);
    std::map<std::pair<int, int>, QJsonValue> moved;
    for (const auto& [rc, v] : cells) {
      if (rc.first != r) moved[{rc.first > r ? rc.first - 1 : rc.first, rc.second}] = v;
    }
    cells = moved;
  }
  void RemoveSheet(const QString& name) {
    std::erase_if(sheets, [&name](const auto& s) { return s.first == name; });
  }

  bool Write(const QString& path, QString* out) const {
    QJsonArray all;
    for (const auto& [name, cells] : sheets) {
      QJsonArray list;
      for (const auto& [rc, v] : cells) list.append(QJsonArray{rc.first, rc.second, v});
      all.append(QJsonArray{name, list});
    }
    QFile f(path + QStringLiteral(".json"));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QJsonDocument(all).toJson(QJsonDocument::Compact));
    f.close();
    static const char* kScript = R"(
import sys, json
spec = json.load(open(sys.argv[1], encoding="utf-8")); out = sys.argv[2]
if out.endswith(".xls"):
    import xlwt
    wb = xlwt.Workbook(encoding="utf-8")
    for name, cells in spec:
        s = wb.add_sheet(name)
        for r, c, v in cells:
            if isinstance(v, dict): s.write(r - 1, c - 1, v["v"], xlwt.easyxf(num_format_str=v["f"]))
            else: s.write(r - 1, c - 1, v)
    wb.save(out)
else:
    import openpyxl
    wb = openpyxl.Workbook(); wb.remove(wb.active)
    for name, cells in spec:
        s = wb.create_sheet(name)
        for r, c, v in cells:
            if isinstance(v, dict): s.cell(row=r, column=c, value=v["v"]).number_format = v["f"]
            else: s.cell(row=r, column=c, value=v)
    wb.save(out)
)";
    return test::RunPython(QString::fromUtf8(kScript), {f.fileName(), path}, out);
  }
};

QString JoinInts(const std::vector<int>& v) {
  QStringList s;
  for (int x : v) s << QString::number(x);
  return s.join(u',');
}

const QString kSys = QStringLiteral("系统设置");
const QString kCls = QStringLiteral("教师表");
const QString kKm = QStringLiteral("真实课程表");
const QString kTea = QStringLiteral("教师课程表");
const QString kYs = QStringLiteral("预设课程表");
const QString kJs = QStringLiteral("教室课程表");

// d in the old workbook form, as the earlier version of the program wrote it.
Book LegacyBook(Document& d) {
  Book b;
  for (const QString& s : {kSys, kCls, kKm, kTea, kYs, kJs}) b.Sheet(s);
  auto sys = [&b](int r, int c, const QJsonValue& v) { b.Set(kSys, r, c, v); };
  sys(1, 1, kLegacyMarker);
  sys(2, 1, kLegacyVersion);
  sys(5, 2, d.KbName);
  sys(6, 2, d.KeXZ.join(u','));
  sys(7, 2, d.SxwName.join(u','));
  sys(8, 2, d.KmXZNames.join(u','));
  sys(9, 2, d.ShortBanName);
  const int numbers[] = {d.DayKs, d.WeekNum, d.WeekDays, d.StartWeekDay, d.SchoolID};
  for (int i = 0; i < 5; ++i) sys(10 + i, 2, numbers[i]);
  sys(15, 2, EncodeJxcs(d));
  sys(16, 2, d.OptionStr);
  sys(16, 3, d.PrintOptStr);
  sys(17, 1, QStringLiteral("课时名"));
  int r = 18;
  for (const KsRec& k : d.Ks) {
    sys(r, 1, k.Name), sys(r, 2, k.Lt), sys(r, 3, k.XZ), sys(r, 4, k.Type), sys(r, 5, k.StartTime), sys(r, 6, k.EndTime);
    ++r;
  }
  sys(r++, 1, QStringLiteral("教师组名"));
  for (const GpRec& g : d.Gp) {
    sys(r, 1, g.Name), sys(r, 2, g.Leader), sys(r, 3, g.PY), sys(r, 4, g.Main), sys(r, 5, g.IsKm), sys(r, 6, g.TsStr);
    ++r;
  }
  sys(r++, 1, QStringLiteral("年级名"));
  for (const LjRec& l : d.Lj) sys(r, 1, l.Name), sys(r++, 2, l.Short);
  sys(r++, 1, QStringLiteral("教室名"));
  for (const JsRec& j : d.Js) sys(r, 1, j.Name), sys(r, 2, j.PY), sys(r, 3, j.TsStr), sys(r++, 4, j.BanNum);
  sys(r, 1, QStringLiteral("默认预设课表"));
  sys(r, 2, QStringList(d.YsKb.begin(), d.YsKb.end()).join(u','));
  sys(r, 3, JoinInts(d.KbXZ));

  auto cls = [&b](int row, int c, const QJsonValue& v) { b.Set(kCls, row, c, v); };
  cls(1, 1, d.KbName);
  cls(2, 1, QStringLiteral("年级"));
  r = 3;
  for (const BanRec& c : d.Ban) {
    cls(r, 1, c.LjName), cls(r, 2, c.Name), cls(r, 3, c.LjShort), cls(r, 4, c.ShortName), cls(r, 5, c.BZR);
    cls(r, 6, c.UseOwnYs), cls(r++, 7, c.Locked);
  }
  cls(r++, 1, QStringLiteral("全体教师"));
  cls(r++, 1, QStringLiteral("姓名"));
  for (const TeaRec& t : d.Tea) {
    cls(r, 1, t.Name), cls(r, 2, t.PY), cls(r, 3, t.Sex), cls(r, 4, t.Locked), cls(r, 5, t.Gp), cls(r, 6, t.TsStr);
    cls(r++, 7, EncodeTeaKb(t));
  }
  cls(r++, 1, QStringLiteral("课时总表"));
  cls(r++, 1, QStringLiteral("班级"));
  for (const BanRec& c : d.Ban) {
    for (const BanKm& km : c.Kms) {
      std::vector<int> ks, lt;
      for (const KmXZ& x : km.XZ) ks.push_back(x.Ks), lt.push_back(x.Lt);
      cls(r, 1, BanKey(c)), cls(r, 2, km.Name), cls(r, 3, km.Tea), cls(r, 4, JoinInts(ks)), cls(r, 5, JoinInts(lt));
      cls(r, 6, km.Js), cls(r++, 7, km.Ts);
    }
  }
  cls(r, 1, QStringLiteral("结束"));

  const QString write = QStringLiteral("write");
  r = 1;
  for (int ban = 0; ban < static_cast<int>(d.Ban.size()); ++ban) {
    for (const QString& s : {kKm, kTea, kYs, kJs}) b.Set(s, r, 1, BanKey(d.Ban[static_cast<size_t>(ban)]));
    for (int p = 0; p < d.DayKs; ++p) {
      for (int day = 0; day < 7; ++day) {
        const int row = r + 1 + p, col = day + 2;
        b.Set(kKm, row, col, BanKbCell(d, ban, day, p, kCellKm, QString(), write));
        b.Set(kTea, row, col, BanKbCell(d, ban, day, p, kCellTea, QString(), write));
        b.Set(kYs, row, col, BanKbCell(d, ban, day, p, kCellYs, QString(), write));
        b.Set(kJs, row, col,
              BanKbCell(d, ban, day, p, kCellJs, QString(), write) + u',' +
                  BanKbCell(d, ban, day, p, kCellLt, QString(), write));
      }
    }
    r += d.DayKs + 1;
  }
  b.Set(kKm, r, 1, QStringLiteral("结束"));
  return b;
}

// The small school with a timetable that differs by week and a few values of
// every kind, so each field has something to carry.
void Source(Document& d) {
  small::MakeSmallSchool(d);
  d.KbName = QStringLiteral("旧课表");
  d.SchoolID = 77;
  d.TeaMaxKs = 6;
  d.OptionStr = QStringLiteral("1|0|1");
  d.Options[0] = 1, d.Options[2] = 1;
  d.PrintOptStr = QStringLiteral("010010010010");
  d.Ks[2].StartTime = 100000;
  d.Lj[0].Short = QStringLiteral("一.");
  d.Ban[0].BZR = QStringLiteral("张老师");
  d.Ban[1].UseOwnYs = true;
  d.Tea[0].Sex = 2;
  d.Tea[0].Gp = QStringLiteral("文科|理科");
  d.Ban[0].Kms[1].XZ[0].Lt = 2;
  small::Put(d, small::kA, small::Slot(0, 1, 0), QStringLiteral("语文"));
  small::Put(d, small::kA, small::Slot(0, 1, 1), QStringLiteral("数学"));
  small::Put(d, small::kA, small::Slot(3, 2, 0), QStringLiteral("物理"));
  small::Put(d, small::kA, small::Slot(3, 2, 1), QStringLiteral("物理"));
  d.Ban[0].Kb[static_cast<size_t>(small::Slot(3, 2, 0))].Lt = 1;
  d.Ban[1].Kb[static_cast<size_t>(small::Slot(2, 3, 1))].Ys = QStringLiteral("英语");
}

// What the source becomes once read over `held`: the workbook carries no
// merged lesson, no cell lock, per-kind groups or preferences, no group's
// subject requirement, and the limit tables stay the held document's.
void Expect(Document& e, const Document& opened, const QString& path) {
  HbRec h;
  h.Teas = QStringList{QString()};
  h.Bans = QStringList{QString()};
  h.Kb.assign(static_cast<size_t>(e.DayKs * 7), 0);
  e.Hb.assign(1, h);
  for (TeaRec& t : e.Tea) std::fill(t.Dk.begin(), t.Dk.end(), 0);
  for (BanRec& b : e.Ban) {
    for (BanSlot& c : b.Kb) c.Ts = 0, c.Locked = false;
    for (BanKm& km : b.Kms) {
      for (KmXZ& x : km.XZ) x.Jlp = 0, x.Fz.clear();
    }
  }
  for (size_t i = 0; i < e.Gp.size() && i < opened.Gp.size(); ++i) e.Gp[i].TsKm = opened.Gp[i].TsKm;
  e.MaxDay = opened.MaxDay, e.MaxAm = opened.MaxAm, e.MaxPm = opened.MaxPm, e.MaxLt = opened.MaxLt;
  e.MaxJg = opened.MaxJg;
  e.KbFileName = path;
}

void Held(Document& d) {
  fixtures::MakeTemplateSchool(d);
  d.KbFileName = QStringLiteral("/trdata/3/1.XML");
  d.history().Clear();
  d.history().Add(0, 0, QStringLiteral("x"), QString());
}

class LegacyFormat : public ::testing::TestWithParam<const char*> {};

TEST_P(LegacyFormat, TheSmallSchoolReadsBackWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.") + QString::fromLatin1(GetParam()));
  Document src;
  Source(src);
  QString out;
  ASSERT_TRUE(LegacyBook(src).Write(path, &out)) << out.toStdString();

  Document d;
  Held(d);
  QStringList progress;
  QString detail;
  ASSERT_EQ(OpenLegacyWorkbook(d, path, [&progress](const QString& t) { progress << t; }, &detail),
            LegacyOpenResult::Opened)
      << detail.toStdString();
  Expect(src, d, path);
  EXPECT_EQ(test::Dump(d), test::Dump(src));
  EXPECT_EQ(d.history().Count(), 0);
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.front(), QStringLiteral("正在读出系统设置..."));
  EXPECT_TRUE(progress.contains(QStringLiteral("正在读入 ") + BanKey(src.Ban[1]) + QStringLiteral("的课表...")));
  EXPECT_TRUE(progress.contains(QStringLiteral("正在读入教师 ") + src.Tea[0].Name + QStringLiteral("...")));
  EXPECT_EQ(progress.back(), QStringLiteral("打开完毕！"));
}

INSTANTIATE_TEST_SUITE_P(Legacy, LegacyFormat, ::testing::Values("xls", "xlsx"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// Reads the small school's workbook after change(book) over the held template
// school.
struct Opened {
  LegacyOpenResult result;
  QString detail;
};

Opened OpenChanged(Document& d, const std::function<void(Book&, Document&)>& change, const char* suffix = "xls") {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.") + QString::fromLatin1(suffix));
  Document src;
  Source(src);
  Book b = LegacyBook(src);
  change(b, src);
  QString out;
  EXPECT_TRUE(b.Write(path, &out)) << out.toStdString();
  Held(d);
  Opened o;
  o.result = OpenLegacyWorkbook(d, path, {}, &o.detail);
  return o;
}

TEST(LegacyWorkbook, ReadsOldValuesAsTheyWereKept) {
  Document d;
  // No print options, 45 options, no lesson kinds of the slots, a grade short
  // name without its dot, a subject row of no class, a class without subject
  // rows, and a key row of no class in the timetables.
  const Opened o = OpenChanged(d, [](Book& b, Document& src) {
    b.Set(kSys, 16, 3, QString());
    QStringList opts;
    for (int i = 0; i < 45; ++i) opts << QString::number(i % 2);
    b.Set(kSys, 16, 2, opts.join(u'|'));
    const int preset = b.RowOf(kSys, QStringLiteral("默认预设课表"));
    b.Set(kSys, preset, 3, QString());
    b.Set(kSys, b.RowOf(kSys, QStringLiteral("年级名")) + 1, 2, QStringLiteral("初一"));
    const int subjects = b.RowOf(kCls, QStringLiteral("班级")) + 1;
    for (int r = subjects; b.Sheet(kCls).count({r, 1}); ++r) {
      if (b.Sheet(kCls)[{r, 1}].toString() == BanKey(src.Ban[1])) b.Set(kCls, r, 1, QStringLiteral("无此班"));
    }
    // The first block's key names no class.
    b.Set(kKm, 1, 1, QStringLiteral("无此班"));
  });
  ASSERT_EQ(o.result, LegacyOpenResult::Opened) << o.detail.toStdString();
  EXPECT_EQ(d.PrintOptStr, QStringLiteral("100100100100"));
  EXPECT_EQ(d.Options[40], 0);
  EXPECT_EQ(d.Options[39], 1);
  for (int i = 0; i < static_cast<int>(d.KbXZ.size()); ++i)
    ASSERT_EQ(d.KbXZ[static_cast<size_t>(i)], d.Ks[static_cast<size_t>(i / (2 * 7))].XZ) << "slot " << i;
  EXPECT_EQ(d.KbXZ.back(), 1);  // evening study
  EXPECT_EQ(d.Lj[0].Short, QStringLiteral("初一."));
  ASSERT_EQ(d.Ban[1].Kms.size(), 1u);
  EXPECT_EQ(d.Ban[1].Kms[0].Name, QString());
  EXPECT_EQ(d.Ban[1].Kms[0].XZ.size(), 2u);
  // The next row, tried as a key row, has an empty column A: the scan ends
  // there, and both classes keep fresh timetables.
  EXPECT_EQ(d.Ban[0].Kb[static_cast<size_t>(small::Slot(0, 1, 1))].Km, QString());
  EXPECT_EQ(d.Ban[1].Kb[static_cast<size_t>(small::Slot(2, 3, 1))].Ys, QString());
  for (const BanRec& b : d.Ban) {
    for (size_t s = 0; s < b.Kb.size(); ++s) ASSERT_EQ(b.Kb[s].Ban, &b - d.Ban.data());
  }
}

TEST(LegacyWorkbook, AnEmptyListKeepsTheHeldOneAndAllShapesFit) {
  Document d;
  const Opened o = OpenChanged(d, [](Book& b, Document&) {
    // No rooms; one teacher without slots; one period fewer than DayKs.
    b.DeleteRow(kSys, b.RowOf(kSys, QStringLiteral("教室名")) + 1);
    const int teachers = b.RowOf(kCls, QStringLiteral("姓名")) + 1;
    b.Set(kCls, teachers + 1, 7, QString());
    b.DeleteRow(kSys, 18);
  });
  ASSERT_EQ(o.result, LegacyOpenResult::Opened) << o.detail.toStdString();
  Document held;
  Held(held);
  ASSERT_EQ(d.Js.size(), held.Js.size());
  EXPECT_EQ(d.Js[0].Name, held.Js[0].Name);
  EXPECT_EQ(d.Ks.size(), 8u);
  const size_t slotCount = 8 * 7 * 2;
  for (const TeaRec& t : d.Tea) {
    EXPECT_EQ(t.Kb.size(), slotCount);
    EXPECT_EQ(t.Dk, std::vector<int>(slotCount, 0));
  }
  EXPECT_EQ(d.Tea[1].Kb, std::vector<int>(slotCount, -1));
  EXPECT_EQ(d.YsKb.size(), slotCount);
  ASSERT_EQ(d.Hb.size(), 1u);
  EXPECT_EQ(d.Hb[0].Km, QString());
}

// A number under a date or a time format is read as its number wherever the
// open reads a number (16 and 32 bits alike), from an .xlsx and an .xls; a
// name typed as a time reads as its time text.
struct FormattedCell {
  const char* name;
  int row, column;    // on 系统设置; row 0 is the first room's
  double value;       // NaN: the value the small school's workbook holds
  const char* format;
  bool (*read)(const Document& opened, const Document& source);
};
void PrintTo(const FormattedCell& c, std::ostream* os) { *os << c.name; }

const FormattedCell kFormattedCells[] = {
    {"PeriodsADayUnderADate", 10, 2, NAN, "yyyy-mm-dd", [](const Document& d, const Document& s) {
       return d.DayKs == s.DayKs && d.Ks.size() == s.Ks.size();
     }},
    // One week, where the held document has two.
    {"WeeksUnderADate", 11, 2, 1, "yyyy-mm-dd",
     [](const Document& d, const Document&) {
       return d.WeekNum == 1 && d.Ban[0].Kb.size() == static_cast<size_t>(d.DayKs) * 7;
     }},
    {"StartTimeUnderHhMm", 20, 5, NAN, "hh:mm",
     [](const Document& d, const Document&) { return d.Ks[2].StartTime == 100000; }},
    {"StartTime450UnderHhMm", 19, 5, 450, "hh:mm",
     [](const Document& d, const Document&) { return d.Ks[1].StartTime == 450; }},
    {"EndTimeTypedAsATime", 19, 6, 12.5 / 24, "h:mm",
     [](const Document& d, const Document&) { return d.Ks[1].EndTime == 1; }},
    {"RoomSizeUnderHMm", 0, 4, 45, "h:mm", [](const Document& d, const Document&) { return d.Js[0].BanNum == 45; }},
    {"PeriodNameTypedAsATime", 18, 1, 1.0 / 3, "hh:mm",
     [](const Document& d, const Document&) { return d.Ks[0].Name == QStringLiteral("08:00:00"); }},
};

// A case of a (row, file suffix) table named by its row and its suffix.
constexpr auto NameAndSuffix = [](const auto& i) {
  return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param);
};

class LegacyFormattedCells : public ::testing::TestWithParam<std::tuple<FormattedCell, const char*>> {};

TEST_P(LegacyFormattedCells, ReadTheirNumbers) {
  const auto& [c, suffix] = GetParam();
  // The source the workbook is written from, made again to compare with.
  Document src, d;
  Source(src);
  const Opened o = OpenChanged(
      d,
      [&c](Book& b, Document&) {
        const int row = c.row > 0 ? c.row : b.RowOf(kSys, QStringLiteral("教室名")) + 1;
        const QJsonValue held = b.Sheet(kSys)[{row, c.column}];
        b.Set(kSys, row, c.column,
              QJsonObject{{QStringLiteral("v"), std::isnan(c.value) ? held : QJsonValue(c.value)},
                          {QStringLiteral("f"), QString::fromLatin1(c.format)}});
      },
      suffix);
  ASSERT_EQ(o.result, LegacyOpenResult::Opened) << o.detail.toStdString();
  EXPECT_TRUE(c.read(d, src));
}

INSTANTIATE_TEST_SUITE_P(Legacy, LegacyFormattedCells,
                         ::testing::Combine(::testing::ValuesIn(kFormattedCells), ::testing::Values("xls", "xlsx")),
                         NameAndSuffix);

// Opens the test data's `name`.xlsx and its .xls twin, saved by another
// program, each over the held document; both open to the same document.
void OpenTwins(const char* name, Document& fromXlsx, Document& fromXls) {
  Held(fromXlsx);
  Held(fromXls);
  const QString base = QStringLiteral(KB_TEST_DATA "/") + QString::fromLatin1(name);
  QString detail;
  ASSERT_EQ(OpenLegacyWorkbook(fromXlsx, base + QStringLiteral(".xlsx"), {}, &detail), LegacyOpenResult::Opened)
      << detail.toStdString();
  ASSERT_EQ(OpenLegacyWorkbook(fromXls, base + QStringLiteral(".xls"), {}, &detail), LegacyOpenResult::Opened)
      << detail.toStdString();
  fromXls.KbFileName = fromXlsx.KbFileName;
  EXPECT_EQ(test::Dump(fromXls), test::Dump(fromXlsx));
}

// The small school's workbook with every cell of the table above formatted at
// once (openpyxl), and LibreOffice's .xls of it: each opens to the same
// document, every number read.
TEST(LegacyWorkbook, FormattedNumbersReadAlikeFromLibreOfficesXls) {
  Document src;
  Source(src);
  Document fromXlsx, fromXls;
  ASSERT_NO_FATAL_FAILURE(OpenTwins("legacy_dates", fromXlsx, fromXls));
  for (const FormattedCell& c : kFormattedCells) EXPECT_TRUE(c.read(fromXls, src)) << c.name;
}

// A field the open reads as numbers, alone, as parts of a list or as a
// string of digits, holding one number as a school with one lesson kind or
// one option keeps it: under a date, a time or a duration format it opens as
// it does without one, from an .xlsx and an .xls.
struct NumberField {
  const char* name;
  bool classes;         // on 教师表, else on 系统设置
  const char* closing;  // the row is this text's row in column A plus `row`; "" for row itself
  int row, column;
  double value;
  bool (*read)(const Document& opened);  // the number was taken
};
void PrintTo(const NumberField& f, std::ostream* os) { *os << f.name; }

// The class subject 数学 of 一班 is the second row after the heading "班级".
const NumberField kNumberFields[] = {
    {"LessonsPerKind", true, "班级", 2, 4, 3, [](const Document& d) { return d.Ban[0].Kms[1].XZ[0].Ks == 3; }},
    {"DoubleLessonsPerKind", true, "班级", 2, 5, 1, [](const Document& d) { return d.Ban[0].Kms[1].XZ[0].Lt == 1; }},
    {"SubjectRequirement", true, "班级", 2, 7, 1, [](const Document& d) { return d.Ban[0].Kms[1].Ts == "1"; }},
    {"TeacherRequirement", true, "姓名", 1, 6, 1, [](const Document& d) { return d.Tea[0].TsStr == "1"; }},
    {"TeacherSlots", true, "姓名", 1, 7, 1,
     [](const Document& d) { return d.Tea[0].Kb[0] == 1 && d.Tea[0].Kb[1] == -1; }},
    {"Options", false, "", 16, 2, 1,
     [](const Document& d) { return d.OptionStr == "1" && d.Options[0] == 1; }},
    // Its days as hours are a duration's text still.
    {"PrintOptions", false, "", 16, 3, 100100100110,
     [](const Document& d) { return d.PrintOptStr == "100100100110"; }},
    {"TeacherLimits", false, "", 15, 2, 9, [](const Document& d) { return d.TeaMaxKs == 9; }},
    {"SlotKinds", false, "默认预设课表", 0, 3, 1,
     [](const Document& d) { return d.KbXZ[0] == 1 && d.KbXZ[1] == 0; }},
    {"GroupRequirement", false, "教师组名", 1, 6, 1, [](const Document& d) { return d.Gp[0].TsStr == "1"; }},
    {"RoomRequirement", false, "教室名", 1, 3, 1, [](const Document& d) { return d.Js[0].TsStr == "1"; }},
};

class LegacyNumberFields : public ::testing::TestWithParam<std::tuple<NumberField, const char*>> {};

TEST_P(LegacyNumberFields, OpenAsWithoutTheirFormat) {
  const auto& [f, suffix] = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.") + QString::fromLatin1(suffix));
  Document src;
  Source(src);
  Book b = LegacyBook(src);
  const QString& sheet = f.classes ? kCls : kSys;
  const int row = *f.closing ? b.RowOf(sheet, QString::fromUtf8(f.closing)) + f.row : f.row;
  const auto open = [&](const QJsonValue& v, Document& d) {
    b.Set(sheet, row, f.column, v);
    QString out;
    if (!b.Write(path, &out)) return out;
    Held(d);
    QString detail;
    return OpenLegacyWorkbook(d, path, {}, &detail) == LegacyOpenResult::Opened ? QString() : detail + u'.';
  };
  Document plain;
  const QString failed = open(f.value, plain);
  ASSERT_EQ(failed, QString());
  ASSERT_TRUE(f.read(plain));
  for (const char* format : {"yyyy-mm-dd", "hh:mm", "[h]:mm"}) {
    Document d;
    ASSERT_EQ(open(QJsonObject{{QStringLiteral("v"), f.value}, {QStringLiteral("f"), QString::fromLatin1(format)}}, d),
              QString())
        << format;
    EXPECT_EQ(test::Dump(d), test::Dump(plain)) << format;
  }
}

INSTANTIATE_TEST_SUITE_P(Legacy, LegacyNumberFields,
                         ::testing::Combine(::testing::ValuesIn(kNumberFields), ::testing::Values("xls", "xlsx")),
                         NameAndSuffix);

// A name holding a number keeps the date or the time its format shows: the
// head teacher of 一班 on 教师表.
TEST(LegacyWorkbook, ANameHoldingANumberKeepsItsDateOrTimeText) {
  const std::pair<const char*, const char*> formats[] = {
      {"yyyy-mm-dd", "2024-03-05"}, {"hh:mm", "12:00:00"}, {"[h]:mm", "1088556:00:00"}};
  QTemporaryDir dir;
  Document src;
  Source(src);
  Book b = LegacyBook(src);
  for (const char* suffix : {"xls", "xlsx"}) {
    for (const auto& [format, text] : formats) {
      b.Set(kCls, 3, 5, QJsonObject{{QStringLiteral("v"), 45356.5}, {QStringLiteral("f"), QString::fromLatin1(format)}});
      const QString path = dir.filePath(QStringLiteral("old.") + QString::fromLatin1(suffix));
      QString out;
      ASSERT_TRUE(b.Write(path, &out)) << out.toStdString();
      Document d;
      Held(d);
      QString detail;
      ASSERT_EQ(OpenLegacyWorkbook(d, path, {}, &detail), LegacyOpenResult::Opened) << detail.toStdString();
      EXPECT_EQ(d.Ban[0].BZR, QString::fromLatin1(text)) << suffix << " " << format;
    }
  }
}

// ---------------------------------------------------------------- refusals

const char kNotOursText[] = "打开文件失败，可能这个文件不是本系统生成的。";
const QString kNotOurs = QString::fromUtf8(kNotOursText);

struct RefusedCase {
  std::string name;
  std::function<void(Book&)> change;
  LegacyOpenResult result;
};

class LegacyRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LegacyRefused, ChangesNothingHeld) {
  Document d;
  Held(d);
  const QStringList before = test::Dump(d);
  Document reopened;
  const Opened o = OpenChanged(reopened, [](Book& b, Document&) { GetParam().change(b); });
  EXPECT_EQ(o.result, GetParam().result) << o.detail.toStdString();
  EXPECT_EQ(test::Dump(reopened), before);
  EXPECT_EQ(reopened.history().Count(), 1);
}

const RefusedCase kRefused[] = {
    {"marker", [](Book& b) { b.Set(kSys, 1, 1, QStringLiteral("课表配置文件")); }, LegacyOpenResult::NotOurs},
    {"version", [](Book& b) { b.Set(kSys, 2, 1, QStringLiteral("V3.0")); }, LegacyOpenResult::WrongVersion},
    {"no system sheet", [](Book& b) { b.RemoveSheet(kSys); }, LegacyOpenResult::NotOurs},
    {"no room timetable", [](Book& b) { b.RemoveSheet(kJs); }, LegacyOpenResult::NotOurs},
    {"no grade closing row",
     [](Book& b) { b.DeleteRow(kSys, b.RowOf(kSys, QStringLiteral("年级名"))); }, LegacyOpenResult::NotOurs},
    {"no preset row",
     [](Book& b) { b.DeleteRow(kSys, b.RowOf(kSys, QStringLiteral("默认预设课表"))); }, LegacyOpenResult::NotOurs},
    {"no teacher closing row",
     [](Book& b) { b.DeleteRow(kCls, b.RowOf(kCls, QStringLiteral("课时总表"))); }, LegacyOpenResult::NotOurs},
    {"31 periods", [](Book& b) { b.Set(kSys, 10, 2, 31); }, LegacyOpenResult::NotOurs},
    {"empty periods", [](Book& b) { b.Set(kSys, 10, 2, QString()); }, LegacyOpenResult::NotOurs},
    {"no weeks", [](Book& b) { b.Set(kSys, 11, 2, 0); }, LegacyOpenResult::NotOurs},
    {"start day 7", [](Book& b) { b.Set(kSys, 13, 2, 7); }, LegacyOpenResult::NotOurs},
    {"no lesson kinds", [](Book& b) { b.Set(kSys, 6, 2, QString()); }, LegacyOpenResult::NotOurs},
};
INSTANTIATE_TEST_SUITE_P(Legacy, LegacyRefused, ::testing::ValuesIn(kRefused),
                         test::NameFrom<&RefusedCase::name>());

// Texts the document could not save, and timetable cells a line break leaves
// undivided, are refused naming their cell; the held document stays whole.
struct CellRefusal {
  std::string name;
  std::function<void(Book&)> change;
  LegacyOpenResult result;
  const char* cell;
};

class LegacyCellRefused : public ::testing::TestWithParam<CellRefusal> {};

TEST_P(LegacyCellRefused, NamesTheCellAndChangesNothingHeld) {
  Document d;
  Held(d);
  const QStringList before = test::DumpAll(d);
  Document reopened;
  const Opened o = OpenChanged(reopened, [](Book& b, Document&) { GetParam().change(b); });
  EXPECT_EQ(o.result, GetParam().result) << o.detail.toStdString();
  EXPECT_EQ(o.detail, QString::fromUtf8(GetParam().cell));
  EXPECT_EQ(test::DumpAll(reopened), before);
  const QStringList messages = LegacyOpenMessages(o.result, o.detail);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(GetParam().cell))) << messages[0].toStdString();
}

const CellRefusal kCellRefusals[] = {
    {"control character in a class name", [](Book& b) { b.Set(kCls, 3, 2, QStringLiteral("一\x1d班")); },
     LegacyOpenResult::BadText, "教师表!B3"},
    {"control character in the lesson kinds", [](Book& b) { b.Set(kSys, 6, 2, QStringLiteral("正课,\x0b晚自习")); },
     LegacyOpenResult::BadText, "系统设置!B6"},
    {"control character in the timetable name", [](Book& b) { b.Set(kSys, 5, 2, QStringLiteral("课\x01表")); },
     LegacyOpenResult::BadText, "系统设置!B5"},
    {"control character in a timetable cell", [](Book& b) { b.Set(kTea, 2, 3, QStringLiteral("张\x1f三")); },
     LegacyOpenResult::BadText, "教师课程表!C2"},
    {"a CR alone in a subject cell", [](Book& b) { b.Set(kKm, 2, 3, QStringLiteral("数学\r语文")); },
     LegacyOpenResult::StrayBreak, "真实课程表!C2"},
    {"a CR at the end of a room cell", [](Book& b) { b.Set(kJs, 3, 2, QStringLiteral("实验室\r,1")); },
     LegacyOpenResult::StrayBreak, "教室课程表!B3"},
};
INSTANTIATE_TEST_SUITE_P(Legacy, LegacyCellRefused, ::testing::ValuesIn(kCellRefusals),
                         test::NameFrom<&CellRefusal::name>());

// A spreadsheet application that saves the workbook again turns every CR LF
// into a line feed: the weeks come back the same.
TEST(LegacyWorkbook, ALineFeedAloneSeparatesWeeksAsCrLfDoes) {
  Document asWritten, resaved;
  Document src;
  Source(src);
  const size_t cell = static_cast<size_t>(small::Slot(0, 1, 0));
  ASSERT_NE(src.Ban[0].Kb[cell].Km, src.Ban[0].Kb[cell + 1].Km);  // a cell of two lines
  ASSERT_EQ(OpenChanged(asWritten, [](Book&, Document&) {}).result, LegacyOpenResult::Opened);
  const Opened o = OpenChanged(resaved, [](Book& b, Document&) {
    for (const QString& name : {kKm, kTea, kYs, kJs}) {
      for (auto& [rc, v] : b.Sheet(name)) {
        if (v.isString()) v = v.toString().replace(kCrLf, QStringLiteral("\n"));
      }
    }
  });
  ASSERT_EQ(o.result, LegacyOpenResult::Opened) << o.detail.toStdString();
  resaved.KbFileName = asWritten.KbFileName;  // each was read from a folder of its own
  EXPECT_EQ(test::Dump(resaved), test::Dump(asWritten));
  EXPECT_EQ(resaved.Ban[0].Kb[cell].Km, src.Ban[0].Kb[cell].Km);
  EXPECT_EQ(resaved.Ban[0].Kb[cell + 1].Km, src.Ban[0].Kb[cell + 1].Km);
}

// Whatever is thrown while the workbook is read (out of memory, say) leaves
// the held document, its file name and its history exactly as they were.
TEST(LegacyWorkbook, AnExceptionMidwayLeavesTheHeldDocument) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.xls"));
  Document src;
  Source(src);
  QString out;
  ASSERT_TRUE(LegacyBook(src).Write(path, &out)) << out.toStdString();
  for (const QString& at : {QStringLiteral("正在读入班级信息..."), QStringLiteral("的课表...")}) {
    Document d;
    Held(d);
    const QStringList before = test::DumpAll(d);
    QByteArray saved;
    ASSERT_TRUE(DocumentWriter().write(d, &saved));
    auto thrower = [&at](const QString& text) {
      if (text.endsWith(at)) throw std::bad_alloc();
    };
    EXPECT_THROW(OpenLegacyWorkbook(d, path, thrower), std::bad_alloc) << at.toStdString();
    EXPECT_EQ(test::DumpAll(d), before) << at.toStdString();
    QByteArray after;
    ASSERT_TRUE(DocumentWriter().write(d, &after));
    EXPECT_EQ(after, saved);
  }
}

// The small school's .xlsx saved as .xls by another spreadsheet program,
// which keeps logical values as formulas with their stored results: it opens
// to the same document as the .xlsx, its set flags set.
// A file-size limit the reader may not lift keeps it from an old workbook
// that is ours: the user reads that cause, not that the file is foreign.
TEST(LegacyWorkbook, AFileSizeLimitIsNamedAsTheCause) {
  Document d;
  QString detail;
  LegacyOpenResult r;
  {
    const test::ReaderUnderHardFileSizeLimit hard;
    ASSERT_TRUE(hard.ready());
    r = OpenLegacyWorkbook(d, QStringLiteral(KB_TEST_DATA "/legacy_school.xls"), {}, &detail);
  }
  // Opened where the process is privileged to lift the limit.
  if (r != LegacyOpenResult::Opened) {
    ASSERT_EQ(r, LegacyOpenResult::NotRead) << detail.toStdString();
    EXPECT_EQ(LegacyOpenMessages(r, detail),
              QStringList{QStringLiteral("读取 .xls 文件时要写的临时副本超出了允许的文件大小（ulimit -f），文件不能读入。")});
  }
}

// Whatever the readers name as keeping them from a workbook that may be ours
// is what the user reads, and the held document stays: no .xls reader, one
// that will not run, is killed or runs past its time, no descriptor left for
// the file or for the reader's start, a password, a file the user may not
// read. Only a file that is no workbook at all, or a damaged one, is called
// foreign.
enum class Reader { Real, Missing, NotAProgram, Killed, Hangs };

// A workbook with a password: an .xls, its FILEPASS record right after the
// first BOF; an .xlsx, kept encrypted in a compound file as a stream
// "EncryptedPackage" (its content is not looked at).
const char kMakeEncrypted[] = R"PY(
import struct, sys, xlwt
from xlwt.CompoundDoc import XlsDoc
x = xlwt.Workbook()
x.add_sheet("S").write(0, 0, 1)
b = x.get_biff_data()
n = 4 + struct.unpack_from("<H", b, 2)[0]
filepass = struct.pack("<HH", 0x002F, 6) + bytes(6)  # XOR obfuscation, key and verifier 0
path = sys.argv[1]
XlsDoc().save(path, b[:n] + filepass + b[n:])
if path.endswith(".xlsx"):
    d = bytearray(open(path, "rb").read())
    entry = d.find("Workbook".encode("utf-16-le"))
    name = "EncryptedPackage\0".encode("utf-16-le")
    d[entry:entry + 66] = name.ljust(64, b"\0") + struct.pack("<H", len(name))
    open(path, "wb").write(d)
)PY";

struct ReaderCauseCase {
  std::string name;
  // Makes the file at `path` (named for its kind), or names a test data file.
  std::function<QString(const QString& dir)> file;
  Reader reader;
  int left;  // descriptors left; -1: as many as there are
  LegacyOpenResult result;
  const char* message;  // %1 stands for the reader program
  bool ordinaryUser = false;  // opened as a user whom permission bits stop
};

void PrintTo(const ReaderCauseCase& c, std::ostream* os) { *os << c.name; }

QString TestData(const char* name) { return QStringLiteral(KB_TEST_DATA "/") + QString::fromLatin1(name); }

class LegacyReaderCause : public ::testing::TestWithParam<ReaderCauseCase> {
 protected:
  test::XlsReaderProgram reader_;
};

TEST_P(LegacyReaderCause, IsNamedAndChangesNothingHeld) {
  const ReaderCauseCase& c = GetParam();
  QTemporaryDir dir;
  // The ordinary user may enter the folder; only the file's own bits stop them.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString path = c.file(dir.path());
  ASSERT_FALSE(path.isEmpty());
  QString program = reader_.Real();
  if (c.reader != Reader::Real) {
    program = dir.filePath(QStringLiteral("velmo-xls-reader"));
    switch (c.reader) {
      case Reader::NotAProgram:
        ASSERT_TRUE(reader_.Write(program, "plain words\n"));
        break;
      case Reader::Killed:
        ASSERT_TRUE(reader_.Write(program, "#!/bin/sh\nkill -KILL $$\n"));
        break;
      case Reader::Hangs:
        ASSERT_TRUE(reader_.Write(program, "#!/bin/sh\nexec sleep 30\n"));
        break;
      default:
        reader_.Use(program);
    }
  }
  Document d;
  Held(d);
  const QStringList before = test::DumpAll(d);
  QString detail;
  LegacyOpenResult r;
  {
    std::optional<test::DescriptorsLeft> few;
    if (c.left >= 0) few.emplace(c.left);
    std::optional<test::AsOrdinaryUser> user;
    if (c.ordinaryUser) user.emplace();
    r = OpenLegacyWorkbook(d, path, {}, &detail);
  }
  EXPECT_EQ(r, c.result) << detail.toStdString();
  QString message = QString::fromUtf8(c.message);
  message.replace(QStringLiteral("%1"), program);
  EXPECT_EQ(LegacyOpenMessages(r, detail), QStringList{message});
  EXPECT_EQ(test::DumpAll(d), before);
  EXPECT_EQ(d.history().Count(), 1);
}

const char kNoDescriptor[] = "这个文件打不开：程序同时打开的文件太多（已到允许的数目）。";

auto Data(const char* name) {
  return [name](const QString&) { return TestData(name); };
}

// The school's workbook copied into the folder, its permission bits `mode`.
auto CopyOf(const char* name, QFile::Permissions mode) {
  return [name, mode](const QString& dir) {
    const QString path = dir + QStringLiteral("/") + QString::fromLatin1(name);
    if (!QFile::copy(TestData(name), path) || !QFile::setPermissions(path, mode)) return QString();
    return path;
  };
}

// The school's workbook, readable by all, in a folder whose bits let no one
// enter it (root still may).
QString BehindAClosedFolder(const QString& dir) {
  const QString folder = dir + QStringLiteral("/closed");
  if (!QDir().mkdir(folder)) return QString();
  const QString path = CopyOf("legacy_school.xlsx", QFile::ReadOwner | QFile::ReadOther)(folder);
  if (path.isEmpty() || ::chmod(QFile::encodeName(folder).constData(), 0644) != 0) return QString();
  return path;
}

auto Written(const char* name, QByteArray bytes) {
  return [name, bytes](const QString& dir) {
    QFile f(dir + QStringLiteral("/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return QString();
    return f.fileName();
  };
}

QString EncryptedAt(const QString& path) {
  QString out;
  if (!test::RunPython(QString::fromUtf8(kMakeEncrypted), {path}, &out)) {
    ADD_FAILURE() << out.toStdString();
    return QString();
  }
  return path;
}

auto Encrypted(const char* name) {
  return [name](const QString& dir) { return EncryptedAt(dir + QStringLiteral("/") + QString::fromLatin1(name)); };
}

// The school's .xlsx cut off halfway: a package whose parts do not all arrive.
QString Damaged(const QString& dir) {
  QFile in(TestData("legacy_school.xlsx"));
  if (!in.open(QIODevice::ReadOnly)) return QString();
  return Written("damaged.xlsx", in.readAll().first(in.size() / 2))(dir);
}

const ReaderCauseCase kReaderCauses[] = {
    {"no_xls_reader", Data("legacy_school.xls"), Reader::Missing, -1, LegacyOpenResult::NotRead,
     "找不到读取 .xls 文件的程序 %1。"},
    {"an_xls_reader_that_will_not_run", Data("legacy_school.xls"), Reader::NotAProgram, -1, LegacyOpenResult::NotRead,
     "读取 .xls 文件的程序无法启动。"},
    {"no_descriptor_for_an_xls", Data("legacy_school.xls"), Reader::Real, 0, LegacyOpenResult::NotRead, kNoDescriptor},
    {"no_descriptor_for_an_xlsx", Data("legacy_school.xlsx"), Reader::Real, 0, LegacyOpenResult::NotRead, kNoDescriptor},
    {"none_for_the_xls_reader", Data("legacy_school.xls"), Reader::Real, 1, LegacyOpenResult::NotRead,
     "读取 .xls 文件的程序无法启动：程序同时打开的文件太多（已到允许的数目）。"},
    {"an_xls_reader_killed", Data("legacy_school.xls"), Reader::Killed, -1, LegacyOpenResult::NotRead,
     "读取 .xls 文件的程序意外终止（信号 9），文件可能已损坏。"},
    {"an_xls_reader_past_its_time", Data("legacy_school.xls"), Reader::Hangs, -1, LegacyOpenResult::NotRead,
     "读取 .xls 文件超过 5000 毫秒仍未完成，已中止（文件可能已损坏或太大）。"},
    {"an_xls_with_a_password", Encrypted("locked.xls"), Reader::Real, -1, LegacyOpenResult::NotRead,
     "工作簿已加密（设有密码），不能读入。"},
    {"an_xlsx_with_a_password", Encrypted("locked.xlsx"), Reader::Real, -1, LegacyOpenResult::NotRead,
     "工作簿已加密（设有密码），不能读入。"},
    {"an_xls_the_user_may_not_read", CopyOf("legacy_school.xls", QFile::WriteOwner), Reader::Real, -1,
     LegacyOpenResult::NotRead, "没有读取这个文件的权限。", true},
    {"an_xlsx_the_user_may_not_read", CopyOf("legacy_school.xlsx", QFile::WriteOwner), Reader::Real, -1,
     LegacyOpenResult::NotRead, "没有读取这个文件的权限。", true},
    {"an_xlsx_in_a_folder_the_user_may_not_enter", BehindAClosedFolder, Reader::Real, -1, LegacyOpenResult::NotRead,
     "没有读取这个文件的权限。", true},
    {"a_path_where_nothing_is", [](const QString& dir) { return dir + QStringLiteral("/absent.xlsx"); }, Reader::Real,
     -1, LegacyOpenResult::NoFile, "没有找到指定文件！"},
    {"a_text_file", Written("notes.xls", "a timetable, in words\n"), Reader::Real, -1, LegacyOpenResult::NotOurs,
     kNotOursText},
    {"a_damaged_xlsx", Damaged, Reader::Real, -1, LegacyOpenResult::NotOurs, kNotOursText},
    {"an_xls_its_reader_cannot_make_out", Written("noise.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) +
                                                                  QByteArray(600, 'x')),
     Reader::Real, -1, LegacyOpenResult::NotOurs, kNotOursText},
};
INSTANTIATE_TEST_SUITE_P(Legacy, LegacyReaderCause, ::testing::ValuesIn(kReaderCauses),
                         test::NameFrom<&ReaderCauseCase::name>());

TEST(LegacyWorkbook, AnXlsSavedByAnotherProgramOpensAsItsXlsx) {
  Document fromXlsx, fromXls;
  ASSERT_NO_FATAL_FAILURE(OpenTwins("legacy_school", fromXlsx, fromXls));
  ASSERT_GE(fromXls.Ban.size(), 2u);
  EXPECT_TRUE(fromXls.Ban[1].UseOwnYs);
  EXPECT_TRUE(std::any_of(fromXls.Gp.begin(), fromXls.Gp.end(), [](const GpRec& g) { return g.IsKm; }));
}

TEST(OpenSystem, RoutesByTheNameAndShowsEachRefusal) {
  test::EnsureApp();
  QTemporaryDir dir;
  RecordingPrompt prompt;
  Document d;
  Held(d);
  d.Asker = &prompt;
  d.BaseAddress.clear();  // the store cannot be asked: OpenXML reports failure
  const QStringList before = test::Dump(d);
  FileOption w;
  QStringList hooked;
  w.CheckMenuFile = [&hooked](const QString& name) { hooked << name; };

  // ".XML" in any letter case goes to the store, nothing else happens here.
  EXPECT_FALSE(w.OpenSystem(d, dir.filePath(QStringLiteral("1.xml"))));
  EXPECT_TRUE(prompt.shown.isEmpty());
  // A short name, and any other, is a workbook path.
  EXPECT_TRUE(w.OpenSystem(d, QStringLiteral("ML")));
  EXPECT_EQ(prompt.shown, QStringList{QStringLiteral("没有找到指定文件！")});
  prompt.shown.clear();

  const QString text = dir.filePath(QStringLiteral("notes.xls"));
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("just some text\n");
  f.close();
  EXPECT_TRUE(w.OpenSystem(d, text));
  EXPECT_EQ(prompt.shown, QStringList{kNotOurs});
  prompt.shown.clear();

  Document src;
  Source(src);
  Book b = LegacyBook(src);
  b.Set(kSys, 2, 1, QStringLiteral("V1.0"));
  const QString old = dir.filePath(QStringLiteral("old"));
  QString out;
  ASSERT_TRUE(b.Write(old, &out)) << out.toStdString();
  EXPECT_TRUE(w.OpenSystem(d, old));
  EXPECT_EQ(prompt.shown, (QStringList{QStringLiteral("版本错误！不能读入。"), kNotOurs}));
  EXPECT_EQ(test::Dump(d), before);
  EXPECT_TRUE(hooked.isEmpty());
  prompt.shown.clear();

  b.Set(kSys, 2, 1, kLegacyVersion);
  ASSERT_TRUE(b.Write(old, &out)) << out.toStdString();
  EXPECT_TRUE(w.OpenSystem(d, old));
  EXPECT_TRUE(prompt.shown.isEmpty());
  EXPECT_EQ(hooked, QStringList{old});
  EXPECT_EQ(d.KbFileName, old);
  EXPECT_EQ(d.KbName, QStringLiteral("旧课表"));
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(w.Label1->text(), QStringLiteral("请稍候...."));
}

// What is no regular file, even named as a workbook, is answered at once as
// no file: never opened, so a fifo no one writes to does not hold the open.
TEST(OpenSystem, WhatIsNoRegularFileIsAnsweredAtOnce) {
  test::EnsureApp();
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo.xls"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xls")));
  ASSERT_TRUE(QFile::link(fifo, dir.filePath(QStringLiteral("to_fifo.xlsx"))));
  const std::pair<const char*, QString> cases[] = {
      {"fifo", fifo},
      {"folder", dir.filePath(QStringLiteral("folder.xls"))},
      {"link to a fifo", dir.filePath(QStringLiteral("to_fifo.xlsx"))},
      {"device", QStringLiteral("/dev/null")},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    RecordingPrompt prompt;
    Document d;
    Held(d);
    d.Asker = &prompt;
    const QStringList before = test::DumpAll(d);
    FileOption w;
    QStringList hooked;
    w.CheckMenuFile = [&hooked](const QString& file) { hooked << file; };
    {
      const test::Watchdog watchdog(std::string("the old-workbook open of a ") + name);
      EXPECT_TRUE(w.OpenSystem(d, path));
    }
    EXPECT_EQ(prompt.shown, QStringList{QStringLiteral("没有找到指定文件！")});
    EXPECT_EQ(test::DumpAll(d), before);
    EXPECT_TRUE(hooked.isEmpty());
    EXPECT_TRUE(w.isHidden());
  }
}

// A formula whose stored result is an error value (教师表!F4 =NA() of the school
// saved as .xls, and as .xlsx), or whose result was not stored (F4 =TRUE() as
// openpyxl writes it), is never taken for an empty cell: the message names it.
TEST(OpenSystem, AFormulaCellWithoutAValueIsNamed) {
  test::EnsureApp();
  QTemporaryDir dir;
  const QString noResult = dir.filePath(QStringLiteral("no_result.xlsx"));
  Document src;
  Source(src);
  Book b = LegacyBook(src);
  b.Set(kCls, 4, 6, QStringLiteral("=TRUE()"));
  QString out;
  ASSERT_TRUE(b.Write(noResult, &out)) << out.toStdString();
  const QString data = QStringLiteral(KB_TEST_DATA "/");
  const std::pair<QString, QString> cases[] = {
      {data + QStringLiteral("legacy_school_error.xls"), QStringLiteral("教师表!F4：公式的结果是错误值，不能读入。")},
      {data + QStringLiteral("legacy_school_error.xlsx"), QStringLiteral("教师表!F4：公式的结果是错误值，不能读入。")},
      {noResult, QStringLiteral("教师表!F4：公式没有存下结果，不能读入。")},
  };
  for (const auto& [path, message] : cases) {
    const std::string name = path.toStdString();
    RecordingPrompt prompt;
    Document d;
    Held(d);
    d.Asker = &prompt;
    const QStringList before = test::Dump(d);
    FileOption w;
    QStringList hooked;
    w.CheckMenuFile = [&hooked](const QString& file) { hooked << file; };
    EXPECT_TRUE(w.OpenSystem(d, path));
    EXPECT_EQ(prompt.shown, QStringList{message}) << name;
    EXPECT_EQ(test::Dump(d), before) << name;
    EXPECT_TRUE(hooked.isEmpty()) << name;
  }
}

}  // namespace
