/*
 * Checks the add operations for rooms, teachers, subjects and groups, grades and classes, both on
 * the template school and after an InitData reset. Each add trims and normalises the name. If the
 * name already exists, it returns that entry's index without changing anything or sending a tree
 * event. Otherwise it fills a free blank entry or appends a new one and reports it to the
 * document's observer. Names it refuses give -1 and leave every list and the tree untouched.
 */
#include <gtest/gtest.h>

#include "fixtures/template_school.h"
#include "model/grade_class_ops.h"
#include "model/init_data.h"
#include "model/lookups.h"
#include "model/room_teacher_ops.h"
#include "model/subject_group_ops.h"
#include "model_fakes.h"

using namespace kb;

namespace {

// Builds a QString from a UTF-16 literal so the Chinese names stay exact.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

class EntityAdd : public ::testing::Test {
 protected:
  Document d;
  fakes::TreeLog tree;
  // The observer is attached after the fixture is built, so tree.events holds only what each
  // test's own calls report.
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Observer = &tree;
  }
};

TEST_F(EntityAdd, ExistingNamesReturnTheirIndexUnchanged) {
  // The existing room keeps its PY; the text passed in is ignored when the name is found.
  EXPECT_EQ(AddJs(d, S(u"微机室"), S(u"x")), 0);
  EXPECT_EQ(d.Js[0].PY, S(u"wjs"));
  EXPECT_EQ(AddTea(d, S(u"Corvel"), QString()), 2);
  EXPECT_EQ(AddGp(d, S(u"数学"), QString(), 2, false), 1);
  EXPECT_TRUE(d.Gp[1].IsKm);
  EXPECT_EQ(AddLj(d, S(u" 一年级 ")), 0);
  // Grade names are trimmed first, so the padded 一年级 is found at 0.
  EXPECT_EQ(AddLj(d, S(u"一年")), 0);  // "级" appended, then found
  // Class names get 班 appended likewise, so both 二 and a padded 二班 find index 1.
  EXPECT_EQ(AddBan(d, S(u"一年级"), S(u"二")), 1);
  EXPECT_EQ(AddBan(d, S(u"一年级 "), S(u" 二班")), 1);
  EXPECT_TRUE(tree.events.isEmpty());
  EXPECT_EQ(d.Js.size(), 1u);
  EXPECT_EQ(d.Tea.size(), 4u);
  EXPECT_EQ(d.Ban.size(), 2u);
}

TEST_F(EntityAdd, NewEntriesAppendAndTellTheTree) {
  EXPECT_EQ(AddJs(d, S(u"实验室"), QString()), 1);
  EXPECT_EQ(d.Js[1].PY, S(u"sys"));
  EXPECT_EQ(AddTea(d, S(u"王老师"), QString()), 4);
  EXPECT_EQ(d.Tea[4].PY, S(u"wls"));
  // A new teacher gets one entry for each of the template's 98 slots: Kb -1 for no class and Dk 0.
  EXPECT_EQ(d.Tea[4].Kb, std::vector<int>(98, -1));
  EXPECT_EQ(d.Tea[4].Dk, std::vector<int>(98, 0));
  EXPECT_EQ(AddGp(d, S(u"理科组"), S(u"lkz"), 1, false), 4);
  EXPECT_FALSE(d.Gp[4].IsKm);
  EXPECT_EQ(d.Gp[4].Main, 1);
  EXPECT_EQ(AddLj(d, S(u"初一")), 1);
  EXPECT_EQ(d.Lj[1].Name, S(u"初一级"));
  // The grade's short name drops 级 and ends with a dot.
  EXPECT_EQ(d.Lj[1].Short, S(u"初一."));
  EXPECT_EQ(AddBan(d, S(u"初一级"), S(u"一班")), 2);  // a class name may repeat across grades
  EXPECT_EQ(tree.events, (QStringList{S(u"add Sjs实验室 under Mjs"), S(u"add Ste王老师 under Mte"),
                                     S(u"add Sgp理科组 under Mgp"), S(u"grade Mlj初一级"),
                                     S(u"class Sba初一级一班 under Mlj初一级")}));
}

