// The teacher sheet's load, save and commands without its window, its
// requirement grid and its assignment chooser.
#include <gtest/gtest.h>

#include <QLabel>

#include "editors/Editors.h"
#include "editors/SelectTea.h"
#include "editors/SelectTsTea.h"
#include "editors/km_choice.h"
#include "editors/sz_text.h"
#include "editors/tea_sheet.h"
#include "editors_support.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/reference_audit.h"
#include "fixtures/small_school.h"
#include "model/class_subjects.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/pinyin.h"
#include "model/subject_group_ops.h"
#include "model/ts_string.h"
#include "model/room_teacher_ops.h"

namespace kb {
namespace {

// What a sheet can change: every class subject's teacher and every cell.
QStringList Snapshot(const Document& d) {
  // Snapshot writes one line per class subject (class key, subject, teacher), per cell (subject,
  // teacher, Ys) and per teacher (name, PY, TsStr, group). Equal snapshots show that nothing a
  // sheet can write has changed.
  QStringList s;
  for (const BanRec& b : d.Ban) {
    for (const BanKm& k : b.Kms) s << BanKey(b) + u'/' + k.Name + u'/' + k.Tea;
    for (const BanSlot& c : b.Kb) s << c.Km + u'/' + c.Tea + u'/' + c.Ys;
  }
  for (const TeaRec& t : d.Tea) s << t.Name + u'/' + t.PY + u'/' + t.TsStr + u'/' + t.Gp;
  return s;
}

// Each audit returns a list of problems, and an empty list from both is the pass condition.
void ExpectSound(const Document& d) {
  EXPECT_EQ(AuditConsistency(d), QStringList());
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
}

// The fixture makes no application object: TeaSheet is driven with no window. Only the
// requirement-grid fixture below adds one.
struct TeaSheetTest : ::testing::Test {
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
  }
  // The sheet shows teacher `name`. (A sheet follows the document from where
  // it was made, so it is never copied.)
  void Open(TeaSheet& s, const QString& name) {
    s.tea = FindTea(d, name);
    s.Open();
  }
  Document d;
  test::ScriptedPrompt prompt;
};

TEST_F(TeaSheetTest, LoadsTheTeachersRowsAndFillsAMissingPinyinCode) {
  d.Tea[0].PY.clear();
  TeaSheet s(d);
  Open(s, QStringLiteral("Aldren"));
  ASSERT_EQ(s.Rows.size(), 2u);
  // A row holds subject, class key and three lesson counts by kind. Aldren's 语文 in class one has 6
  // of the first kind.
  EXPECT_EQ(s.Rows[0], (TeaRow{QStringLiteral("语文"), QStringLiteral("一年级一班"), {6, 0, 0}}));
  EXPECT_EQ(s.Rows[1].BanKey, QStringLiteral("一年级二班"));
  // Written at once, whatever the sheet does next.
  EXPECT_EQ(d.Tea[0].PY, GetPyStr(QStringLiteral("Aldren")));
  EXPECT_EQ(s.Text4, d.Tea[0].PY);
}

struct SaveCase {
  std::string name;
  std::function<void(Document&, TeaSheet&)> edit;
  // Class subject -> teacher expected after the save ("" = none).
  std::vector<std::pair<QString, QString>> expect;
};

struct SaveTable : TeaSheetTest, ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTable, SaveMakesTheDocumentAgreeWithTheRows) {
  TeaSheet s(d);
  Open(s, QStringLiteral("Aldren"));
  // The edit runs between Open and SaveTea. It also receives the document, so it can change data
  // behind the open sheet.
  GetParam().edit(d, s);
  s.SaveTea();
  // Each expectation "class/subject" is split at '/' and resolved to indices. A missing class or
  // subject stops the case before the teacher is compared.
  for (const auto& [where, tea] : GetParam().expect) {
    const QStringList p = where.split(u'/');
    const int b = FindBan(d, p[0]);
    ASSERT_GE(b, 0) << where.toStdString();
    const int k = FindBanKm(d, b, p[1]);
    ASSERT_GE(k, 0) << where.toStdString();
    EXPECT_EQ(d.Ban[b].Kms[k].Tea, tea) << where.toStdString();
  }
  ExpectSound(d);
}

