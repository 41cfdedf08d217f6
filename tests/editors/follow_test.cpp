// Every record sheet while open against changes made elsewhere: renames and
// deletes of teachers, rooms, subjects, classes and grades, and a replaced
// document. 确定 afterwards never writes a name from before the change: it
// stores the pending edit, or tells the user, or (after a replacement) writes
// nothing at all.
#include <gtest/gtest.h>

#include <functional>

#include "editors/ban_sheet.h"
#include "editors/grade_sheet.h"
#include "editors/group_sheet.h"
#include "editors/hb_sheet.h"
#include "editors/kmset.h"
#include "editors/room_sheet.h"
#include "editors/tea_sheet.h"
#include "editors_support.h"
#include "engine/whole_school_run.h"
#include "fixtures/doc_dump.h"
#include "fixtures/reference_audit.h"
#include "model/class_subjects.h"
#include "model/cycle_shape.h"
#include "model/document_follower.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/room_teacher_ops.h"
#include "model/subject_group_ops.h"
#include "model/ts_string.h"
#include "platform/random_source.h"

namespace kb {
namespace {

// This is the tail of the message shown when the sheet's own record was deleted. The record's name
// comes in front of it.
const QString kNotSaved = QStringLiteral("已被删除，修改没有保存。");
// This is the tail of the message shown when a name the pending edit added was deleted. That name
// comes in front of it.
const QString kChooseAgain = QStringLiteral("已被删除，请重新选择后再保存。");
QString ChooseAgain(const QString& name) { return name + kChooseAgain; }

// The template school, with Aldren in two groups.
void MakeSchool(Document& d) {
  fixtures::MakeTemplateSchool(d);
  AddGp(d, QStringLiteral("行政组"), QString(), 0, false);
  AddGp(d, QStringLiteral("男教师组"), QString(), 0, false);
  // A teacher's Gp field holds group names joined by '|'.
  d.Tea[FindTea(d, QStringLiteral("Aldren"))].Gp = QStringLiteral("行政组|男教师组");
}

// Every sheet on the template school; each case opens one.
struct Sheets {
  // All six sheets share one document. Each case opens and drives only one of them.
  explicit Sheets(Document& d) : ban(d), tea(d), hb(d), room(d), grade(d), group(d) {}
  BanSheet ban;
  TeaSheet tea;
  HbSheet hb;
  RoomSheet room;
  GradeSheet grade;
  GroupSheet group;
};

struct SheetCase {
  std::string name;
  std::function<void(Document&, Sheets&)> open;  // loads and types a pending edit
  std::function<void(Sheets&)> ok;               // 确定
  std::function<bool(const Document&, Sheets&)> saved;  // the pending edit is stored
  // deletedBy lists changes that remove the sheet's own record. After them, 确定 tells once, names
  // the record, and writes nothing.
  std::vector<std::string> deletedBy;            // changes that delete the sheet's own record
  // Changes after which 确定 refuses the pending edit, with what it tells
  // (the name the edit added that was deleted, mostly); the sheet stays open.
  std::vector<std::pair<std::string, QString>> refusedBy = {};
  // This check is only called for changes listed in refusedBy, so sheets without refusals leave it
  // null.
  std::function<bool(Sheets&)> stayedOpen = nullptr;
};

struct ChangeCase {
  std::string name;
  std::function<void(Document&)> apply;
  // None of these names may appear in the document's dump after 确定.
  QStringList gone;  // names the document no longer has
};

const SheetCase kSheets[] = {
    {"class_sheet",
     [](Document&, Sheets& s) {
       s.ban.ban = 0;
       s.ban.Open();
       s.ban.Text2 = QStringLiteral("甲");
       s.ban.Rows[0].Counts[0] = QStringLiteral("5");
     },
     [](Sheets& s) { s.ban.Command1_Click(); },
     [](const Document& d, Sheets& s) {
       // The class is looked up by the sheet's key, not by index 0, so a renamed or recreated
       // class is still found by whatever the sheet kept.
       const int b = FindBan(d, s.ban.Key());
       if (b < 0) return false;
       const int e = FindBanKm(d, b, QStringLiteral("语文"));
       return d.Ban[b].ShortName == QStringLiteral("甲") && e >= 0 && d.Ban[b].Kms[e].XZ[0].Ks == 5;
     },
     {"delete_class", "delete_grade", "recreate_class", "recreate_grade"}},
    {"class_sheet_adding_a_subject",
     [](Document& d, Sheets& s) {
       s.ban.ban = 0;
       s.ban.Open();
       // 音乐 taken off and added again: a row of the user's, not the class's.
       s.ban.Selected = FindBanKm(d, 0, QStringLiteral("音乐"));
       s.ban.Command4_Click();
       s.ban.EditKmset = [](const QString&) { return QStringLiteral("0,0,音乐,Corvel,,,3"); };
       s.ban.Command3_Click();
     },
     [](Sheets& s) { s.ban.Command1_Click(); },
     [](const Document& d, Sheets& s) {
       const int b = FindBan(d, s.ban.Key());
       const int e = b < 0 ? -1 : FindBanKm(d, b, QStringLiteral("音乐"));
       return e >= 0 && d.Ban[b].Kms[e].Tea == QStringLiteral("Corvel") && d.Ban[b].Kms[e].XZ[0].Ks == 3;
     },
     {"delete_class", "delete_grade", "recreate_class", "recreate_grade"},
     {{"delete_subject", ChooseAgain(QStringLiteral("音乐"))}},
     [](Sheets& s) { return !s.ban.Closed; }},
    {"teacher_sheet",
     [](Document& d, Sheets& s) {
       // The new group exists before the sheet opens, so the name appended to Text2 is valid at
       // that point.
       AddGp(d, QStringLiteral("新教师组"), QString(), 0, false);
       s.tea.tea = FindTea(d, QStringLiteral("Aldren"));
       s.tea.Open();
       s.tea.Text4 = QStringLiteral("zzq");
       s.tea.Text2 += QStringLiteral("|新教师组");
     },
     [](Sheets& s) { s.tea.Command2_Click(); },
     [](const Document& d, Sheets& s) {
       const int t = FindTea(d, s.tea.Name());
       return t >= 0 && d.Tea[t].PY == QStringLiteral("zzq") &&
              d.Tea[t].Gp.split(u'|').contains(QStringLiteral("新教师组"));
     },
     {"delete_teacher", "recreate_teacher"}},
    {"teacher_sheet_adding_a_mutual_exclusion",
     [](Document& d, Sheets& s) {
       s.tea.tea = FindTea(d, QStringLiteral("Besko"));
       s.tea.Open();
       // Text3 holds DayKs × 7 cells joined by '|'. Cell 8 names Aldren as the teacher excluded
       // from that slot.
       QStringList cells(d.DayKs * 7);
       cells[8] = QStringLiteral("Aldren");
       s.tea.Text3 = cells.join(u'|');
     },
     [](Sheets& s) { s.tea.Command2_Click(); },
     [](const Document& d, Sheets&) {
       // Linked both ways, under the other teacher's present name.
       const int n = d.DayKs * 7;
       const int t = FindTea(d, QStringLiteral("Besko"));
       // The partner is found through the name stored in Besko's cell 8, so a rename of Aldren
       // still passes. The partner's cell 8 must name Besko back.
       const int u = t < 0 ? -1 : FindTea(d, SplitTs(d.Tea[t].TsStr, n)[8]);
       return u >= 0 && u != t && SplitTs(d.Tea[u].TsStr, n)[8] == QStringLiteral("Besko");
     },
     {},
     {{"delete_teacher", ChooseAgain(QStringLiteral("Aldren"))}},
     [](Sheets& s) { return s.tea.Refused; }},
    {"teacher_sheet_adding_a_class_subject",
     [](Document& d, Sheets& s) {
       s.tea.tea = FindTea(d, QStringLiteral("Dumira"));
       s.tea.Open();
       // This row names class 0 by key, with a regular count of 5 for 音乐.
       s.tea.Rows.push_back(TeaRow{QStringLiteral("音乐"), BanKey(d.Ban[0]), {5}});
     },
     [](Sheets& s) { s.tea.Command2_Click(); },
     [](const Document& d, Sheets& s) {
       const int b = FindBan(d, s.tea.Rows.back().BanKey);
       const int e = b < 0 ? -1 : FindBanKm(d, b, QStringLiteral("音乐"));
       return e >= 0 && d.Ban[b].Kms[e].Tea == QStringLiteral("Dumira");
     },
     {},
     {{"delete_subject", ChooseAgain(QStringLiteral("音乐"))},
      {"recreate_subject", ChooseAgain(QStringLiteral("音乐"))},
      {"picker_drops_music", ChooseAgain(QStringLiteral("音乐"))},
      {"delete_class", ChooseAgain(QStringLiteral("一年级一班"))},
      {"recreate_class", ChooseAgain(QStringLiteral("一年级一班"))},
      {"delete_grade", ChooseAgain(QStringLiteral("一年级一班"))},
      {"recreate_grade", ChooseAgain(QStringLiteral("一年级一班"))}},
     [](Sheets& s) { return s.tea.Refused; }},
    {"merged_lesson_editor",
     [](Document&, Sheets& s) {
       // A merged lesson of 音乐 for Aldren and classes 0 and 1 is stored first. The pending edit
       // then changes its subject to 电脑 and its week to 1.
       s.hb.PickSubject = [] { return QStringLiteral("音乐"); };
       s.hb.Command13_Click();
       s.hb.List1 = {QStringLiteral("Aldren")};
       s.hb.List2[0].Ticked = s.hb.List2[1].Ticked = true;
       ASSERT_TRUE(s.hb.SaveHb());
       s.hb.Text1 = QStringLiteral("电脑");
       s.hb.Week = 1;
     },
     [](Sheets& s) { s.hb.Command1_Click(); },
     // Week 2 stays while the cycle has it; past a shorter cycle it is every week.
     [](const Document& d, Sheets&) {
       // Worked: with a two-week cycle Week stays 1. After cut_weeks sets WeekNum to 1, it is
       // stored as −1.
       return d.Hb[0].Km == QStringLiteral("电脑") && d.Hb[0].Week == (d.WeekNum > 1 ? 1 : -1);
     },
     {"delete_subject", "recreate_subject"},
     // Every class it was held by gone, it is refused until a class is ticked.
     {{"delete_computing", ChooseAgain(QStringLiteral("电脑"))},
      {"delete_grade", MsgHbNoClass()},
      {"recreate_grade", MsgHbNoClass()}},
     [](Sheets& s) { return s.hb.Refused; }},
    {"merged_lesson_editor_ticking_a_class",
     [](Document&, Sheets& s) {
       s.hb.PickSubject = [] { return QStringLiteral("音乐"); };
       s.hb.Command13_Click();
       s.hb.List1 = {QStringLiteral("Aldren")};
       s.hb.List2[1].Ticked = true;
       ASSERT_TRUE(s.hb.SaveHb());
       // The lesson is stored with class 1 only, and ticking class 0 is the pending edit, so a
       // save means two classes.
       s.hb.List2[0].Ticked = true;
     },
     [](Sheets& s) { s.hb.Command1_Click(); },
     [](const Document& d, Sheets&) { return d.Hb[0].Bans.size() == 2; },
     {"delete_subject", "recreate_subject"},
     {{"delete_class", ChooseAgain(QStringLiteral("一年级一班"))},
      {"delete_grade", ChooseAgain(QStringLiteral("一年级一班"))},
      {"recreate_grade", ChooseAgain(QStringLiteral("一年级一班"))}},
     [](Sheets& s) { return s.hb.Refused; }},
    {"classroom_sheet",
     [](Document& d, Sheets& s) {
       s.room.Crom = FindJs(d, QStringLiteral("微机室"));
       s.room.ShowJs();
       s.room.Text3 = QStringLiteral("2");
     },
     [](Sheets& s) { s.room.Command1_Click(); },
     [](const Document& d, Sheets& s) {
       const int j = FindJs(d, s.room.Name());
       return j >= 0 && d.Js[j].BanNum == 2;
     },
     {"delete_room", "recreate_room"}},
    {"grade_sheet",
     [](Document&, Sheets& s) {
       s.grade.lj = 0;
       s.grade.ShowLj();
       // The check expects the stored short name to gain a trailing '.', so 初一 is stored as 初一.
       s.grade.Text2 = QStringLiteral("初一");
     },
     [](Sheets& s) { s.grade.Command4_Click(); },
     [](const Document& d, Sheets& s) {
       const int g = FindLj(d, s.grade.Name());
       return g >= 0 && d.Lj[g].Short == QStringLiteral("初一.");
     },
     {"delete_grade", "recreate_grade"}},
    {"subject_sheet",
     [](Document& d, Sheets& s) {
       // 音乐 is also a group record (one with IsKm set), which this sheet edits.
       s.group.gp = FindGp(d, QStringLiteral("音乐"));
       s.group.ShowGp();
       s.group.Text4 = QStringLiteral("yy2");
     },
     [](Sheets& s) { s.group.Command1_Click(); },
     [](const Document& d, Sheets&) {
       const int g = FindGp(d, QStringLiteral("音乐"));
       return g >= 0 && d.Gp[g].PY == QStringLiteral("yy2");
     },
     {"delete_subject", "recreate_subject"}},
};

const ChangeCase kChanges[] = {
    {"rename_teacher", [](Document& d) { ASSERT_GE(RenameTea(d, QStringLiteral("Aldren"), QStringLiteral("Alden")), 0); },
     {QStringLiteral("Aldren")}},
    {"delete_teacher", [](Document& d) { ASSERT_GE(DelTea(d, QStringLiteral("Aldren")), 0); }, {QStringLiteral("Aldren")}},
    {"rename_room", [](Document& d) { ASSERT_GE(RenameJs(d, QStringLiteral("微机室"), QStringLiteral("机房")), 0); },
     {QStringLiteral("微机室")}},
    {"delete_room", [](Document& d) { ASSERT_GE(DelJs(d, QStringLiteral("微机室")), 0); }, {QStringLiteral("微机室")}},
    {"delete_subject", [](Document& d) { ASSERT_GE(DelGp(d, QStringLiteral("音乐")), 0); }, {QStringLiteral("音乐")}},
    // A cell picker takes 音乐 off the first class only.
    {"picker_drops_music", [](Document& d) { ASSERT_GE(DelBanKm(d, 0, QStringLiteral("音乐")), 0); }, {}},
    {"delete_computing", [](Document& d) { ASSERT_GE(DelGp(d, QStringLiteral("电脑")), 0); }, {QStringLiteral("电脑")}},
    {"delete_group", [](Document& d) { ASSERT_GE(DelGp(d, QStringLiteral("行政组")), 0); }, {QStringLiteral("行政组")}},
    {"rename_class", [](Document& d) { ASSERT_GE(RenameBan(d, 0, QStringLiteral("三班")), 0); },
     {QStringLiteral("一年级一班")}},
    {"delete_class", [](Document& d) { ASSERT_GE(DelBan(d, 0), 0); }, {QStringLiteral("一年级一班")}},
    {"rename_grade",
     [](Document& d) { ASSERT_GE(RenameLj(d, QStringLiteral("一年级"), QStringLiteral("初二级"), QString()), 0); },
     {QStringLiteral("一年级")}},
    {"delete_grade", [](Document& d) { ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0); }, {QStringLiteral("一年级")}},
    // Deleted, then made again under the same name: another record.
    {"recreate_teacher",
     [](Document& d) {
       ASSERT_GE(DelTea(d, QStringLiteral("Aldren")), 0);
       ASSERT_GE(AddTea(d, QStringLiteral("Aldren"), QString()), 0);
     },
     {}},
    {"recreate_room",
     [](Document& d) {
       ASSERT_GE(DelJs(d, QStringLiteral("微机室")), 0);
       ASSERT_GE(AddJs(d, QStringLiteral("微机室"), QString()), 0);
     },
     {}},
    {"recreate_subject",
     [](Document& d) {
       ASSERT_GE(DelGp(d, QStringLiteral("音乐")), 0);
       ASSERT_GE(AddGp(d, QStringLiteral("音乐"), QString(), 0, true), 0);
     },
     {}},
    {"recreate_class",
     [](Document& d) {
       ASSERT_GE(DelBan(d, 0), 0);
       ASSERT_GE(AddBan(d, QStringLiteral("一年级"), QStringLiteral("一班")), 0);
     },
     {}},
    {"recreate_grade",
     [](Document& d) {
       ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0);
       ASSERT_GE(AddLj(d, QStringLiteral("一年级")), 0);
     },
     {}},
    // 系统设置 shortens the cycle to one week (its question answered Yes).
    {"cut_weeks",
     [](Document& d) {
       // SetWeekNum asks a question. A temporary prompt answers it, so the case's own prompt
       // records nothing from the change.
       Prompt* asker = d.Asker;
       test::ScriptedPrompt yes;
       yes.answers = {Answer::Yes};
       d.Asker = &yes;
       SetWeekNum(d, 1);
       d.Asker = asker;
       ASSERT_EQ(d.WeekNum, 1);
     },
     {}},
    {"document_replaced",
     [](Document& d) {
       // The document is refilled in place, then TellReplaced notifies the open sheets that it is
       // a different document.
       fixtures::MakeTemplateSchool(d);
       d.KbName = QStringLiteral("新课表");
       TellReplaced(d);
     },
     {}},
};