TEST_F(EntityAdd, NewClassTakesPresetsOfTheMomentAndItsIndex) {
  // The preset is copied when the class is created, so slot 30's 数学 must be set before AddBan.
  d.YsKb[30] = S(u"数学");
  AddLj(d, S(u"二年级"));
  const int b = AddBan(d, S(u"二年级"), S(u"三班"));
  ASSERT_EQ(b, 2);
  const BanRec& c = d.Ban[2];
  EXPECT_EQ(c.LjName, S(u"二年级"));
  EXPECT_EQ(c.LjShort, S(u"二."));
  // The class's short name is its name without 班.
  EXPECT_EQ(c.ShortName, S(u"三"));
  ASSERT_EQ(c.Kb.size(), 98u);
  for (size_t s = 0; s < c.Kb.size(); ++s) {
    EXPECT_EQ(c.Kb[s].Ban, 2);
    EXPECT_EQ(c.Kb[s].Ys, d.YsKb[s]);
    EXPECT_TRUE(c.Kb[s].Km.isEmpty());
  }
  ASSERT_EQ(c.Kms.size(), 1u);
  EXPECT_TRUE(c.Kms[0].Name.isEmpty());
  EXPECT_EQ(c.Kms[0].XZ.size(), 3u);
}

TEST_F(EntityAdd, EmptySeparatorAndUnsavableNamesAreRefused) {
  // The last two could not be saved: the operations keep them out too.
  const QString bad[] = {QString(), S(u"   "), S(u"a|b"), S(u"a,b"), S(u"a\u0001b"), S(u"a") + QChar(0xD800)};
  for (const QString& n : bad) {
    // Every operation refuses the same names. The class name is tried under an existing grade, so
    // its refusal comes from the name itself.
    EXPECT_EQ(AddJs(d, n, QString()), -1);
    EXPECT_EQ(AddTea(d, n, QString()), -1);
    EXPECT_EQ(AddGp(d, n, QString(), 0, true), -1);
    EXPECT_EQ(AddLj(d, n), -1);
    EXPECT_EQ(AddBan(d, S(u"一年级"), n), -1);
  }
  EXPECT_EQ(AddBan(d, S(u""), S(u"三班")), -1);
  EXPECT_EQ(AddBan(d, S(u"五年级"), S(u"三班")), -1);  // no such grade
  EXPECT_TRUE(tree.events.isEmpty());
  EXPECT_EQ(d.Js.size(), 1u);
  EXPECT_EQ(d.Tea.size(), 4u);
  EXPECT_EQ(d.Gp.size(), 4u);
  EXPECT_EQ(d.Lj.size(), 1u);
  EXPECT_EQ(d.Ban.size(), 2u);
}

TEST(EntityAddEmpty, FirstAddsFillTheEmptyEntries) {
  Document d;
  InitData(d);
  // Set on the blank entry to show that the first add fills it in place rather than replacing it.
  d.Js[0].BanNum = 3;  // kept by a refill
  EXPECT_EQ(AddJs(d, S(u"机房"), QString()), 0);
  EXPECT_EQ(d.Js[0].BanNum, 3);
  EXPECT_EQ(AddTea(d, S(u"Aldren"), QString()), 0);
  // After InitData DayKs is 0, so MaxNjs is -1 and the new teacher gets no slots.
  EXPECT_TRUE(d.Tea[0].Kb.empty());  // no slots while the day has no periods
  EXPECT_EQ(AddGp(d, S(u"语文"), QString(), 0, true), 0);
  EXPECT_EQ(AddLj(d, S(u"一年级")), 0);
  EXPECT_EQ(AddBan(d, S(u"一年级"), S(u"一班")), 0);
  EXPECT_EQ(d.Js.size() + d.Tea.size() + d.Gp.size() + d.Lj.size() + d.Ban.size(), 5u);
}

TEST(EntityAddEmpty, GradesAndClassesTakeTheFirstFreeEntry) {
  Document d;
  InitData(d);
  // Entries 1 and 2 are blank; the first blank one is taken instead of appending.
  d.Lj = {LjRec{S(u"一年级"), S(u"一.")}, LjRec{}, LjRec{}};
  EXPECT_EQ(AddLj(d, S(u"二年级")), 1);
  d.Ban.resize(3);
  d.Ban[0].LjName = S(u"一年级");
  d.Ban[0].Name = S(u"一班");
  d.Ban[2].UseOwnYs = true;
  // Entry 1 has a name but no grade, so it is not free; the blank entry 2 is taken.
  d.Ban[1].Name = S(u"x班");
  EXPECT_EQ(AddBan(d, S(u"二年级"), S(u"一班")), 2);
  EXPECT_TRUE(d.Ban[2].UseOwnYs);  // fields an add does not write stay
  EXPECT_EQ(d.Ban[2].LjShort, S(u"二."));
}

}  // namespace