INSTANTIATE_TEST_SUITE_P(
    TeaSheet, SaveTable,
    ::testing::Values(
        SaveCase{"row_removed",
                 [](Document&, TeaSheet& s) {
                   // Deleting row 0 (语文 in class one) makes the save clear that subject's teacher,
                   // while class two's 语文 keeps Aldren.
                   s.Selected = 0;
                   s.Menu_R_Del_Click();
                 },
                 {{"一年级一班/语文", ""}, {"一年级二班/语文", "Aldren"}}},
        SaveCase{"entry_taken_from_another_teacher",
                 [](Document&, TeaSheet& s) {
                   // Flipping the "false" in Besko's entry to "true" ticks it, so ApplySzStr gives
                   // the subject to Aldren. Class two's 数学 stays with Besko.
                   QString text = s.BuildSzStr();
                   // 数学 of class one, Besko's, ticked.
                   text.replace(QStringLiteral("-1|0|1|一年级|false|Besko"), QStringLiteral("-1|0|1|一年级|true|Besko"));
                   s.ApplySzStr(text);
                 },
                 {{"一年级一班/数学", "Aldren"}, {"一年级二班/数学", "Besko"}, {"一年级一班/语文", "Aldren"}}},
        SaveCase{"chooser_cancelled",
                 [](Document&, TeaSheet& s) {
                   // A chooser that returns its input unchanged acts as cancel; the save then
                   // leaves every assignment where it was.
                   s.ChooseKm = [](const QString& sstr) { return sstr; };
                   s.Command1_Click();
                 },
                 {{"一年级一班/语文", "Aldren"}, {"一年级二班/语文", "Aldren"}, {"一年级一班/数学", "Besko"}}},
        SaveCase{"row_class_renamed_meanwhile",
                 [](Document& d, TeaSheet&) { RenameBan(d, 1, QStringLiteral("三班")); },
                 // The stale row names no class: it is skipped, nothing else moves.
                 {{"一年级一班/语文", "Aldren"}, {"一年级一班/数学", "Besko"}}}),
    test::CaseName{});

TEST_F(TeaSheetTest, ChooserCancelledKeepsTheRowsOrderedBySubjectThenClass) {
  TeaSheet s(d);
  Open(s, QStringLiteral("Aldren"));
  // The rows are swapped by hand. A cancelled chooser restores the order by subject and then by
  // class.
  s.Rows = {s.Rows[1], s.Rows[0]};
  s.ChooseKm = [](const QString& sstr) { return sstr; };
  s.Command1_Click();
  ASSERT_EQ(s.Rows.size(), 2u);
  EXPECT_EQ(s.Rows[0].BanKey, QStringLiteral("一年级一班"));
  EXPECT_EQ(s.Rows[1].BanKey, QStringLiteral("一年级二班"));
}

TEST_F(TeaSheetTest, NoSubjectAnywhereIsToldAndTheListStays) {
  // Every class subject is renamed to one no subject list holds, so Command1 has nothing to offer.
  // It tells the user once and must never call ChooseKm.
  for (BanRec& b : d.Ban)
    for (BanKm& k : b.Kms) k.Name = QStringLiteral("体操");  // in no subject list
  TeaSheet s(d);
  Open(s, QStringLiteral("Aldren"));
  s.Rows = {TeaRow{QStringLiteral("x"), QStringLiteral("y"), {1, 0, 0}}};
  s.ChooseKm = [](const QString&) -> QString { ADD_FAILURE(); return {}; };
  s.Command1_Click();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("你至少应该为一个班设置一门学科！请在班属性里进行设置。"));
  EXPECT_EQ(s.Rows.size(), 1u);
}

