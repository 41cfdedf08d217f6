// The class sheet without its window: what a save writes into the class, the
// lesson check, the row and class commands, and the sheet following its class.
#include <gtest/gtest.h>

#include <functional>

#include "editors/ban_sheet.h"
#include "editors_support.h"
#include "model/cell_primitives.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {
namespace {

// The template school with 语文 in two cells and 数学 in one of 一年级一班,
// and the sheet open on that class.
struct SheetFixture : ::testing::Test {
  // Three cells of class 0 get subjects through SetKe, each asserted to return 0, before the sheet
  // opens on class 0, so every test starts with rows loaded from these cells.
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    // Questions the sheet asks go to prompt; tests set replies in prompt.answers and read each
    // question's text and buttons from prompt.asked.
    d.Asker = &prompt;
    yw0 = MakeNjs(d, 1, 1, 0);
    yw1 = MakeNjs(d, 1, 2, 1);
    sx = MakeNjs(d, 2, 1, 0);
    ASSERT_EQ(SetKe(d, 0, yw0, 0, false, true), 0);
    ASSERT_EQ(SetKe(d, 0, yw1, 0, false, true), 0);
    ASSERT_EQ(SetKe(d, 0, sx, 1, false, true), 0);
    sheet = std::make_unique<BanSheet>(d);
    sheet->ban = 0;
    sheet->Open();
  }
  // Builds a row with empty third and fourth fields and three counts: the given one for the first
  // kind and "0" for the other two.
  BanSheetRow Row(const QString& name, const QString& tea, const QString& count) {
    return BanSheetRow{name, tea, QString(), QString(), {count, QStringLiteral("0"), QStringLiteral("0")}};
  }
  const BanRec& Class(int b = 0) const { return d.Ban[static_cast<size_t>(b)]; }
  const BanSlot& Cell(int njs) const { return Class().Kb[static_cast<size_t>(njs)]; }
  // Subject names of a class in stored order, compared after saves to see which entries were kept.
  QStringList Names(int b = 0) const {
    QStringList n;
    for (const BanKm& k : Class(b).Kms) n << k.Name;
    return n;
  }

  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<BanSheet> sheet;
  int yw0 = 0, yw1 = 0, sx = 0;
};

