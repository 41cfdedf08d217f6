/*
 * Checks the document that the sample template builds. It covers the shape of the cycle, the
 * period table, the per-slot presets and kinds, the sample teachers, groups and classes, and the
 * order of node events that NewDemoKb sends to the tree observer. Most tests build the document
 * with fixtures::MakeTemplateSchool. The tree test instead attaches a fakes::TreeLog before
 * InitData and clears its log before calling NewDemoKb. A last test checks that ReSetTeaGp empties
 * every group list.
 */
#include <gtest/gtest.h>

#include "fixtures/template_school.h"
#include "model/init_data.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "model/subject_group_ops.h"
#include "model/template.h"
#include "model_fakes.h"

using namespace kb;

namespace {

TEST(Template, ShapeAndSlotKinds) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  EXPECT_EQ(d.DayKs, 7);
  EXPECT_EQ(d.WeekNum, 2);
  // MaxNjs is the last slot index: 7 periods × 7 days × 2 weeks = 98 slots, numbered 0 to 97.
  EXPECT_EQ(MaxNjs(d), 97);
  EXPECT_EQ(d.WeekDays, 5);
  EXPECT_EQ(d.StartWeekDay, 1);
  EXPECT_FALSE(d.ShortBanName);
  EXPECT_EQ(d.KeXZ, (QStringList{QStringLiteral("正课"), QStringLiteral("早自习"), QStringLiteral("晚自习")}));

  ASSERT_EQ(d.Ks.size(), 7u);
  // Index p of these four arrays describes period p. An XZ value indexes KeXZ, so periods 0 and 6
  // are the 早自习 and 晚自习 kinds.
  const char16_t* names[] = {u"早自习", u"第一节", u"第二节", u"第三节", u"第一节", u"第二节", u"晚自习"};
  const bool lt[] = {false, true, true, true, false, false, true};
  const int xz[] = {1, 0, 0, 0, 0, 0, 2};
  const int type[] = {0, 0, 0, 0, 1, 1, 1};
  for (size_t p = 0; p < 7; ++p) {
    EXPECT_EQ(d.Ks[p].Name, QString::fromUtf16(names[p])) << p;
    EXPECT_EQ(d.Ks[p].Lt, lt[p]) << p;
    EXPECT_EQ(d.Ks[p].XZ, xz[p]) << p;
    EXPECT_EQ(d.Ks[p].Type, type[p]) << p;
  }

  ASSERT_EQ(d.YsKb.size(), 98u);
  ASSERT_EQ(d.KbXZ.size(), 98u);
  // Each period takes 14 consecutive slots (7 days × 2 weeks), so slots 0–13 are period 0 (kind
  // 1), 84–97 are period 6 (kind 2) and all others are kind 0. Only days 1 to 5 get the auto
  // preset.
  for (int njs = 0; njs <= 97; ++njs) {
    const int day = GetNjsDay(d, njs);
    EXPECT_EQ(d.YsKb[njs], day >= 1 && day <= 5 ? AutoYs() : QString()) << njs;
    EXPECT_EQ(d.KbXZ[njs], njs <= 13 ? 1 : njs <= 83 ? 0 : 2) << njs;
  }
  EXPECT_EQ(d.YsKb[2], AutoYs());  // period 0, Monday, week 0
  EXPECT_TRUE(d.YsKb[0].isEmpty());
  EXPECT_EQ(d.MaxDay[40], 8);  // start-up computed the limits
}