// The template school with a scripted prompt.
struct FollowTestBase : ::testing::Test {
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
  }
  QStringList Told() const {
    QStringList t;
    for (const auto& [text, buttons] : prompt.asked) t << text;
    return t;
  }
  Document d;
  test::ScriptedPrompt prompt;
};

struct FollowTable : ::testing::TestWithParam<std::tuple<SheetCase, ChangeCase>> {};

TEST_P(FollowTable, OkAfterAChangeElsewhereStoresTheEditOrTellsAndNeverWritesAnOldName) {
  // Each run builds its own document and prompt, with Aldren in two groups.
  const auto& [sheet, change] = GetParam();
  Document d;
  MakeSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  Sheets s(d);
  sheet.open(d, s);
  change.apply(d);
  // The dump taken right after the change is the baseline. Refused, deleted and replaced cases
  // must leave it untouched.
  const QStringList afterChange = test::Dump(d);
  sheet.ok(s);

  // Every case, whatever its branch, must leave all references resolvable.
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
  const QString dump = test::Dump(d).join(u'\n');
  for (const QString& name : change.gone) EXPECT_FALSE(dump.contains(name)) << name.toStdString();
  QStringList told;
  for (const auto& [text, buttons] : prompt.asked) told << text;
  // The branches are checked in a fixed order: replacement first, then refusals, then deletion of
  // the sheet's own record, and otherwise a silent save. For example, delete_subject refuses
  // class_sheet_adding_a_subject but deletes the record behind subject_sheet.
  if (change.name == "document_replaced") {
    EXPECT_EQ(test::Dump(d), afterChange);  // nothing of the old document written
    EXPECT_EQ(told, QStringList());
  } else if (const auto r = std::find_if(sheet.refusedBy.begin(), sheet.refusedBy.end(),
                                         [&](const auto& c) { return c.first == change.name; });
             r != sheet.refusedBy.end()) {
    EXPECT_EQ(told, QStringList{r->second});
    EXPECT_EQ(test::Dump(d), afterChange);
    EXPECT_TRUE(sheet.stayedOpen(s));
  } else if (std::find(sheet.deletedBy.begin(), sheet.deletedBy.end(), change.name) != sheet.deletedBy.end()) {
    EXPECT_EQ(test::Dump(d), afterChange);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith(kNotSaved)) << told[0].toStdString();
    // The message must begin with the deleted record's name, not be the bare tail.
    EXPECT_NE(told[0], kNotSaved) << "the record deleted is named";
  } else {
    EXPECT_EQ(told, QStringList());
    EXPECT_TRUE(sheet.saved(d, s));
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, FollowTable, ::testing::Combine(::testing::ValuesIn(kSheets), ::testing::ValuesIn(kChanges)),
                         [](const ::testing::TestParamInfo<std::tuple<SheetCase, ChangeCase>>& i) {
                           // Test names join the two case names, for example
                           // class_sheet_delete_class.
                           return std::get<0>(i.param).name + "_" + std::get<1>(i.param).name;
                         });