TEST_F(SheetFixture, LoadShowsTheClassAndSizesEveryEntryToTheKinds) {
  // Shrinking XZ to one entry lets the test see the load grow it back to three, one per kind.
  d.Ban[0].Kms[0].XZ.resize(1);
  sheet->LoadBan(0);
  EXPECT_EQ(sheet->Caption, QStringLiteral("设置一年级一班"));
  EXPECT_EQ(sheet->Text1, QStringLiteral("一班"));
  EXPECT_EQ(sheet->Combo1, QStringLiteral("一年级"));
  EXPECT_EQ(sheet->Label5, QStringLiteral("简称：") + Class().LjShort);
  // The four rows come from the class's entries in order: 语文, 数学, 音乐 and 电脑.
  ASSERT_EQ(sheet->Rows.size(), 4u);
  EXPECT_EQ(sheet->Rows[0], (BanSheetRow{QStringLiteral("语文"), QStringLiteral("Aldren"), QString(), QString(),
                                         {QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0")}}));
  EXPECT_EQ(sheet->Rows[3].Js, QStringLiteral("微机室"));
  EXPECT_EQ(Class().Kms[0].XZ.size(), 3u) << "the load writes a count for every kind";
  EXPECT_FALSE(Class().Kms[0].DayStr.isEmpty());
  // Before any copy the held class is the first one, and the label says so.
  EXPECT_EQ(sheet->Label4, QStringLiteral("一年级一班"));
}

TEST_F(SheetFixture, AnIndexOutsideTheListOpensTheFirstClass) {
  // With two classes in the template, -1, 2 and 99 all fall outside the list, and each opens class
  // 0.
  for (int b : {-1, 2, 99}) {
    BanSheet s(d);
    s.ban = b;
    s.Open();
    EXPECT_EQ(s.ban, 0) << b;
    EXPECT_EQ(s.Text1, QStringLiteral("一班"));
  }
}

// --- saving ---

struct SaveCase {
  // name gives the test its name through PrintTo and test::CaseName; edit changes the sheet or
  // document before SaveBan, and check reads the document afterwards.
  const char* name;
  std::function<void(SheetFixture&)> edit;
  std::function<void(SheetFixture&)> check;
};
// Lets gtest print a case by its name.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveBanCases : public SheetFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveBanCases, WritesTheRowsIntoTheClass) {
  GetParam().edit(*this);
  EXPECT_EQ(sheet->SaveBan(), BanSheet::Saved::Done);
  // No save case is expected to raise a question.
  EXPECT_TRUE(prompt.asked.empty());
  GetParam().check(*this);
}

const SaveCase kSaveCases[] = {
    {"EmptyListLeavesOneEmptyEntry", [](SheetFixture& f) { f.sheet->Rows.clear(); },
     [](SheetFixture& f) {
       // Clearing every row still leaves the class one entry, with an empty name, and the cells
       // that held subjects lose them.
       ASSERT_EQ(f.Class().Kms.size(), 1u);
       EXPECT_TRUE(f.Class().Kms[0].Name.isEmpty());
       EXPECT_TRUE(f.Cell(f.yw0).Km.isEmpty());
       EXPECT_TRUE(f.Cell(f.sx).Km.isEmpty());
     }},
    {"ReorderOnlyChangesNoCellAndLeavesStoredFieldsInPlace",
     [](SheetFixture& f) {
       // Lt and Gp are set on entry 0 before its row moves down with Command7; Selected follows
       // the row to 1.
       f.d.Ban[0].Kms[0].XZ[0].Lt = 7;
       f.d.Ban[0].Kms[0].Gp = QStringLiteral("文科");
       f.sheet->Selected = 0;
       f.sheet->Command7_Click();
       EXPECT_EQ(f.sheet->Selected, 1);
     },
     [](SheetFixture& f) {
       EXPECT_EQ(f.Names(), (QStringList{"数学", "语文", "音乐", "电脑"}));
       // After the swap, entry 0 is named 数学 but keeps Lt 7 and the Gp of the entry that was 语文,
       // while its teacher follows the row's subject.
       EXPECT_EQ(f.Class().Kms[0].XZ[0].Lt, 7) << "positional on purpose";
       EXPECT_EQ(f.Class().Kms[0].Gp, QStringLiteral("文科"));
       EXPECT_EQ(f.Class().Kms[0].Tea, QStringLiteral("Besko"));
       EXPECT_EQ(f.Class().Kms[1].XZ[0].Ks, 6);
       // Cells keep their subjects and teachers, since the rows only changed order.
       EXPECT_EQ(f.Cell(f.yw0).Km, QStringLiteral("语文"));
       EXPECT_EQ(f.Cell(f.yw0).Tea, QStringLiteral("Aldren"));
       EXPECT_EQ(f.Cell(f.sx).Km, QStringLiteral("数学"));
     }},
    {"NewTeacherTakesTheSameCells", [](SheetFixture& f) { f.sheet->Rows[0].Tea = QStringLiteral("Corvel"); },
     [](SheetFixture& f) {
       EXPECT_EQ(f.Class().Kms[0].Tea, QStringLiteral("Corvel"));
       for (int s : {f.yw0, f.yw1}) {
         EXPECT_EQ(f.Cell(s).Km, QStringLiteral("语文"));
         EXPECT_EQ(f.Cell(s).Tea, QStringLiteral("Corvel"));
         // Each 语文 cell now holds 0 in the new teacher's Kb and -1 in the old teacher's.
         EXPECT_EQ(f.d.Tea[static_cast<size_t>(FindTea(f.d, QStringLiteral("Corvel")))].Kb[static_cast<size_t>(s)], 0);
         EXPECT_EQ(f.d.Tea[static_cast<size_t>(FindTea(f.d, QStringLiteral("Aldren")))].Kb[static_cast<size_t>(s)], -1);
       }
     }},
    {"RemovedRowClearsItsCellsToAuto", [](SheetFixture& f) { f.sheet->Rows.erase(f.sheet->Rows.begin()); },
     [](SheetFixture& f) {
       EXPECT_EQ(f.Names(), (QStringList{"数学", "音乐", "电脑"}));
       for (int s : {f.yw0, f.yw1}) {
         EXPECT_TRUE(f.Cell(s).Km.isEmpty());
         // Cells of a removed row are emptied and their Ys set to 自动.
         EXPECT_EQ(f.Cell(s).Ys, QStringLiteral("自动"));
       }
       EXPECT_EQ(f.Cell(f.sx).Km, QStringLiteral("数学"));
     }},
    {"UnknownTeacherOnANewRowIsStoredAsTyped",
     [](SheetFixture& f) { f.sheet->Rows.push_back(f.Row(QStringLiteral("美术"), QStringLiteral("Nobody"), "2")); },
     [](SheetFixture& f) {
       // A teacher not found in the teacher list is still stored as typed on the new fifth entry.
       ASSERT_EQ(f.Class().Kms.size(), 5u);
       EXPECT_EQ(f.Class().Kms[4].Name, QStringLiteral("美术"));
       EXPECT_EQ(f.Class().Kms[4].Tea, QStringLiteral("Nobody"));
       EXPECT_EQ(f.Class().Kms[4].XZ[0].Ks, 2);
     }},
    {"EmptyOrUnreadableCountSavesZero",
     [](SheetFixture& f) {
       // An empty count and the unreadable "x" both save as 0; "3" saves as 3.
       f.sheet->Rows[0].Counts = QStringList{QString(), QStringLiteral("x"), QStringLiteral("3")};
     },
     [](SheetFixture& f) {
       EXPECT_EQ(f.Class().Kms[0].XZ[0].Ks, 0);
       EXPECT_EQ(f.Class().Kms[0].XZ[1].Ks, 0);
       EXPECT_EQ(f.Class().Kms[0].XZ[2].Ks, 3);
     }},
    {"RefusedAndRepeatedRowsAreLeftOut",
     [](SheetFixture& f) {
       // A row named 自动 is inserted at index 1 with count 9, 美术 appears twice with counts 2 and 8,
       // and a name containing a comma is added.
       f.sheet->Rows.insert(f.sheet->Rows.begin() + 1, f.Row(QStringLiteral("自动"), QString(), "9"));
       f.sheet->Rows.push_back(f.Row(QStringLiteral("美术"), QString(), "2"));
       f.sheet->Rows.push_back(f.Row(QStringLiteral("美术"), QString(), "8"));
       f.sheet->Rows.push_back(f.Row(QStringLiteral("a,b"), QString(), "1"));
     },
     [](SheetFixture& f) {
       EXPECT_EQ(f.Names(), (QStringList{"语文", "数学", "音乐", "电脑", "美术"}));
       EXPECT_EQ(f.Class().Kms[1].XZ[0].Ks, 6) << "数学 keeps its own counts";
       EXPECT_EQ(f.Class().Kms[4].XZ[0].Ks, 2) << "the first 美术 row";
     }},
    {"OwnPresetsOnStartFromTheSchools",
     [](SheetFixture& f) {
       // Changing Kb[5].Ys before Check1 is turned on shows the save copying every Ys from d.YsKb,
       // which overwrites the change.
       f.d.Ban[0].Kb[5].Ys = QStringLiteral("音乐");
       f.sheet->Check1 = true;
     },
     [](SheetFixture& f) {
       EXPECT_TRUE(f.Class().UseOwnYs);
       for (size_t i = 0; i < f.Class().Kb.size(); ++i) EXPECT_EQ(f.Class().Kb[i].Ys, f.d.YsKb[i]) << i;
     }},
    {"OwnPresetsOffGoBackToTheSchools",
     [](SheetFixture& f) {
       // LoadBan sets Check1 from the saved UseOwnYs; turning it off then makes the save restore
       // the school's value at index 5.
       f.d.Ban[0].UseOwnYs = true;
       f.d.Ban[0].Kb[5].Ys = QStringLiteral("音乐");
       f.sheet->LoadBan(0);
       EXPECT_TRUE(f.sheet->Check1);
       f.sheet->Check1 = false;
     },
     [](SheetFixture& f) {
       EXPECT_FALSE(f.Class().UseOwnYs);
       EXPECT_EQ(f.Class().Kb[5].Ys, f.d.YsKb[5]);
     }},
    {"ShortNamesAndANewName",
     [](SheetFixture& f) {
       // With Check2 off the save clears d.ShortBanName; the name 三 is stored with 班 appended, and
       // Key joins the grade and the class name.
       f.sheet->Check2 = false;
       f.sheet->Text1 = QStringLiteral("三");
       f.sheet->Text2 = QStringLiteral("3");
     },
     [](SheetFixture& f) {
       EXPECT_FALSE(f.d.ShortBanName);
       EXPECT_EQ(f.Class().Name, QStringLiteral("三班"));
       EXPECT_EQ(f.Class().ShortName, QStringLiteral("3"));
       EXPECT_EQ(f.sheet->Key(), QStringLiteral("一年级三班"));
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, SaveBanCases, ::testing::ValuesIn(kSaveCases), test::CaseName());

TEST_F(SheetFixture, FailedNamesAskAfterEveryWriteAndNoKeepsTheSheetOpen) {
  // 二班 is already the second class's name and the short name is blank, so both name checks fail
  // while the teacher change is valid.
  sheet->Text1 = QStringLiteral("二班");
  sheet->Text2 = QStringLiteral("  ");
  sheet->Check2 = false;
  sheet->Rows[0].Tea = QStringLiteral("Corvel");
  prompt.answers = {Answer::No};
  // One Yes/No question lists both failures; No keeps the sheet open and the stored name
  // unchanged.
  sheet->Command1_Click();
  EXPECT_FALSE(sheet->Closed);
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first,
            QStringLiteral("班名字修改失败！--可能是新名字为空或者有重名\n班简称修改失败！\n\n是否继续？"));
  EXPECT_EQ(prompt.asked[0].second, Buttons::YesNo);
  EXPECT_EQ(Class().Name, QStringLiteral("一班"));
  EXPECT_FALSE(d.ShortBanName) << "written before the question";
  EXPECT_EQ(Class().Kms[0].Tea, QStringLiteral("Corvel"));

  // No also stops a move; Yes lets it go on.
  prompt.answers = {Answer::No};
  // Moving down saves and asks again, so No keeps the sheet on class 0 and Yes moves it to class
  // 1, whose name 二班 then fills the box.
  sheet->Command11_Click();
  EXPECT_EQ(sheet->ban, 0);
  prompt.answers = {Answer::Yes};
  sheet->Command11_Click();
  EXPECT_EQ(sheet->ban, 1);
  EXPECT_EQ(sheet->Text1, QStringLiteral("二班"));
}

// --- the lesson check ---

TEST_F(SheetFixture, CheckCountsPresetSlotsPerKindAgainstTheRows) {
  // Each kind shows its preset slots against the sum of its row counts, and fails while the two
  // differ.
  EXPECT_EQ(sheet->CheckText(), QStringLiteral("正课: 50/21 失败！\n早自习: 10/0 失败！\n晚自习: 10/0 失败！\n"));
  // 语文 held 6, so 正课 becomes 21 − 6 + 35 = 50 and 早自习 0 + 10 = 10, both matching; the empty third
  // count reads as 0.
  sheet->Rows[0].Counts = QStringList{QStringLiteral("35"), QStringLiteral("10"), QString()};
  EXPECT_EQ(sheet->CheckText(), QStringLiteral("正课: 50 完成。\n早自习: 10 完成。\n晚自习: 10/0 失败！\n"));
  // The saved preset flag decides, not the box.
  d.Ban[0].UseOwnYs = true;
  // With UseOwnYs saved as true and every Ys of the class cleared, each kind has 0 preset slots,
  // even though Check1 is off.
  for (BanSlot& s : d.Ban[0].Kb) s.Ys.clear();
  sheet->Check1 = false;
  EXPECT_EQ(sheet->CheckText(), QStringLiteral("正课: 0/50 失败！\n早自习: 0/10 失败！\n晚自习: 0 完成。\n"));
  // Command8 shows the same check in a message with only an OK button.
  sheet->Command8_Click();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].second, Buttons::OK);
}

TEST_F(SheetFixture, CheckWithoutSubjectsStillListsEveryKind) {
  sheet->Rows.clear();
  // With no rows, each kind is still listed and counted against 0.
  EXPECT_EQ(sheet->CheckText(), QStringLiteral("正课: 50/0 失败！\n早自习: 10/0 失败！\n晚自习: 10/0 失败！\n"));
}

// --- row commands ---

TEST_F(SheetFixture, AddComparesTheTrimmedSubjectAndAsksBeforeOverwriting) {
  // given starts non-empty so the test can see the add dialog receive an empty string; the
  // answer's fields follow the edit dialog's order: two leading fields, name, teacher, Js, an
  // empty field, then three counts.
  QString given = QStringLiteral("unset");
  QString answer = QStringLiteral(",0, 语文,Corvel,,,3,0,0");
  sheet->EditKmset = [&](const QString& s) {
    given = s;
    return answer;
  };
  // " 语文" matches the existing 语文 once trimmed, so the add asks first; No leaves that row as it
  // was.
  prompt.answers = {Answer::No};
  sheet->Command3_Click();
  EXPECT_TRUE(given.isEmpty());
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("这一科目已经存在,是否覆盖现有设置?"));
  EXPECT_EQ(sheet->Rows[0].Tea, QStringLiteral("Aldren"));
  prompt.answers = {Answer::Yes};
  // Yes overwrites row 0 in place, so the sheet still has four rows.
  sheet->Command3_Click();
  ASSERT_EQ(sheet->Rows.size(), 4u);
  EXPECT_EQ(sheet->Rows[0].Tea, QStringLiteral("Corvel"));
  EXPECT_EQ(sheet->Rows[0].Counts[0], QStringLiteral("3"));
  EXPECT_EQ(sheet->SaveBan(), BanSheet::Saved::Done);
  EXPECT_EQ(Names(), (QStringList{"语文", "数学", "音乐", "电脑"}));
  EXPECT_EQ(Class().Kms[0].Tea, QStringLiteral("Corvel"));

  // The trimmed 美术 is new and is appended as row 4 with its Js.
  answer = QStringLiteral(",0, 美术 ,,画室,,2");  // short: missing counts stay empty
  sheet->Command3_Click();
  ASSERT_EQ(sheet->Rows.size(), 5u);
  EXPECT_EQ(sheet->Rows[4].Name, QStringLiteral("美术"));
  EXPECT_EQ(sheet->Rows[4].Js, QStringLiteral("画室"));
  EXPECT_EQ(sheet->Rows[4].Counts, (QStringList{"2", "", ""}));
  // A null answer stands for a cancelled dialog; a name of only spaces trims to empty.
  answer = QString();
  sheet->Command3_Click();
  answer = QStringLiteral(",0,  ,,,,2,0,0");
  sheet->Command3_Click();
  EXPECT_EQ(sheet->Rows.size(), 5u) << "a cancelled dialog or a blank subject adds nothing";
}

TEST_F(SheetFixture, EditHandsOverTheRowAndRenamesOrOverwrites) {
  QString given;
  QString answer;
  sheet->EditKmset = [&](const QString& s) {
    given = s;
    // A null answer hands back the row it was given, as a dialog closed without changes would.
    return answer.isNull() ? s : answer;
  };
  sheet->Selected = -1;
  sheet->Command5_Click();
  EXPECT_TRUE(given.isEmpty()) << "nothing selected";
  sheet->Selected = 3;
  sheet->Command5_Click();
  EXPECT_EQ(given, QStringLiteral("0,3,电脑,Dumira,微机室,,4,0,0"));
  EXPECT_EQ(sheet->Rows[3].Name, QStringLiteral("电脑")) << "a cancelled dialog rewrites the row's own values";
  answer = QStringLiteral("0,3,书法,Dumira,,,2,0,0");
  sheet->Command5_Click();
  EXPECT_EQ(sheet->Rows[3].Name, QStringLiteral("书法"));
  // Renaming row 3 to the existing 语文 asks, and Yes writes the edited values into row 0.
  answer = QStringLiteral("0,3, 语文,Besko,,,1,0,0");
  prompt.answers = {Answer::Yes};
  sheet->Command5_Click();
  EXPECT_EQ(prompt.asked.back().first, QStringLiteral("这一科目已经存在,是否使用现有设置将其覆盖?"));
  EXPECT_EQ(sheet->Rows[0].Tea, QStringLiteral("Besko"));
  EXPECT_EQ(sheet->Rows[3].Name, QStringLiteral("书法")) << "the edited row stays as it was";
  EXPECT_EQ(sheet->SaveBan(), BanSheet::Saved::Done);
  EXPECT_EQ(Names(), (QStringList{"语文", "数学", "音乐", "书法"}));
}

TEST_F(SheetFixture, MovesStopAtTheEndsAndDeleteNeedsASelection) {
  const auto rows = sheet->Rows;
  sheet->Selected = 0;
  // Command6 moves the selected row up and Command7 moves it down; at the first and last row
  // neither moves anything, and the selection stays.
  sheet->Command6_Click();
  sheet->Selected = 3;
  sheet->Command7_Click();
  EXPECT_EQ(sheet->Rows, rows);
  EXPECT_EQ(sheet->Selected, 3);
  // Row 3, 电脑, moves up to index 2 and the selection follows it.
  sheet->Command6_Click();
  EXPECT_EQ(sheet->Selected, 2);
  EXPECT_EQ(sheet->Rows[2].Name, QStringLiteral("电脑"));
  sheet->Selected = -1;
  // Command4 deletes only when a row is selected.
  sheet->Command4_Click();
  EXPECT_EQ(sheet->Rows.size(), 4u);
  sheet->Selected = 1;
  sheet->Command4_Click();
  EXPECT_EQ(sheet->Rows.size(), 3u);
}

// --- class commands ---

TEST_F(SheetFixture, ArrowsSaveAndStopAtTheGradesEnds) {
  // Command12 goes to the previous class and stops at the grade's first; Command11 saves the shown
  // class before going to the next.
  sheet->Command12_Click();
  EXPECT_EQ(sheet->ban, 0);
  sheet->Rows[0].Tea = QStringLiteral("Corvel");
  sheet->Command11_Click();
  EXPECT_EQ(sheet->ban, 1);
  EXPECT_EQ(Class(0).Kms[0].Tea, QStringLiteral("Corvel")) << "saved before moving";
  // Class 1 is the grade's last, so going down again stays there.
  sheet->Command11_Click();
  EXPECT_EQ(sheet->ban, 1);
  sheet->Command12_Click();
  EXPECT_EQ(sheet->ban, 0);
}

TEST_F(SheetFixture, GradeBoxMovesWithoutSavingOrMakesAClass) {
  // An empty second grade is added so the box offers a grade without classes.
  ASSERT_GE(AddLj(d, QStringLiteral("二年级")), 0);
  sheet->Command11_Click();
  sheet->Rows.clear();
  // Choosing a grade that has classes jumps to its first class without saving, so the cleared rows
  // of class 1 are dropped.
  sheet->Combo1_Activated(QStringLiteral("一年级"));
  EXPECT_EQ(sheet->ban, 0);
  EXPECT_EQ(Class(1).Kms.size(), 4u) << "the edits of the class shown are dropped";

  QString asked;
  int made = -1;
  // NewClass returning -1 stands for no class made: the sheet stays on class 0 and saves nothing.
  sheet->NewClass = [&](const QString& lj) {
    asked = lj;
    return made;
  };
  sheet->Rows[0].Tea = QStringLiteral("Corvel");
  sheet->Combo1_Activated(QStringLiteral("二年级"));
  EXPECT_EQ(asked, QStringLiteral("二年级"));
  EXPECT_EQ(sheet->ban, 0);
  EXPECT_EQ(sheet->Combo1, QStringLiteral("二年级")) << "the box keeps the grade chosen";
  EXPECT_EQ(Class(0).Kms[0].Tea, QStringLiteral("Aldren"));
  // Once NewClass makes a class, here at index 2, the sheet saves class 0 and shows the new class.
  sheet->NewClass = [&](const QString& lj) { return AddBan(d, lj, QStringLiteral("一班")); };
  sheet->Combo1_Activated(QStringLiteral("二年级"));
  EXPECT_EQ(sheet->ban, 2);
  EXPECT_EQ(sheet->Caption, QStringLiteral("设置二年级一班"));
  EXPECT_EQ(Class(0).Kms[0].Tea, QStringLiteral("Corvel")) << "saved once a class exists";
}

TEST_F(SheetFixture, NewSavesAndShowsTheClassMade) {
  // Two classes are made and the index of the second is returned; the sheet shows that index, 3.
  sheet->NewClass = [&](const QString& lj) {
    EXPECT_EQ(lj, QStringLiteral("一年级"));
    AddBan(d, lj, QStringLiteral("三班"));
    return AddBan(d, lj, QStringLiteral("四班"));
  };
  sheet->Rows.pop_back();
  sheet->Command13_Click();
  EXPECT_EQ(sheet->ban, 3);
  EXPECT_EQ(sheet->Text1, QStringLiteral("四班"));
  // The removed last row was saved into class 0 before the sheet moved.
  EXPECT_EQ(Class(0).Kms.size(), 3u);
}

TEST_F(SheetFixture, DeleteShowsTheGradesFirstClassAndClosesOnTheLast) {
  sheet->Command11_Click();
  // Deleting class 1 leaves one class, and the sheet shows the grade's first class.
  sheet->Command14_Click();
  EXPECT_FALSE(sheet->Closed);
  EXPECT_EQ(d.Ban.size(), 1u);
  EXPECT_EQ(sheet->ban, 0);
  EXPECT_EQ(sheet->Text1, QStringLiteral("一班"));
  // Deleting the only class closes the sheet and leaves a class with an empty name at index 0.
  sheet->Command14_Click();
  EXPECT_TRUE(sheet->Closed);
  EXPECT_TRUE(d.Ban[0].Name.isEmpty());
}

TEST_F(SheetFixture, RenameStartsFromTheNameAndFollowsTheClass) {
  QStringList texts;
  QString answer = QStringLiteral(" 二班 ");
  // AskText receives the prompt and the starting text; the test records the starting text of each
  // call.
  sheet->AskText = [&](const QString& p, const QString& t) {
    EXPECT_EQ(p, QStringLiteral("请输入新班的名字："));
    texts << t;
    return answer;
  };
  sheet->Text1 = QStringLiteral("edited");
  // The answer trims to 二班, which is taken, so nothing is renamed and the edited Text1 stays.
  sheet->Command15_Click();
  EXPECT_EQ(Class().Name, QStringLiteral("一班")) << "a taken name";
  EXPECT_EQ(sheet->Text1, QStringLiteral("edited"));
  // A null answer stands for a cancelled question and changes nothing.
  answer = QString();
  sheet->Command15_Click();
  answer = QStringLiteral(" 五 ");
  sheet->Command15_Click();
  // Every call starts from the stored name 一班, not from the edited Text1.
  EXPECT_EQ(texts, (QStringList{"一班", "一班", "一班"}));
  // " 五 " is trimmed and 班 appended; the rename is written at once, and Text1 follows it.
  EXPECT_EQ(Class().Name, QStringLiteral("五班"));
  EXPECT_EQ(sheet->Text1, QStringLiteral("五班"));
  EXPECT_EQ(sheet->Caption, QStringLiteral("设置一年级一班")) << "the caption stays";
  sheet->Rows[0].Tea = QStringLiteral("Corvel");
  EXPECT_EQ(sheet->SaveBan(), BanSheet::Saved::Done);
  EXPECT_EQ(Class().Kms[0].Tea, QStringLiteral("Corvel")) << "the renamed class is still the sheet's";
}

// The blank class left when the last grade is deleted: naming it, by the name
// box and 确定 or by 改名, or giving it subjects, by 增加, 粘贴设置 or a row of
// the user's and 确定, is refused with what to do first, and nothing is written.
// A grade made afterwards leaves the blank class as it is; the refusal then
// says to make the class in a grade.
struct NoGradeCase {
  // name labels the case, act is what the user does, and shown is the exact text of the one
  // question expected.
  const char* name;
  std::function<void(SheetFixture&)> act;
  const char* shown;
  const char* gradeMade = nullptr;  // made before the sheet opens
};
void PrintTo(const NoGradeCase& c, std::ostream* os) { *os << c.name; }

class NoGradeCases : public SheetFixture, public ::testing::WithParamInterface<NoGradeCase> {};

TEST_P(NoGradeCases, AClassOfNoGradeIsNotNamed) {
  // Deleting the only grade leaves a single blank class, as the assertion below checks, and the
  // sheet reopens on it.
  ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0);
  if (GetParam().gradeMade) {
    ASSERT_GE(AddLj(d, QString::fromUtf8(GetParam().gradeMade)), 0);
  }
  ASSERT_EQ(d.Ban.size(), 1u);
  sheet->ban = 0;
  sheet->Open();
  bool asked = false;
  // Both dialogs set asked, so the test can tell that the refusal came before any dialog opened.
  sheet->AskText = [&](const QString&, const QString&) {
    asked = true;
    return QStringLiteral("乙");
  };
  sheet->EditKmset = [&](const QString&) {
    asked = true;
    return QStringLiteral("0,0,语文,Aldren,,,6");
  };
  // A Yes ready for a continue question shows that even going on writes nothing.
  prompt.answers = {Answer::Yes};
  GetParam().act(*this);
  EXPECT_FALSE(asked);
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QString::fromUtf8(GetParam().shown));
  EXPECT_TRUE(Class().Name.isEmpty());
  EXPECT_TRUE(Class().LjName.isEmpty());
  // The class still has its single entry with an empty name.
  EXPECT_EQ(Names(), QStringList{QString()});
}