TEST(Template, SampleSchool) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  ASSERT_EQ(d.Js.size(), 1u);
  EXPECT_EQ(d.Js[0].Name, QStringLiteral("微机室"));
  EXPECT_EQ(d.Js[0].PY, QStringLiteral("wjs"));
  // Every teacher starts with Kb at -1 and Dk at 0 in all 98 slots.
  ASSERT_EQ(d.Tea.size(), 4u);
  const char* teachers[] = {"Aldren", "Besko", "Corvel", "Dumira"};
  const char* py[] = {"ald", "bsk", "crv", "dmr"};
  for (size_t t = 0; t < 4; ++t) {
    EXPECT_EQ(d.Tea[t].Name, QLatin1String(teachers[t]));
    EXPECT_EQ(d.Tea[t].PY, QLatin1String(py[t]));
    EXPECT_EQ(d.Tea[t].Kb, std::vector<int>(98, -1));
    EXPECT_EQ(d.Tea[t].Dk, std::vector<int>(98, 0));
  }
  ASSERT_EQ(d.Lj.size(), 1u);
  EXPECT_EQ(d.Lj[0].Name, QStringLiteral("一年级"));
  EXPECT_EQ(d.Lj[0].Short, QStringLiteral("一."));
  ASSERT_EQ(d.Gp.size(), 4u);
  for (const GpRec& g : d.Gp) {
    EXPECT_TRUE(g.IsKm);
    EXPECT_EQ(g.Main, 0);
  }
  EXPECT_EQ(d.Gp[1].PY, QStringLiteral("xx"));

  ASSERT_EQ(d.Ban.size(), 2u);
  // Both classes take the same four subjects. Subject k is taught by teacher k, and only 电脑 names
  // the room. Each subject has one XZ entry per KeXZ kind, with lessons only in kind 0: 6, 6, 5
  // and 4.
  const char16_t* subjects[] = {u"语文", u"数学", u"音乐", u"电脑"};
  const int lessons[] = {6, 6, 5, 4};
  for (int b = 0; b < 2; ++b) {
    const BanRec& ban = d.Ban[b];
    EXPECT_EQ(BanKey(ban), b == 0 ? QStringLiteral("一年级一班") : QStringLiteral("一年级二班"));
    EXPECT_EQ(ban.LjShort, QStringLiteral("一."));
    EXPECT_EQ(ban.ShortName, b == 0 ? QStringLiteral("一") : QStringLiteral("二"));
    ASSERT_EQ(ban.Kms.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(ban.Kms[k].Name, QString::fromUtf16(subjects[k]));
      EXPECT_EQ(ban.Kms[k].Tea, QLatin1String(teachers[k]));
      EXPECT_EQ(ban.Kms[k].Js, k == 3 ? QStringLiteral("微机室") : QString());
      ASSERT_EQ(ban.Kms[k].XZ.size(), 3u);
      EXPECT_EQ(ban.Kms[k].XZ[0].Ks, lessons[k]);
      EXPECT_EQ(ban.Kms[k].XZ[1].Ks, 0);
      EXPECT_EQ(ban.Kms[k].XZ[2].Ks, 0);
    }
    ASSERT_EQ(ban.Kb.size(), 98u);
    // Each cell starts empty, records its own class index in Ban, and copies the school preset of
    // its slot.
    for (size_t s = 0; s < ban.Kb.size(); ++s) {
      EXPECT_TRUE(ban.Kb[s].Km.isEmpty());
      EXPECT_EQ(ban.Kb[s].Ban, b);
      EXPECT_EQ(ban.Kb[s].Ys, d.YsKb[s]);
    }
  }
}

TEST(Template, TreeLearnsEveryNodeWithoutRebuild) {
  Document d;
  fakes::TreeLog tree;
  d.Observer = &tree;
  InitData(d);
  // Events from InitData are dropped, so only NewDemoKb's nodes are compared: room, teachers,
  // grade, classes under it, then groups, with no "rebuild" entry.
  tree.events.clear();
  NewDemoKb(d);
  EXPECT_EQ(tree.events, (QStringList{
                            QStringLiteral("add Sjs微机室 under Mjs"),
                            QStringLiteral("add SteAldren under Mte"),
                            QStringLiteral("add SteBesko under Mte"),
                            QStringLiteral("add SteCorvel under Mte"),
                            QStringLiteral("add SteDumira under Mte"),
                            QStringLiteral("grade Mlj一年级"),
                            QStringLiteral("class Sba一年级一班 under Mlj一年级"),
                            QStringLiteral("class Sba一年级二班 under Mlj一年级"),
                            QStringLiteral("add Sgp语文 under Mgp"),
                            QStringLiteral("add Sgp数学 under Mgp"),
                            QStringLiteral("add Sgp音乐 under Mgp"),
                            QStringLiteral("add Sgp电脑 under Mgp"),
                        }));
}

// Group lists are filled on one teacher and one class subject first, so the test shows that
// ReSetTeaGp empties them and does not merely leave them empty.
TEST(Template, ResetTeacherGroupsClearsEveryGroupList) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  d.Tea[1].Gp = QStringLiteral("理科组|数学组");
  d.Ban[1].Kms[2].Gp = QStringLiteral("艺术组");
  ReSetTeaGp(d);
  for (const TeaRec& t : d.Tea) EXPECT_TRUE(t.Gp.isEmpty());
  for (const BanRec& b : d.Ban)
    for (const BanKm& k : b.Kms) EXPECT_TRUE(k.Gp.isEmpty());
}

}  // namespace