// --- the class's subjects changed elsewhere (the cell pickers, a subject
// deleted) while the class sheet is open ---

struct ClassSubjectCase {
  std::string name;
  std::function<void(Document&, BanSheet&)> edit;  // the user's edit on the open sheet
  std::function<void(Document&)> elsewhere;
  // refused is the subject that 确定 names. It is empty when 确定 saves.
  QString refused;  // the subject 确定 then names; "" when it saves
  // Class 0 and the sheet's rows after a save.
  std::function<bool(const Document&, const BanSheet&)> saved = nullptr;
};

// Returns the subject's index within class 0, or a negative value if the class lacks it.
int SubjectIn(const Document& d, const char* km) { return FindBanKm(d, 0, QString::fromUtf8(km)); }
bool RowIn(const BanSheet& s, const char* km) {
  return std::any_of(s.Rows.begin(), s.Rows.end(), [&](const BanSheetRow& r) { return r.Name == QString::fromUtf8(km); });
}
void EditRow(Document& d, BanSheet& s, const char* km) {
  // The row index is taken to be the subject's index in class 0, so this relies on the sheet's
  // rows following the class's order as loaded.
  BanSheetRow& r = s.Rows[static_cast<size_t>(SubjectIn(d, km))];
  r.Tea = QStringLiteral("Besko");
  r.Counts[0] = QStringLiteral("3");
}
// Copies 音乐's set string, swaps in 书法 and Besko as fields 2 and 3, and stores it for class 0 with
// −1 as the entry index.
void PickerAddsCalligraphy(Document& d) {
  AddGp(d, QStringLiteral("书法"), QString(), 0, true);
  QStringList f = KmsetToStr(d, 0, SubjectIn(d, "音乐")).split(u',');
  f[2] = QStringLiteral("书法");
  f[3] = QStringLiteral("Besko");
  ASSERT_GE(StrtoKmset(d, 0, -1, f.join(u',')), 0);
}