const NoGradeCase kNoGradeCases[] = {
    {"NameBoxAndOk",
     [](SheetFixture& f) {
       f.sheet->Text1 = QStringLiteral("乙");
       f.sheet->Command1_Click();
     },
     "班名字修改失败！--这个班不属于任何年级，不能命名。请先建立年级，再在年级中新建班。\n\n是否继续？"},
    {"Rename", [](SheetFixture& f) { f.sheet->Command15_Click(); },
     "这个班不属于任何年级，不能命名。请先建立年级，再在年级中新建班。"},
    {"NameBoxAndOkOnceAGradeIsMade",
     [](SheetFixture& f) {
       // With a grade made, the refusal says to choose a grade instead of making one first.
       f.sheet->Text1 = QStringLiteral("乙");
       f.sheet->Command1_Click();
     },
     "班名字修改失败！--这个班不属于任何年级，不能命名。请选择一个年级，在其中新建班。\n\n是否继续？", "七年级"},
    {"RenameOnceAGradeIsMade", [](SheetFixture& f) { f.sheet->Command15_Click(); },
     "这个班不属于任何年级，不能命名。请选择一个年级，在其中新建班。", "七年级"},
    {"AddASubject", [](SheetFixture& f) { f.sheet->Command3_Click(); },
     "这个班不属于任何年级，不能设置科目。请先建立年级，再在年级中新建班。"},
    {"PasteSettings", [](SheetFixture& f) { f.sheet->Command10_Click(); },
     "这个班不属于任何年级，不能设置科目。请先建立年级，再在年级中新建班。"},
    {"RowOfTheUsersAndOkOnceAGradeIsMade",
     [](SheetFixture& f) {
       // A subject typed into a row reaches the save, which refuses it and keeps the sheet open.
       f.sheet->Rows.push_back(f.Row(QStringLiteral("语文"), QStringLiteral("Aldren"), QStringLiteral("6")));
       f.sheet->Command1_Click();
       EXPECT_FALSE(f.sheet->Closed);
     },
     "这个班不属于任何年级，不能设置科目。请选择一个年级，在其中新建班。", "七年级"},
};
INSTANTIATE_TEST_SUITE_P(Cases, NoGradeCases, ::testing::ValuesIn(kNoGradeCases), test::CaseName());