TEST_F(TeaSheetTest, CountTurnsRedForAKindWithMoreLessonsThanSlots) {
  // CountTeaKs compares each kind's lessons with its slots. A fitting count gives one line
  // starting "正课[" and ending ":0 ". 999 of the second kind sets red and appends "\r\n早自习太多了！ ".
  const TeaCount fits = CountTeaKs(d, {TeaRow{QStringLiteral("语文"), QString(), {6, 0, 0}}});
  EXPECT_FALSE(fits.red);
  EXPECT_FALSE(fits.text.contains(u'\n'));
  EXPECT_TRUE(fits.text.startsWith(QStringLiteral("正课[")));
  EXPECT_TRUE(fits.text.endsWith(QStringLiteral(":0 ")));
  const TeaCount over = CountTeaKs(d, {TeaRow{QStringLiteral("语文"), QString(), {0, 999, 0}}});
  EXPECT_TRUE(over.red);
  EXPECT_TRUE(over.text.endsWith(QStringLiteral("\r\n早自习太多了！ "))) << over.text.toStdString();
}

TEST_F(TeaSheetTest, DeletingTheLastTeacherShowsTheOneBefore) {
  const int last = static_cast<int>(d.Tea.size()) - 1;
  const QString before = d.Tea[last - 1].Name;
  TeaSheet s(d);
  Open(s, d.Tea[last].Name);
  // Deleting the last teacher moves the sheet to the one before, index last-1.
  s.Command5_Click();
  EXPECT_EQ(s.tea, last - 1);
  EXPECT_EQ(s.Name(), before);
  ExpectSound(d);
}

TEST_F(TeaSheetTest, TheUnnamedRecordIsNeverWritten) {
  while (!d.Tea[0].Name.isEmpty()) DelTea(d, d.Tea[0].Name);
  ASSERT_EQ(d.Tea.size(), 1u);
  const QStringList before = Snapshot(d);
  TeaSheet s(d);
  // An index past the end is clamped to the last record, here 0.
  s.tea = 5;  // past the end: the last record
  s.Open();
  EXPECT_EQ(s.tea, 0);
  EXPECT_TRUE(s.Name().isEmpty());
  // AskText and ChooseKm are stubbed to answer, so every command would act if it were allowed.
  // None of the save, choose, rename, delete or Command2 may write the unnamed record.
  s.AskText = [](const QString&, const QString&) { return QStringLiteral("Ewan"); };
  s.ChooseKm = [](const QString& t) { return QString(t).replace(QStringLiteral("false"), QStringLiteral("true")); };
  s.Text4 = QStringLiteral("x");
  EXPECT_FALSE(s.SaveTea());
  s.Command1_Click();
  s.Command6_Click();
  s.Command5_Click();
  s.Command2_Click();
  EXPECT_EQ(Snapshot(d), before);
}

TEST_F(TeaSheetTest, ATeacherDeletedBeforeTheShownOneLeavesTheOthersAlone) {
  TeaSheet s(d);
  Open(s, QStringLiteral("Corvel"));
  // Corvel is at index 2. Deleting Aldren before it shifts Corvel to 1, and SaveTea must follow
  // the shift instead of writing into Dumira, who is now at 2.
  ASSERT_EQ(s.tea, 2);
  DelTea(d, QStringLiteral("Aldren"));  // from the tree, while the sheet is open
  const TeaRec dumira = d.Tea[2];
  s.Text4 = QStringLiteral("cv");
  // The group 组 is created so that Text2 names a group that exists.
  AddGp(d, QStringLiteral("组"), QString(), 0, false);
  s.Text2 = QStringLiteral("组");
  EXPECT_TRUE(s.SaveTea());
  EXPECT_EQ(s.tea, 1);
  EXPECT_EQ(d.Tea[1].PY, QStringLiteral("cv"));
  EXPECT_EQ(d.Tea[2].PY, dumira.PY);
  EXPECT_EQ(d.Tea[2].Gp, dumira.Gp);
  EXPECT_EQ(d.Ban[0].Kms[3].Tea, QStringLiteral("Dumira"));
  ExpectSound(d);
}