// A subject the user left as loaded may vanish quietly when deleted elsewhere. One the user edited
// is refused by name.
const ClassSubjectCase kClassSubjects[] = {
    {"picker_deletes_a_subject_shown_as_loaded", [](Document&, BanSheet& s) { s.Text2 = QStringLiteral("甲"); },
     [](Document& d) { ASSERT_GE(DelBanKm(d, 0, QStringLiteral("音乐")), 0); }, QString(),
     [](const Document& d, const BanSheet& s) {
       return SubjectIn(d, "音乐") < 0 && !RowIn(s, "音乐") && d.Ban[0].ShortName == QStringLiteral("甲");
     }},
    {"picker_deletes_a_subject_the_user_edited", [](Document& d, BanSheet& s) { EditRow(d, s, "音乐"); },
     [](Document& d) { ASSERT_GE(DelBanKm(d, 0, QStringLiteral("音乐")), 0); }, QStringLiteral("音乐")},
    {"picker_adds_a_subject", [](Document& d, BanSheet& s) { EditRow(d, s, "语文"); }, PickerAddsCalligraphy,
     QString(),
     [](const Document& d, const BanSheet& s) {
       const int e = SubjectIn(d, "书法"), y = SubjectIn(d, "语文");
       return e >= 0 && d.Ban[0].Kms[e].Tea == QStringLiteral("Besko") && RowIn(s, "书法") &&
              d.Ban[0].Kms[y].Tea == QStringLiteral("Besko") && d.Ban[0].Kms[y].XZ[0].Ks == 3;
     }},
    {"picker_adds_a_subject_while_the_user_removes_one",
     [](Document& d, BanSheet& s) {
       s.Selected = SubjectIn(d, "语文");
       s.Command4_Click();
     },
     PickerAddsCalligraphy, QString(),
     [](const Document& d, const BanSheet& s) {
       return SubjectIn(d, "书法") >= 0 && SubjectIn(d, "语文") < 0 && RowIn(s, "书法") && !RowIn(s, "语文");
     }},
    {"subject_deleted_after_the_user_edited_it", [](Document& d, BanSheet& s) { EditRow(d, s, "音乐"); },
     [](Document& d) { ASSERT_GE(DelGp(d, QStringLiteral("音乐")), 0); }, QStringLiteral("音乐")},
};