// Once a grade is made, the class made in it (from the sheet as the refusal
// says, or elsewhere) takes the blank class's place. The blank class has no
// name to tell as deleted and nothing to store: the sheet shows the class now
// in its place, and stays open.
struct BlankTakenCase {
  // act is the user's step after a class has been made in the blank class's place.
  const char* name;
  std::function<void(SheetFixture&)> act;
};
void PrintTo(const BlankTakenCase& c, std::ostream* os) { *os << c.name; }

class BlankTakenCases : public SheetFixture, public ::testing::WithParamInterface<BlankTakenCase> {};

TEST_P(BlankTakenCases, TheSheetShowsTheClassMadeInItsPlace) {
  // The blank class is left by deleting the only grade, and 二年级 is then made.
  ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0);
  ASSERT_GE(AddLj(d, QStringLiteral("二年级")), 0);
  sheet->ban = 0;
  sheet->Open();
  // NewClass adds 乙班 to 二年级, and it takes index 0, the blank class's place.
  sheet->NewClass = [this](const QString&) { return AddBan(d, QStringLiteral("二年级"), QStringLiteral("乙班")); };
  prompt.answers = {Answer::Yes};
  GetParam().act(*this);
  // The message is built only on failure, and then shows the first question asked.
  EXPECT_TRUE(prompt.asked.empty()) << prompt.asked.front().first.toStdString();
  EXPECT_FALSE(sheet->Closed);
  ASSERT_EQ(FindBan(d, QStringLiteral("二年级乙班")), 0);
  EXPECT_EQ(sheet->ban, 0);
  EXPECT_EQ(sheet->Key(), QStringLiteral("二年级乙班"));
  EXPECT_EQ(sheet->Text1, QStringLiteral("乙班"));
  EXPECT_EQ(sheet->Combo1, QStringLiteral("二年级"));
}