TEST_F(TeaSheetTest, AGoneTeacherIsNotWrittenAndTheClampedIndexIsShown) {
  TeaSheet s(d);
  Open(s, QStringLiteral("Dumira"));
  // Dumira is deleted after Open. The save is refused, and ↑ shows what the clamped index holds
  // now: Corvel, since Dumira was last.
  DelTea(d, QStringLiteral("Dumira"));
  const QStringList before = Snapshot(d);
  EXPECT_FALSE(s.SaveTea());
  s.Command7_Click();  // ↑ on a gone teacher: shows what the index holds now
  EXPECT_EQ(Snapshot(d), before);
  EXPECT_EQ(s.Name(), QStringLiteral("Corvel"));
}

TEST_F(TeaSheetTest, RenameOffersThePresentNameAndRefusesBadNames) {
  TeaSheet s(d);
  Open(s, QStringLiteral("Besko"));
  QStringList offered;
  // A name with a separator is told and offered again; the box is then cancelled.
  QStringList answers{QStringLiteral("Ab|c"), QString()};
  s.AskText = [&](const QString& prompt, const QString& text) {
    EXPECT_EQ(prompt, QStringLiteral("请输入新教师的名字："));
    offered << text;
    return answers.takeFirst();
  };
  s.Command6_Click();
  EXPECT_EQ(s.Name(), QStringLiteral("Besko"));
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("名字中不能有“,”或“|”！"));
  answers = {QStringLiteral(" Bex ")};
  s.Command6_Click();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Besko"), QStringLiteral("Ab|c"), QStringLiteral("Besko")}));
  EXPECT_EQ(s.Text1, QStringLiteral("Bex"));
  EXPECT_EQ(d.Ban[0].Kms[1].Tea, QStringLiteral("Bex"));
  ExpectSound(d);
}

TEST_F(TeaSheetTest, RequirementsKeepExclusionsOnBothSidesAndDropTheOwnName) {
  TeaSheet s(d);
  Open(s, QStringLiteral("Aldren"));
  // The sheet's own name is dropped from the middle field, leaving "Besko||1". On save, the
  // exclusion is mirrored into Besko's record (teacher 1) as "Aldren|...".
  s.SetRequirement(QStringLiteral("Besko|Aldren|1"));
  EXPECT_EQ(SplitTs(s.Text3, 3), (QStringList{QStringLiteral("Besko"), QString(), QStringLiteral("1")}));
  s.SaveTea();
  EXPECT_TRUE(d.Tea[1].TsStr.startsWith(QStringLiteral("Aldren|")));
  ExpectSound(d);
}

TEST_F(TeaSheetTest, NewTeachersSaveTheShownOneAndShowTheLastCreated) {
  TeaSheet s(d);
  Open(s, QStringLiteral("Aldren"));
  s.Text4 = QStringLiteral("al");
  // NewTeachers creates two teachers. Command4 first saves the shown one (its PY "al") and then
  // shows the last created, Fenna.
  s.NewTeachers = [this] {
    AddTea(d, QStringLiteral("Ewan"), QString());
    return AddTea(d, QStringLiteral("Fenna"), QString());
  };
  s.Command4_Click();
  EXPECT_EQ(d.Tea[0].PY, QStringLiteral("al"));
  EXPECT_EQ(s.Name(), QStringLiteral("Fenna"));
}

TEST_F(TeaSheetTest, SmallSchoolAssignmentMovesItsPlacedLessons) {
  // The small school replaces the template, and the asker is set again on the rebuilt document.
  small::MakeSmallSchool(d);
  d.Asker = &prompt;
  // 孙老师 teaches 音乐 in class A and the merged 体育; 张老师 takes 音乐.
  TeaSheet s(d);
  Open(s, QStringLiteral("张老师"));
  QString text = s.BuildSzStr();
  // The entry is found by "-1" followed by a key whose third field is 音乐's index in class A. The
  // first "false" after it (5 characters) is then replaced with "true".
  const QString key = QStringLiteral("|0|%1|").arg(FindBanKm(d, small::kA, QStringLiteral("音乐")));
  const qsizetype at = text.indexOf(QStringLiteral("-1") + key);
  ASSERT_GE(at, 0);
  text.replace(text.indexOf(QStringLiteral("false"), at), 5, QStringLiteral("true"));
  s.ApplySzStr(text);
  s.SaveTea();
  EXPECT_EQ(d.Ban[small::kA].Kms[FindBanKm(d, small::kA, QStringLiteral("音乐"))].Tea, QStringLiteral("张老师"));
  ExpectSound(d);
}