struct ClassSubjectTable : FollowTestBase, ::testing::WithParamInterface<ClassSubjectCase> {};

TEST_P(ClassSubjectTable, OkDeletesOnlyWhatTheUserTookOffAndAddsOnlyWhatTheUserAdded) {
  const ClassSubjectCase& c = GetParam();
  BanSheet s(d);
  s.ban = 0;
  s.Open();
  c.edit(d, s);
  c.elsewhere(d);
  const QStringList afterChange = test::Dump(d);
  s.Command1_Click();
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
  if (!c.refused.isEmpty()) {
    EXPECT_EQ(Told(), QStringList{c.refused + kChooseAgain});
    EXPECT_FALSE(s.Closed);
    EXPECT_EQ(test::Dump(d), afterChange);
    // Taken off the sheet, the row no longer stops the save.
    s.Selected = static_cast<int>(std::find_if(s.Rows.begin(), s.Rows.end(),
                                               [&](const BanSheetRow& r) { return r.Name == c.refused; }) -
                                  s.Rows.begin());
    ASSERT_LT(s.Selected, static_cast<int>(s.Rows.size()));
    s.Command4_Click();
    s.Command1_Click();
    EXPECT_TRUE(s.Closed);
    // Once the row is removed from the sheet, the save closes it, and the refused subject stays
    // absent from the class.
    EXPECT_LT(FindBanKm(d, 0, c.refused), 0);
  } else {
    EXPECT_EQ(Told(), QStringList());
    EXPECT_TRUE(s.Closed);
    EXPECT_TRUE(c.saved(d, s));
  }
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
}