const BlankTakenCase kBlankTakenCases[] = {
    {"GradeBox", [](SheetFixture& f) { f.sheet->Combo1_Activated(QStringLiteral("二年级")); }},
    {"GradeBoxAfterANameTyped",
     [](SheetFixture& f) {
       f.sheet->Text1 = QStringLiteral("乙");
       f.sheet->Combo1_Activated(QStringLiteral("二年级"));
     }},
    {"NewButton", [](SheetFixture& f) { f.sheet->Command13_Click(); }},
    {"NewButtonAfterANameTyped",
     [](SheetFixture& f) {
       f.sheet->Text1 = QStringLiteral("乙");
       f.sheet->Command13_Click();
     }},
    {"MadeElsewhereThenOk",
     [](SheetFixture& f) {
       // Calling NewClass directly makes the class without the sheet knowing, as if it were made
       // elsewhere.
       f.sheet->NewClass(QString());
       f.sheet->Command1_Click();
     }},
    {"MadeElsewhereThenCopy",
     [](SheetFixture& f) {
       f.sheet->NewClass(QString());
       f.sheet->Command9_Click();
       EXPECT_TRUE(f.d.CopyBanKey.isEmpty()) << "nothing copied from a class not yet shown";
     }},
    {"MadeElsewhereThenDown",
     [](SheetFixture& f) {
       f.sheet->NewClass(QString());
       f.sheet->Command11_Click();
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, BlankTakenCases, ::testing::ValuesIn(kBlankTakenCases), test::CaseName());

TEST_F(SheetFixture, HelpShowsSixLines) {
  QString shown;
  sheet->ShowHelp = [&](const QString& t) { shown = t; };
  sheet->Command16_Click();
  // split counts the empty part between two newlines, so the blank line before the last one is
  // among the six.
  EXPECT_EQ(shown.split(u'\n').size(), 6);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("在这里你可以设置一个班的所有属性：\n")));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("\n\n  本系统可以设置每一个班的课都不相同,每一个班的作息也可以不相同.")));
}