// --- the assignment text and chooser ---

TEST(SzText, RoundTripWritesTrueAndFalse) {
  // Parsing accepts "true" and "FALSE" in any case; writing always gives "True" and "False".
  // SzField turns commas and bars into spaces, so "a,b|c" becomes "a b c" and a value cannot break
  // the format.
  const std::vector<SzRec> r = StrtoSZ(QStringLiteral("-1|0|2|一年级|true|Aldren,-1|1|0|一年级|FALSE|"));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].Km, 2);
  EXPECT_TRUE(r[0].Sel);
  EXPECT_FALSE(r[1].Sel);
  EXPECT_EQ(SZtoStr(r), QStringLiteral("-1|0|2|一年级|True|Aldren,-1|1|0|一年级|False|"));
  EXPECT_EQ(SzField(QStringLiteral("a,b|c")), QStringLiteral("a b c"));
}

struct KmChoiceTest : TeaSheetTest {
  void SetUp() override {
    TeaSheetTest::SetUp();
    // A second grade with one class and a teacherless 语文 gives the chooser a second tab.
    AddLj(d, QStringLiteral("二年级"));
    const int b = AddBan(d, QStringLiteral("二年级"), QStringLiteral("一班"));
    AddBanKm(d, b, QStringLiteral("语文"), QString());
  }
};

TEST_F(KmChoiceTest, TicksSurviveTabChangesAndUnopenedTabsComeBackCapitalised) {
  TeaSheet s(d);
  Open(s, QStringLiteral("Besko"));
  const QString text = s.BuildSzStr();
  KmChoice c(d);
  c.Load(text);
  // items holds only the current tab: grade one's four subjects in two classes, eight entries.
  ASSERT_EQ(c.items.size(), 8u);  // grade one: four subjects in two classes
  EXPECT_EQ(c.items[0].text, QStringLiteral("语文 一班 Aldren"));
  // Unchanged and never switched: every entry reads True/False.
  const QString untouched = c.Result();
  EXPECT_FALSE(untouched.contains(QStringLiteral("true")));
  // An untouched result still rewrites every flag as True or False. Besko's two 数学 come back True.
  EXPECT_EQ(untouched.count(QStringLiteral("True")), 2);  // Besko's two 数学
  c.items[0].checked = true;
  // Ticks survive the tab switch. ClearVisible clears only the current tab. The result holds the
  // second grade's tick plus items[1], two in all.
  c.ChangeTab(1);
  ASSERT_EQ(c.items.size(), 1u);
  EXPECT_EQ(c.items[0].text, QStringLiteral("语文 一班 "));
  c.items[0].checked = true;
  c.ChangeTab(0);
  EXPECT_TRUE(c.items[0].checked);
  c.ClearVisible();
  c.items[1].checked = true;
  const std::vector<SzRec> out = StrtoSZ(c.Result());
  int ticked = 0;
  for (const SzRec& r : out) ticked += r.Sel;
  EXPECT_EQ(ticked, 2);  // the second grade's tick and the one just made
}

TEST_F(KmChoiceTest, EntriesOutsideTheDocumentAreSkipped) {
  KmChoice c(d);
  // The first two entries point outside the document and give no item. Recs still keeps all three,
  // and the third has Row 0.
  c.Load(QStringLiteral("-1|9|0|一年级|true|,-1|0|9|一年级|true|,-1|0|0|一年级|false|"));
  ASSERT_EQ(c.items.size(), 1u);
  EXPECT_EQ(c.Recs()[2].Row, 0);
}