INSTANTIATE_TEST_SUITE_P(ClassSheet, ClassSubjectTable, ::testing::ValuesIn(kClassSubjects), test::CaseName());

// --- commands other than 确定 on a sheet whose own record was deleted elsewhere ---

struct LostCommandCase {
  std::string name;
  std::function<void(Document&, Sheets&)> open;  // loads and types a pending edit
  std::function<void(Document&)> remove;          // deletes the sheet's own record elsewhere
  std::function<void(Sheets&)> command;
  QString record;
  // The sheet shows the record now at its index.
  std::function<bool(const Document&, Sheets&)> after;
};

void OpenAldren(Document& d, Sheets& s) {
  s.tea.tea = FindTea(d, QStringLiteral("Aldren"));
  s.tea.Open();
  s.tea.Text4 = QStringLiteral("zzq");
  // AskText would rename the teacher to Zed, and EditKmset hands back its set unchanged. Row 0 is
  // selected for the row-edit command.
  s.tea.AskText = [](const QString&, const QString&) { return QStringLiteral("Zed"); };
  s.tea.EditKmset = [](const QString& set) { return set; };
  s.tea.Selected = 0;
}
void DeleteAldren(Document& d) { ASSERT_GE(DelTea(d, QStringLiteral("Aldren")), 0); }
bool TeacherShown(const Document& d, Sheets& s) {
  // Zed was never created, the sheet names a teacher who still exists, and the typed zzq is gone.
  return FindTea(d, QStringLiteral("Zed")) < 0 && FindTea(d, s.tea.Name()) >= 0 &&
         s.tea.Text4 != QStringLiteral("zzq");
}
void OpenMusicGroup(Document& d, Sheets& s) {
  s.group.gp = FindGp(d, QStringLiteral("音乐"));
  s.group.ShowGp();
  s.group.Text4 = QStringLiteral("yy2");
}
void DeleteMusic(Document& d) { ASSERT_GE(DelGp(d, QStringLiteral("音乐")), 0); }
bool GroupShown(const Document& d, Sheets& s) {
  const int g = FindGp(d, s.group.Name());
  // The sheet must show a subject group at the old index, without the typed yy2.
  return g >= 0 && d.Gp[g].IsKm && d.Gp[g].PY != QStringLiteral("yy2");
}

const LostCommandCase kLostCommands[] = {
    {"teacher_sheet_delete", OpenAldren, DeleteAldren, [](Sheets& s) { s.tea.Command5_Click(); },
     QStringLiteral("Aldren"), TeacherShown},
    {"teacher_sheet_rename", OpenAldren, DeleteAldren, [](Sheets& s) { s.tea.Command6_Click(); },
     QStringLiteral("Aldren"), TeacherShown},
    {"teacher_sheet_assignments", OpenAldren, DeleteAldren, [](Sheets& s) { s.tea.Command1_Click(); },
     QStringLiteral("Aldren"), TeacherShown},
    {"teacher_sheet_row_edit", OpenAldren, DeleteAldren, [](Sheets& s) { s.tea.Menu_R_Edit_Click(); },
     QStringLiteral("Aldren"), TeacherShown},
    {"teacher_sheet_next", OpenAldren, DeleteAldren, [](Sheets& s) { s.tea.Command8_Click(); },
     QStringLiteral("Aldren"), TeacherShown},
    {"merged_lesson_editor_delete",
     [](Document&, Sheets& s) {
       s.hb.PickSubject = [] { return QStringLiteral("音乐"); };
       s.hb.Command13_Click();
       s.hb.List1 = {QStringLiteral("Aldren")};
       s.hb.List2[0].Ticked = true;
       ASSERT_TRUE(s.hb.SaveHb());
       // The second merged lesson gives the index a record to show once the first one's subject is
       // deleted.
       s.hb.Command13_Click();  // a second merged lesson, after it
       s.hb.CurHb = 0;
       s.hb.ShowHb();
       s.hb.Week = 1;
     },
     DeleteMusic, [](Sheets& s) { s.hb.Command14_Click(); }, QStringLiteral("音乐"),
     [](const Document&, Sheets& s) { return s.hb.Week != 1; }},
    {"subject_sheet_delete", OpenMusicGroup, DeleteMusic, [](Sheets& s) { s.group.Command5_Click(); },
     QStringLiteral("音乐"), GroupShown},
    {"subject_sheet_kind", OpenMusicGroup, DeleteMusic, [](Sheets& s) { s.group.Option1_Click(false); },
     QStringLiteral("音乐"), GroupShown},
};