// --- copy and paste ---

TEST_F(SheetFixture, PasteBetweenClassesKeepsTheTargetsTeachersAndFlags) {
  d.Ban[0].UseOwnYs = true;
  d.Ban[0].Kb[5].Ys = QStringLiteral("音乐");
  sheet->LoadBan(0);
  // Command9 holds the shown class: its key goes into d.CopyBanKey and Label4.
  sheet->Command9_Click();
  EXPECT_EQ(sheet->Label4, QStringLiteral("一年级一班"));
  EXPECT_EQ(d.CopyBanKey, QStringLiteral("一年级一班"));
  d.Ban[1].Kms[0].Tea = QStringLiteral("Besko");  // 语文 has another teacher in 二班
  d.Ban[1].Kms.pop_back();                          // and 电脑 none at all
  sheet->Command11_Click();
  // Command10 pastes the held class into class 1: the rows take the held class's subjects, but
  // each teacher comes from class 1's own entry for that subject and is empty where there is none.
  sheet->Command10_Click();
  EXPECT_EQ(Class(1).Kb[5].Ys, QStringLiteral("音乐")) << "presets are pasted at once";
  EXPECT_EQ(sheet->Text1, QStringLiteral("二班"));
  EXPECT_TRUE(sheet->Check1);
  ASSERT_EQ(sheet->Rows.size(), 4u);
  EXPECT_EQ(sheet->Rows[0].Tea, QStringLiteral("Besko"));
  EXPECT_TRUE(sheet->Rows[3].Tea.isEmpty());
  EXPECT_EQ(sheet->Rows[3].Js, QStringLiteral("微机室"));
  // Own presets into a class without: the flags differ, so the save starts the
  // class's presets from the school's.
  EXPECT_EQ(sheet->SaveBan(), BanSheet::Saved::Done);
  EXPECT_TRUE(Class(1).UseOwnYs);
  EXPECT_EQ(Class(1).Kb[5].Ys, d.YsKb[5]);
  // Between two classes with own presets the copied presets stay.
  d.Ban[0].Kb[6].Ys = QStringLiteral("语文");
  sheet->Command10_Click();
  EXPECT_EQ(sheet->SaveBan(), BanSheet::Saved::Done);
  EXPECT_EQ(Class(1).Kb[6].Ys, QStringLiteral("语文"));
}

