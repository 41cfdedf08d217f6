// The subject and group sheet's load, save and commands without its window.
#include <gtest/gtest.h>

#include "editors/group_sheet.h"
#include "editors_support.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/reference_audit.h"
#include "fixtures/small_school.h"
#include "model/lookups.h"
#include "model/subject_group_ops.h"

namespace kb {
namespace {

// Each test gets a fresh template school, with the scripted prompt as the document's asker, so
// that the sheet's questions are recorded in prompt.asked and answered in turn from
// prompt.answers.
struct GroupSheetTest : ::testing::Test {
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
  }
  // The sheet shows entry `name`. (A sheet follows the document from where it
  // was made, so it is never copied.)
  void Open(GroupSheet& s, const QString& name) {
    // FindGp gives -1 for a name that is absent, as the tests below rely on; ShowGp then fills the
    // sheet's fields from entry gp.
    s.gp = FindGp(d, name);
    s.ShowGp();
  }
  Document d;
  test::ScriptedPrompt prompt;
};

TEST_F(GroupSheetTest, SubjectMembersAreItsClassesAndTeachersOnce) {
  GroupSheet s(d);
  Open(s, QStringLiteral("语文"));
  EXPECT_EQ(s.List1, (QStringList{QStringLiteral("一年级一班 语文"), QStringLiteral("一年级二班 语文")}));
  EXPECT_EQ(s.List2, QStringList{QStringLiteral("Aldren")});
  EXPECT_TRUE(s.IsKm);
}

// Teacher 1 and class 1's third subject are pointed at 语文 here, so once it becomes a group they
// are the members the sheet is expected to list.
TEST_F(GroupSheetTest, SubjectToGroupIsWrittenAtOnceAndTheMembersFollow) {
  d.Tea[1].Gp = QStringLiteral("x|语文");
  d.Ban[1].Kms[2].Gp = QStringLiteral("语文");
  GroupSheet s(d);
  Open(s, QStringLiteral("语文"));
  s.Text4 = QStringLiteral("yw");
  // Switching to a group is written into the document straight away, with no 确定, and both member
  // lists are rebuilt.
  s.Option1_Click(false);
  const GpRec& g = d.Gp[FindGp(d, QStringLiteral("语文"))];
  EXPECT_FALSE(g.IsKm);
  EXPECT_EQ(g.PY, QStringLiteral("yw"));
  EXPECT_EQ(s.List2, QStringList{QStringLiteral("Besko")});
  EXPECT_EQ(s.List1, QStringList{QStringLiteral("一年级二班 音乐")});
}

// Only the counts are saved from the sheet: the edited Text1 is dropped, and no reference to 数学 is
// left dangling.
TEST_F(GroupSheetTest, TheNameIsNeverWritten) {
  GroupSheet s(d);
  Open(s, QStringLiteral("数学"));
  s.Text1 = QStringLiteral("算术");
  s.Text3 = QStringLiteral("1");
  s.Command1_Click();
  const int g = FindGp(d, QStringLiteral("数学"));
  ASSERT_GE(g, 0);
  EXPECT_EQ(d.Gp[g].TsStr, QStringLiteral("1"));
  EXPECT_EQ(FindGp(d, QStringLiteral("算术")), -1);
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
}

TEST_F(GroupSheetTest, NewAddsEveryNameAsASubjectAndShowsTheLast) {
  GroupSheet s(d);
  Open(s, QStringLiteral("语文"));
  // The answer has spaces around its names and repeats 语文, which already exists; the new entry 物理
  // is still expected as a subject with Main 0.
  s.AskText = [](const QString& prompt, const QString&) {
    EXPECT_EQ(prompt, QStringLiteral("请输入新科目或者组的名字（多个名字间用\"|\"分开）："));
    return QStringLiteral(" 物理 | 语文 |化学");
  };
  s.Command4_Click();
  EXPECT_EQ(s.Text1, QStringLiteral("化学"));
  const GpRec& g = d.Gp[FindGp(d, QStringLiteral("物理"))];
  EXPECT_TRUE(g.IsKm);
  EXPECT_EQ(g.Main, 0);
}

// Answering No moves the sheet back one entry and drops the pending TsStr edit.
TEST_F(GroupSheetTest, DeleteAnsweredNoStepsBackWithoutWriting) {
  GroupSheet s(d);
  Open(s, QStringLiteral("数学"));
  const int at = s.gp;
  s.Text3 = QStringLiteral("1");
  prompt.answers = {Answer::No};
  s.Command5_Click();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("所有班的这门课程都会被删除，是否继续？"));
  EXPECT_EQ(s.gp, at - 1);
  EXPECT_EQ(d.Gp[at].TsStr, QString());
  prompt.answers = {Answer::Yes};
  // The sheet moved off 数学 above, so it is opened again before the delete is confirmed.
  s.gp = FindGp(d, QStringLiteral("数学"));
  s.ShowGp();
  s.Command5_Click();
  EXPECT_EQ(FindGp(d, QStringLiteral("数学")), -1);
  EXPECT_EQ(FindBanKm(d, 0, QStringLiteral("数学")), -1);
  EXPECT_EQ(AuditConsistency(d), QStringList());
  EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
}

TEST_F(GroupSheetTest, AnEntryGoneOrOutOfRangeIsNotWritten) {
  small::MakeSmallSchool(d);
  d.Asker = &prompt;
  GroupSheet s(d);
  Open(s, QStringLiteral("理科"));
  // Deleting another entry may shift indexes, yet the save still reaches 理科.
  DelGp(d, QStringLiteral("文科"));  // elsewhere, while the sheet is open
  s.Text3 = QStringLiteral("1");
  EXPECT_TRUE(s.SaveGp());
  EXPECT_EQ(d.Gp[FindGp(d, QStringLiteral("理科"))].TsStr, QStringLiteral("1"));
  DelGp(d, QStringLiteral("理科"));
  const std::vector<GpRec> before = d.Gp;
  EXPECT_FALSE(s.SaveGp());
  // Past the end, ShowGp blanks the fields, and the delete, step and option commands change
  // nothing and ask nothing.
  s.gp = 99;
  s.ShowGp();
  EXPECT_EQ(s.Text1, QString());
  s.Command5_Click();
  s.Command8_Click();
  s.Option1_Click(true);
  // Only the save of the entry gone said so.
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("理科已被删除，修改没有保存。"));
  ASSERT_EQ(d.Gp.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(d.Gp[i].IsKm, before[i].IsKm);
}

// At the first entry Command7 saves and stays put; at the last, Command8 saves and stays put.
TEST_F(GroupSheetTest, StepsSaveAndStayAtTheEnds) {
  GroupSheet s(d);
  s.gp = 0;
  s.ShowGp();
  s.Text3 = QStringLiteral("1");
  s.Command7_Click();
  EXPECT_EQ(s.gp, 0);
  EXPECT_EQ(d.Gp[0].TsStr, QStringLiteral("1"));
  s.gp = static_cast<int>(d.Gp.size()) - 1;
  s.ShowGp();
  s.Text2 = QStringLiteral("1");
  s.Command8_Click();
  EXPECT_EQ(d.Gp.back().TsKm, QStringLiteral("1"));
}

}  // namespace
}  // namespace kb