struct LostCommandTable : FollowTestBase, ::testing::WithParamInterface<LostCommandCase> {};

TEST_P(LostCommandTable, TellsTheEditsWereNotSavedOnceAndShowsTheRecordNowAtTheIndex) {
  const LostCommandCase& c = GetParam();
  Sheets s(d);
  c.open(d, s);
  c.remove(d);
  // Counts of four tables are compared before and after the command, so the command does nothing
  // beyond telling.
  const auto sizes = [this] { return std::vector<size_t>{d.Tea.size(), d.Gp.size(), d.Hb.size(), d.Ban.size()}; };
  const std::vector<size_t> before = sizes();
  c.command(s);
  EXPECT_EQ(Told(), QStringList{c.record + kNotSaved});
  EXPECT_EQ(sizes(), before) << "nothing else goes with the command";
  EXPECT_TRUE(c.after(d, s));
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Sheets, LostCommandTable, ::testing::ValuesIn(kLostCommands), test::CaseName());

// --- the faults as a school meets them ---

struct FollowTest : FollowTestBase {};

TEST_F(FollowTest, AClassSheetKeepsEditsOfCellsItDidNotTouchFromElsewhere) {
  BanSheet s(d);
  s.ban = 0;
  s.Open();
  // Elsewhere: 语文 of this class goes to Besko, and its count changes.
  ChangeBanKmTea(d, 0, QStringLiteral("Aldren"), QStringLiteral("语文"), QStringLiteral("Besko"));
  // This count is written straight into the model, standing in for a change made elsewhere.
  d.Ban[0].Kms[0].XZ[0].Ks = 4;
  s.Rows[1].Counts[0] = QStringLiteral("7");  // the user's own edit, on 数学
  s.Command1_Click();
  // The sheet writes only what the user changed: 语文 keeps the teacher and count set elsewhere, and
  // 数学 gets the user's 7.
  EXPECT_EQ(d.Ban[0].Kms[0].Tea, QStringLiteral("Besko"));
  EXPECT_EQ(d.Ban[0].Kms[0].XZ[0].Ks, 4);
  EXPECT_EQ(d.Ban[0].Kms[1].XZ[0].Ks, 7);
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
}

TEST_F(FollowTest, AnEditNamingATeacherDeletedMeanwhileIsRefusedAndTheSheetStays) {
  BanSheet s(d);
  s.ban = 0;
  s.Open();
  s.Rows[0].Tea = QStringLiteral("Dumira");  // chosen by the user
  DelTea(d, QStringLiteral("Dumira"));
  const QStringList before = test::Dump(d);
  s.Command1_Click();
  EXPECT_FALSE(s.Closed);
  EXPECT_EQ(Told(), QStringList{QStringLiteral("Dumira已被删除，请重新选择后再保存。")});
  // The refusal leaves the document exactly as it was after the deletion.
  EXPECT_EQ(test::Dump(d), before);
  // Chosen again, it saves.
  s.Rows[0].Tea = QStringLiteral("Besko");
  s.Command1_Click();
  EXPECT_TRUE(s.Closed);
  EXPECT_EQ(d.Ban[0].Kms[0].Tea, QStringLiteral("Besko"));
}

TEST_F(FollowTest, ATeacherSheetLeavesMutualLinksMadeElsewhereAndRefusesAGroupDeletedMeanwhile) {
  AddGp(d, QStringLiteral("行政组"), QString(), 0, false);
  TeaSheet s(d);
  s.tea = FindTea(d, QStringLiteral("Aldren"));
  s.Open();
  // Elsewhere: Besko may not teach at the same time as Aldren (a mutual link).
  const QString besko = d.Tea[FindTea(d, QStringLiteral("Besko"))].TsStr;
  TeaSheet other(d);
  other.tea = FindTea(d, QStringLiteral("Besko"));
  other.Open();
  QStringList cells(d.DayKs * 7);
  cells[8] = QStringLiteral("Aldren");
  other.Text3 = cells.join(u'|');
  // Saving Besko's sheet writes the link into both teachers' exclusion strings.
  ASSERT_TRUE(other.SaveTea());
  const QString linked = d.Tea[FindTea(d, QStringLiteral("Aldren"))].TsStr;
  ASSERT_NE(linked, QString());
  ASSERT_NE(d.Tea[FindTea(d, QStringLiteral("Besko"))].TsStr, besko);
  // The user picks the group, which is deleted before 确定.
  s.Text2 = QStringLiteral("行政组");
  DelGp(d, QStringLiteral("行政组"));
  // SaveTea refuses, because the typed group no longer exists.
  EXPECT_FALSE(s.SaveTea());
  EXPECT_TRUE(s.Refused);
  EXPECT_EQ(Told(), QStringList{QStringLiteral("行政组已被删除，请重新选择后再保存。")});
  s.Text2.clear();
  s.Text4 = QStringLiteral("ad");
  EXPECT_TRUE(s.SaveTea());
  // Aldren's sheet was loaded before the link, yet saving it does not overwrite the exclusion
  // string written from Besko's side.
  EXPECT_EQ(d.Tea[FindTea(d, QStringLiteral("Aldren"))].TsStr, linked);  // the link stands on both sides
  EXPECT_EQ(d.Tea[FindTea(d, QStringLiteral("Aldren"))].PY, QStringLiteral("ad"));
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
}