// --- the requirement grid ---

struct TsTeaTest : TeaSheetTest {
  void SetUp() override {
    TeaSheetTest::SetUp();
    test::App();
    ed = std::make_unique<Editors>(d, nullptr);
    // The teacher picker answers with `picked` (cancel: the preselection stays).
    ed->SetModalRunner([this](QDialog& dlg) {
      if (auto* p = qobject_cast<SelectTea*>(&dlg)) {
        seen << p->teaString;
        if (picked) p->teaString = *picked;
        return picked ? 1 : 0;
      }
      return 0;
    });
  }
  SelectTsTea& Grid(const QString& ts) {
    SelectTsTea& g = ed->selectTsTea();
    g.TsString = ts;
    g.Load();
    return g;
  }
  std::unique_ptr<Editors> ed;
  std::optional<QString> picked;
  QStringList seen;
};

TEST_F(TsTeaTest, AllAllowedGivesTheEmptyText) {
  SelectTsTea& g = Grid(QStringLiteral("1||Besko"));
  // Row 0 of "1||Besko" is marked allowed. With nothing left restricted, 确定 stores the empty
  // string.
  ASSERT_TRUE(g.Designate({CellGrid::Part::RowHeader, 0, -1}));
  g.Menu_R_Yes_Click();
  g.Command3_Click();
  EXPECT_EQ(g.TsString, QString());
}

TEST_F(TsTeaTest, ExcludedTeacherCancelledOnAForbiddenCellAllowsIt) {
  SelectTsTea& g = Grid(QStringLiteral("1"));
  // Cell 0 is forbidden ("1"). The picker, cancelled with an empty preselection, clears the cell
  // and marks it allowed.
  ASSERT_TRUE(g.Designate({CellGrid::Part::Cell, 0, 0}));
  g.Menu_R_Tea_Click();
  EXPECT_EQ(seen, QStringList{QString()});
  EXPECT_EQ(g.Cells().Entry(0), QString());
  EXPECT_EQ(g.Label1()->text(), QStringLiteral("可以上课"));
}

TEST_F(TsTeaTest, ExcludedTeacherCancelledOnAColumnSpreadsTheFirstName) {
  SelectTsTea& g = Grid(QStringLiteral("|Besko|1"));
  // Column 1 holds Besko in one cell. A cancelled picker spreads that first name to every period
  // of the column, at entries p*7+1.
  ASSERT_TRUE(g.Designate({CellGrid::Part::ColumnHeader, -1, 1}));
  g.Menu_R_Tea_Click();
  for (int p = 0; p < d.DayKs; ++p) EXPECT_EQ(g.Cells().Entry(p * 7 + 1), QStringLiteral("Besko"));
  EXPECT_EQ(g.Label1()->text(), QStringLiteral("不能和Besko同时上课"));
}

TEST_F(TsTeaTest, AnAnswerHoldingABarOrCommaChangesNothing) {
  SelectTsTea& g = Grid(QStringLiteral("|1"));
  // An answer with a bar or a comma is refused: cell 0 stays empty and cell 1 stays "1". A plain
  // "Besko" then fills row 0, and 确定 stores text starting "Besko|Besko|Besko|".
  for (const char* bad : {"Besko|Corvel", "Besko,Corvel"}) {
    picked = QString::fromLatin1(bad);
    ASSERT_TRUE(g.Designate({CellGrid::Part::RowHeader, 0, -1}));
    g.Menu_R_Tea_Click();
    EXPECT_EQ(g.Cells().Entry(0), QString());
    EXPECT_EQ(g.Cells().Entry(1), QStringLiteral("1"));
  }
  picked = QStringLiteral("Besko");
  g.Menu_R_Tea_Click();
  g.Command3_Click();
  EXPECT_TRUE(g.TsString.startsWith(QStringLiteral("Besko|Besko|Besko|")));
}

}  // namespace
}  // namespace kb