TEST_F(SheetFixture, PasteOntoItselfReloadsItUnchanged) {
  // Holding and pasting the shown class reloads it, leaving rows, cells and subjects as they were.
  sheet->Command9_Click();
  const auto rows = sheet->Rows;
  const auto cells = Class().Kb.size();
  sheet->Command10_Click();
  EXPECT_EQ(sheet->Rows, rows);
  EXPECT_EQ(Class().Kb.size(), cells);
  EXPECT_EQ(Cell(yw0).Km, QStringLiteral("语文"));
}

TEST_F(SheetFixture, PasteFromADeletedClassPastesNothing) {
  sheet->Command11_Click();
  // 二班 is held and then deleted, and a new class takes its index, so the held key finds no class.
  sheet->Command9_Click();  // hold 二班
  sheet->Command12_Click();
  DelBan(d, 1);
  AddBan(d, QStringLiteral("一年级"), QStringLiteral("六班"));  // another class at index 1
  sheet->Rows.pop_back();
  sheet->Command10_Click();
  // The label is cleared, and a new sheet on the same document shows no held class either.
  EXPECT_TRUE(sheet->Label4.isEmpty());
  EXPECT_EQ(sheet->Rows.size(), 3u) << "nothing pasted; the rows stay";
  EXPECT_EQ(Class().Kms.size(), 3u) << "but they were saved";
  BanSheet fresh(d);
  fresh.Open();
  EXPECT_TRUE(fresh.Label4.isEmpty());
}