TEST_F(FollowTest, TheMergedLessonFollowsTeacherAndClassRenames) {
  HbSheet s(d);
  s.PickSubject = [] { return QStringLiteral("音乐"); };
  s.Command13_Click();
  s.List1 = {QStringLiteral("Corvel")};
  s.List2[1].Ticked = true;
  ASSERT_TRUE(s.SaveHb());
  RenameTea(d, QStringLiteral("Corvel"), QStringLiteral("Corwin"));
  RenameBan(d, 1, QStringLiteral("三班"));
  s.Week = 1;
  // The resave writes the current names of the lesson's teacher and class, not the names it was
  // loaded with.
  ASSERT_TRUE(s.SaveHb());
  EXPECT_EQ(d.Hb[0].Teas, QStringList{QStringLiteral("Corwin")});
  EXPECT_EQ(d.Hb[0].Bans, QStringList{QStringLiteral("一年级三班")});
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
}

// Sheet edits mixed with renames, deletes, runs, undo and redo elsewhere; the
// references hold after every step.
TEST_F(FollowTest, RandomEditsAndChangesElsewhereKeepEveryReference) {
  // A fixed seed makes the 120 steps repeat exactly, and the document draws from the same source.
  SeededRandom rnd(28);
  d.Random = &rnd;
  Sheets s(d);
  // Returns an index below n, and 0 when n is at most 1.
  const auto pick = [&](int n) { return n <= 1 ? 0 : rnd.Range(0, n - 1); };
  const auto teacherName = [&]() {
    std::vector<QString> names;
    for (const TeaRec& t : d.Tea)
      if (!t.Name.isEmpty()) names.push_back(t.Name);
    return names.empty() ? QString() : names[static_cast<size_t>(pick(static_cast<int>(names.size())))];
  };
  // Every question the steps may raise is answered Yes. The pool is far larger than 120 steps
  // should need.
  prompt.answers.assign(2000, Answer::Yes);
  SilentRunSink sink;
  int fresh = 0;
  for (int step = 0; step < 120; ++step) {
    // Range(0, 11) picks among the twelve cases 0 to 11 handled by the switch.
    const int kind = rnd.Range(0, 11);
    SCOPED_TRACE(step);
    switch (kind) {
      case 0:  // the class sheet opens on a class with an edit
        s.ban.ban = pick(static_cast<int>(d.Ban.size()));
        s.ban.Open();
        if (!s.ban.Rows.empty()) {
          s.ban.Rows[0].Tea = teacherName();
          s.ban.Rows[0].Counts[0] = QString::number(rnd.Range(0, 6));
        }
        break;
      case 1:
        s.ban.Command1_Click();
        break;
      case 2:  // the teacher sheet opens with an edit
        s.tea.tea = pick(static_cast<int>(d.Tea.size()));
        s.tea.Open();
        s.tea.Text4 = QStringLiteral("py%1").arg(step);
        break;
      case 3:
        s.tea.SaveTea();
        break;
      case 4: {
        const QString t = teacherName();
        if (!t.isEmpty()) RenameTea(d, t, QStringLiteral("T%1").arg(++fresh));
        break;
      }
      case 5: {
        const QString t = teacherName();
        // Teachers are deleted only while more than two remain.
        if (!t.isEmpty() && d.Tea.size() > 2) DelTea(d, t);
        break;
      }
      case 6:
        if (!d.Ban[0].Name.isEmpty()) RenameBan(d, pick(static_cast<int>(d.Ban.size())), QStringLiteral("%1班").arg(++fresh));
        break;
      case 7:
        // Classes are deleted only while more than two remain. Otherwise one is added under the
        // first grade.
        if (d.Ban.size() > 2) DelBan(d, pick(static_cast<int>(d.Ban.size())));
        else AddBan(d, d.Lj[0].Name, QStringLiteral("%1班").arg(++fresh));
        break;
      case 8:
        // A whole-school run whose progress goes to a sink that shows nothing.
        doTarvo(d, sink);
        break;
      case 9:
        d.history().MovePre(0);
        break;
      case 10:
        d.history().MoveNext(0);
        break;
      case 11:  // the merged-lesson editor and the classroom sheet store what they show
        s.hb.ShowHb();
        s.hb.Week = rnd.Range(-1, 1);
        s.hb.SaveHb();
        s.room.ShowJs();
        s.room.Command1_Click();
        break;
    }
    // ASSERT ends the test at the first step that leaves an unresolved reference, and SCOPED_TRACE
    // reports which step it was.
    ASSERT_EQ(fixtures::AuditReferences(d), QStringList());
  }
}

}  // namespace
}  // namespace kb