TEST_F(SheetFixture, TheHeldClassFollowsItsRenames) {
  // The held class is found by its key, which follows both renames and then reads 初一级七班.
  sheet->Command9_Click();
  RenameBan(d, 0, QStringLiteral("七班"));
  RenameLj(d, QStringLiteral("一年级"), QStringLiteral("初一"), QString());
  EXPECT_EQ(sheet->HeldBan(), 0);
  EXPECT_EQ(d.CopyBanKey, QStringLiteral("初一级七班"));
}

// --- the class the rows belong to ---

TEST_F(SheetFixture, ShownForAnotherClassStoresTheShownOneFirst) {
  // Showing another class saves the shown one first, so class 0 keeps three entries and class 1
  // loads with its four.
  sheet->Rows.pop_back();
  sheet->ShowClass(1);
  EXPECT_EQ(Class(0).Kms.size(), 3u);
  EXPECT_EQ(Class(1).Kms.size(), 4u);
  EXPECT_EQ(sheet->ban, 1);
  EXPECT_EQ(sheet->Text1, QStringLiteral("二班"));
  sheet->Rows.pop_back();
  // Showing the class already shown reloads nothing.
  sheet->ShowClass(1);
  EXPECT_EQ(sheet->Rows.size(), 3u) << "the same class keeps its pending edits";
}

TEST_F(SheetFixture, AnEarlierClassDeletedMeanwhileMovesTheSheetWithItsClass) {
  sheet->Command11_Click();
  // Deleting class 0 elsewhere moves the sheet's class to index 0; the save finds it there and
  // updates ban.
  DelBan(d, 0);
  sheet->Rows.pop_back();
  EXPECT_EQ(sheet->SaveBan(), BanSheet::Saved::Done);
  EXPECT_EQ(sheet->ban, 0);
  EXPECT_EQ(Class(0).Name, QStringLiteral("二班"));
  EXPECT_EQ(Class(0).Kms.size(), 3u);
}

TEST_F(SheetFixture, ItsClassDeletedMeanwhileSavesNothingAndCloses) {
  sheet->Command11_Click();
  // 三班 takes index 1 after 二班 is deleted, so OK writes none of the cleared rows into it and closes
  // the sheet instead.
  DelBan(d, 1);
  AddBan(d, QStringLiteral("一年级"), QStringLiteral("三班"));  // takes index 1
  sheet->Rows.clear();
  sheet->Command1_Click();
  EXPECT_TRUE(sheet->Closed);
  EXPECT_EQ(Class(1).Kms.size(), 1u);
  EXPECT_TRUE(Class(1).Kms[0].Name.isEmpty());
  EXPECT_EQ(Class(0).Kms.size(), 4u);
}

}  // namespace
}  // namespace kb
