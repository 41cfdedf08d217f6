// The wizard's finish as data: the new document built from the working state,
// put in place of the document held, and the summary of the fifth page.
#include <gtest/gtest.h>

#include "files/saved_size.h"
#include "fixtures/address_space.h"
#include "fixtures/case_names.h"
#include "fixtures/doc_dump.h"
#include "fixtures/stored_shape.h"
#include "fixtures/template_school.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "settings/wizard_assignments.h"
#include "settings/wizard_finish.h"
#include "wizard_support.h"

namespace kb {
namespace {

using test::WizardAfterPages;

// The document the finish leaves, on a template school with settings of its own.
struct Finished {
  Document d;
  explicit Finished(const WizardState& s) {
    fixtures::MakeTemplateSchool(d);
    d.KbFileName = QStringLiteral("/trdata/3/1.XML");
    ApplyNewKb(d, MakeNewKb(s));
  }
};

TEST(WizardFinish, DefaultsFieldByField) {
  const WizardState s = WizardAfterPages();
  Finished f(s);
  const Document& d = f.d;
  EXPECT_TRUE(d.KbFileName.isEmpty());
  EXPECT_EQ(d.KbName, QStringLiteral("2006-2007学年度第一学期"));
  EXPECT_TRUE(d.ShortBanName);
  EXPECT_EQ(d.DayKs, 8);
  EXPECT_EQ(d.StartWeekDay, 1);
  EXPECT_EQ(d.WeekDays, 5);
  EXPECT_EQ(d.WeekNum, 1);
  EXPECT_EQ(d.KeXZ, (QStringList{"正课", "早自习", "晚自习"}));
  ASSERT_EQ(d.Ks.size(), 8u);
  const int xz[] = {1, 0, 0, 0, 0, 0, 0, 2};
  const int type[] = {0, 0, 0, 0, 0, 1, 1, 1};
  const bool lt[] = {false, true, true, true, true, false, false, true};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(d.Ks[i].Name, QStringLiteral("第%1节").arg(i + 1));
    EXPECT_EQ(d.Ks[i].XZ, xz[i]) << i;
    EXPECT_EQ(d.Ks[i].Type, type[i]) << i;
    EXPECT_EQ(d.Ks[i].Lt, lt[i]) << i;
  }
  ASSERT_EQ(d.YsKb.size(), 56u);
  ASSERT_EQ(d.KbXZ.size(), 56u);
  for (int njs = 0; njs < 56; ++njs) {
    const int day = GetNjsDay(d, njs);
    EXPECT_EQ(d.YsKb[static_cast<size_t>(njs)], day >= 1 && day <= 5 ? QStringLiteral("自动") : QString()) << njs;
    EXPECT_EQ(d.KbXZ[static_cast<size_t>(njs)], xz[GetNjsKs(d, njs)]) << njs;
  }
  ASSERT_EQ(d.Lj.size(), 3u);
  EXPECT_EQ(d.Lj[1].Name, QStringLiteral("07级"));
  EXPECT_EQ(d.Lj[1].Short, QStringLiteral("07."));
  ASSERT_EQ(d.Ban.size(), 5u);
  const BanRec& b0 = d.Ban[0];
  EXPECT_EQ(b0.LjName, QStringLiteral("06级"));
  EXPECT_EQ(b0.Name, QStringLiteral("1班"));
  EXPECT_EQ(b0.ShortName, QStringLiteral("1"));
  EXPECT_EQ(b0.LjShort, QStringLiteral("06."));
  EXPECT_FALSE(b0.UseOwnYs);
  EXPECT_EQ(BanKey(d.Ban[4]), QStringLiteral("08级1班"));
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    const BanRec& ban = d.Ban[b];
    ASSERT_EQ(ban.Kms.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(ban.Kms[k].Name, d.Gp[k].Name);
      EXPECT_TRUE(ban.Kms[k].Tea.isEmpty());
      EXPECT_TRUE(ban.Kms[k].Js.isEmpty());
      ASSERT_EQ(ban.Kms[k].XZ.size(), 3u);
      EXPECT_EQ(ban.Kms[k].XZ[0].Ks, 1);
      EXPECT_EQ(ban.Kms[k].XZ[1].Ks + ban.Kms[k].XZ[2].Ks, 0);
    }
    ASSERT_EQ(ban.Kb.size(), 56u);
    for (size_t njs = 0; njs < 56; ++njs) {
      EXPECT_EQ(ban.Kb[njs].Ban, static_cast<int>(b));
      EXPECT_EQ(ban.Kb[njs].Ys, d.YsKb[njs]);
      EXPECT_TRUE(ban.Kb[njs].Km.isEmpty());
    }
  }
  ASSERT_EQ(d.Gp.size(), 3u);
  EXPECT_EQ(d.Gp[1].Name, QStringLiteral("数学"));
  EXPECT_EQ(d.Gp[1].PY, QStringLiteral("sx"));
  EXPECT_TRUE(d.Gp[1].IsKm);
  EXPECT_EQ(d.Gp[1].Main, 0);
  ASSERT_EQ(d.Tea.size(), 6u);
  for (const TeaRec& t : d.Tea) {
    EXPECT_EQ(t.Kb, std::vector<int>(56, -1));
    EXPECT_EQ(t.Dk, std::vector<int>(56, 0));
  }
  EXPECT_EQ(d.Tea[0].PY, QStringLiteral("lsy"));
  ASSERT_EQ(d.Js.size(), 2u);
  EXPECT_EQ(d.Js[1].Name, QStringLiteral("微机室"));
  EXPECT_EQ(d.Js[1].PY, QStringLiteral("wjs"));
  EXPECT_EQ(d.Js[1].BanNum, 0);
  ASSERT_EQ(d.Hb.size(), 1u);
  EXPECT_EQ(d.Hb[0].Teas, QStringList{QString()});
  EXPECT_EQ(d.Hb[0].Bans, QStringList{QString()});
  EXPECT_EQ(d.Hb[0].Kb, std::vector<int>(56, 0));
  EXPECT_TRUE(d.Hb[0].Km.isEmpty());
  EXPECT_EQ(f.d.history().Count(), 0);
}

TEST(WizardFinish, KeepsLimitsOptionsAndInstallation) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  d.TeaMaxKs = 6;
  d.TeaMaxXwZk = 3;
  d.TeaMinZk = 1;
  d.Options[kOptAvoidSplit] = 1;
  d.OptionStr = QStringLiteral("0|1|0|0|0|0");
  d.PrintOptStr = QStringLiteral("110100100100");
  d.MaxDay[7] = 9;
  d.MaxJg[3] = 2;
  d.AllKindsInWeek = true;
  d.SchoolID = 12;
  d.SchoolName = QStringLiteral("示例中学");
  d.BaseAddress = QStringLiteral("http://127.0.0.1:1");
  const FixedTable maxAm = d.MaxAm;
  const WizardState s = WizardAfterPages();
  const QStringList held = test::Dump(d);
  // The finish builds the new document aside, kept settings included, and
  // puts in place what ApplyNewKb leaves.
  Document applied;
  StartFrom(d, applied);
  ApplyNewKb(applied, MakeNewKb(s));
  Document fresh;
  EXPECT_EQ(MakeNewDocument(d, s, fresh), QString());
  EXPECT_EQ(test::Dump(d), held);
  PutNewDocument(d, fresh);
  EXPECT_EQ(test::Dump(d), test::Dump(applied));
  EXPECT_TRUE(d.history().REC);
  EXPECT_EQ(d.TeaMaxKs, 6);
  EXPECT_EQ(d.TeaMaxXwZk, 3);
  EXPECT_EQ(d.TeaMinZk, 1);
  EXPECT_EQ(d.Options[kOptAvoidSplit], 1);
  EXPECT_EQ(d.OptionStr, QStringLiteral("0|1|0|0|0|0"));
  EXPECT_EQ(d.PrintOptStr, QStringLiteral("110100100100"));
  EXPECT_EQ(d.MaxDay[7], 9);
  EXPECT_EQ(d.MaxJg[3], 2);
  EXPECT_EQ(d.MaxAm, maxAm);
  EXPECT_TRUE(d.AllKindsInWeek);
  EXPECT_EQ(d.SchoolID, 12);
  EXPECT_EQ(d.SchoolName, QStringLiteral("示例中学"));
  EXPECT_EQ(d.BaseAddress, QStringLiteral("http://127.0.0.1:1"));
}

struct ShapeCase {
  const char* name;
  std::function<void(FirstPageTexts&)> edit;
  std::function<void(WizardState&)> schedule;
  int weekNum, startWeekDay, weekDays;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class WizardShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WizardShape, CycleAndSchoolDays) {
  const ShapeCase& c = GetParam();
  const WizardState s = WizardAfterPages(c.edit, c.schedule);
  const NewKb n = MakeNewKb(s);
  EXPECT_EQ(n.WeekNum, c.weekNum);
  EXPECT_EQ(n.StartWeekDay, c.startWeekDay);
  EXPECT_EQ(n.WeekDays, c.weekDays);
  // Every week of the cycle has the weekly pattern of the cells.
  ASSERT_EQ(n.YsKb.size(), static_cast<size_t>(s.KsNum * 7 * n.WeekNum));
  for (size_t njs = 0; njs < n.YsKb.size(); ++njs)
    EXPECT_EQ(n.YsKb[njs] == QStringLiteral("自动"), HasLesson(s, static_cast<int>(njs) / n.WeekNum)) << njs;
  const Finished f(s);
  test::ExpectStoredShape(f.d);
  // The least size the finish refuses by never passes the real one.
  EXPECT_LE(NewKbLeastSavedBytes(s), SavedBytes(f.d));
}

std::function<void(FirstPageTexts&)> Weeks(const char* text) {
  return [text](FirstPageTexts& t) { t.Text7 = QString::fromUtf8(text); };
}

// Leaves lessons only on the given weekdays.
std::function<void(WizardState&)> Days(std::initializer_list<int> days) {
  const std::vector<int> keep(days);
  return [keep](WizardState& s) {
    for (int d = 0; d < 7; ++d) {
      const bool want = std::find(keep.begin(), keep.end(), d) != keep.end();
      if (HasLesson(s, d) != want) ToggleDay(s, d);
    }
  };
}

// 08级 takes no lesson of any subject: its class keeps only the empty entry.
void NoLessonsIn08(WizardState& s) {
  ShowGrade(s, QStringLiteral("08级"));
  for (int k = 0; k < 3; ++k) StoreCount(s, k, kKindZk, QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WizardShape,
    ::testing::Values(ShapeCase{"Defaults", {}, {}, 1, 1, 5}, ShapeCase{"TwoWeeks", Weeks("2"), {}, 2, 1, 5},
                      ShapeCase{"FourWeeks", Weeks("4"), {}, 4, 1, 5}, ShapeCase{"ZeroWeeks", Weeks("0"), {}, 1, 1, 5},
                      ShapeCase{"EmptyWeeks", Weeks(""), {}, 1, 1, 5}, ShapeCase{"FiveWeeks", Weeks("5"), {}, 1, 1, 5},
                      ShapeCase{"NineWeeks", Weeks("9"), {}, 1, 1, 5},
                      // The school days are a span, as every view reads them.
                      ShapeCase{"MondayAndWednesday", {}, Days({1, 3}), 1, 1, 3},
                      ShapeCase{"SaturdayAndSunday", {}, Days({0, 6}), 1, 0, 7},
                      ShapeCase{"SaturdayOnly", {}, Days({6}), 1, 6, 1},
                      ShapeCase{"NoLesson", {}, Days({}), 1, 6, 0},
                      ShapeCase{"GradeWithoutLessonsInTwoWeeks", Weeks("2"), NoLessonsIn08, 2, 1, 5},
                      ShapeCase{"OneCellOnThursday", {}, [](WizardState& s) {
                                  Days({})(s);
                                  ToggleCell(s, 4 + 7 * 6);
                                }, 1, 4, 1}),
    test::NameFrom<&ShapeCase::name>());

// Seven grades of `classes` classes, 30 periods a day, 15 in the morning, a
// cycle of 4 weeks.
WizardState LargeWizard(int classes) {
  return WizardAfterPages([classes](FirstPageTexts& t) {
    for (int g = 0; g < kWizardGradeRows; ++g) {
      t.Text2[static_cast<size_t>(g)] = QStringLiteral("%1级").arg(g + 1);
      t.Text3[static_cast<size_t>(g)] = QString::number(classes);
    }
    t.Text6 = QStringLiteral("30");
    t.Text8 = QStringLiteral("15");
    t.Text7 = QStringLiteral("4");
  });
}

// A timetable far past the store's cap is refused by its shape alone, with
// little memory left: building any of it would run out.
TEST(WizardFinish, AShapePastTheCapIsRefusedBeforeBuilding) {
  const WizardState s = LargeWizard(9999);
  Document d;
  fixtures::MakeTemplateSchool(d);
  const QStringList held = test::Dump(d);
  Document fresh;
  QString refusal;
  {
    test::AddressSpaceLimit tight(qint64(16) << 20);
    if (!tight.active()) GTEST_SKIP() << "already limited below that";
    refusal = MakeNewDocument(d, s, fresh);
  }
  EXPECT_TRUE(refusal.startsWith(QStringLiteral("课表太大，存储服务器不能保存。保存的课表至少有 "))) << refusal.toStdString();
  EXPECT_GT(NewKbLeastSavedBytes(s), 20 * kStoreMaxBytes);
  EXPECT_TRUE(fresh.Ban.empty());
  EXPECT_EQ(test::Dump(d), held);
}

// Memory running out while the new document is built is a refusal of its
// own, and the held document stays as it was.
TEST(WizardFinish, RunningOutOfMemoryWhileBuildingIsAFailureOfItsOwn) {
  const WizardState s = LargeWizard(60);
  ASSERT_LE(NewKbLeastSavedBytes(s), kStoreMaxBytes);
  Document d;
  fixtures::MakeTemplateSchool(d);
  const QStringList held = test::Dump(d);
  ASSERT_GT(test::AddressSpace(), 0);
  QString refusal;
  {
    Document fresh;
    test::AddressSpaceLimit tight(qint64(16) << 20);
    if (!tight.active()) GTEST_SKIP() << "already limited below that";
    refusal = MakeNewDocument(d, s, fresh);
  }
  EXPECT_EQ(refusal, MsgNoMemoryToSave());
  EXPECT_EQ(test::Dump(d), held);
}

TEST(WizardFinish, EveningStudyWithoutMorningStudy) {
  const WizardState s = WizardAfterPages({}, [](WizardState& w) {
    CycleKind(w, 0);  // 早自习 -> 晚自习
    ShowGrade(w, w.LjList[0].Name);
  });
  WizardState t = s;
  StoreCount(t, 0, kKindWzx, QStringLiteral("4"));
  const NewKb n = MakeNewKb(t);
  EXPECT_EQ(n.KeXZ, (QStringList{"正课", "晚自习"}));
  EXPECT_EQ(n.Ks[0].XZ, 1);
  EXPECT_EQ(n.Ks[7].XZ, 1);
  EXPECT_EQ(n.Ks[1].XZ, 0);
  ASSERT_EQ(n.Ban[0].Kms[0].XZ.size(), 2u);
  EXPECT_EQ(n.Ban[0].Kms[0].XZ[1].Ks, 4);
  EXPECT_EQ(n.Ban[2].Kms[0].XZ[1].Ks, 0);
}

TEST(WizardFinish, TwoPeriodsWithAMorningOfOne) {
  const NewKb n = MakeNewKb(WizardAfterPages([](FirstPageTexts& t) {
    t.Text6 = QStringLiteral("2");
    t.Text8 = QStringLiteral("1");
  }));
  ASSERT_EQ(n.Ks.size(), 2u);
  EXPECT_EQ(n.Ks[0].Name, QStringLiteral("第1节"));
  EXPECT_EQ(n.Ks[0].Type, 0);
  EXPECT_EQ(n.Ks[0].XZ, 1);
  EXPECT_FALSE(n.Ks[0].Lt);
  EXPECT_EQ(n.Ks[1].Type, 1);
  EXPECT_EQ(n.Ks[1].XZ, 2);
  EXPECT_TRUE(n.Ks[1].Lt);
  EXPECT_EQ(n.KbXZ[7 + 1], 2);  // Monday of the second period
}

TEST(WizardFinish, SubjectsRoomsAndTeachers) {
  WizardState s = WizardAfterPages([](FirstPageTexts& t) {
    t.Text5 = QStringLiteral("语文,数学,英语,体 育");  // a space inside a subject
    t.Text2[2] = QStringLiteral("初级一级");         // "级" inside a grade
  });
  // 06级: 英语 without lessons or room is left out; 数学 without lessons but
  // with a room stays; 语文 with "本班" chosen keeps that text.
  ShowGrade(s, QStringLiteral("06级"));
  StoreCount(s, 1, kKindZk, QStringLiteral("0"));
  StoreRoom(s, 1, QStringLiteral("微机室"));
  StoreCount(s, 2, kKindZk, QStringLiteral("0"));
  StoreRoom(s, 0, QStringLiteral("本班"));
  SaveTeaRk(s, QStringLiteral("老师一"), {AssignmentText(QStringLiteral("英语"), QStringLiteral("06级1班")),
                                         AssignmentText(QStringLiteral("数学"), QStringLiteral("06级2班"))});
  SaveTeaRk(s, QStringLiteral("老师二"), {AssignmentText(QStringLiteral("体 育"), QStringLiteral("初级一级1班")),
                                         AssignmentText(QStringLiteral("语文"), QStringLiteral("初级一级1班"))});
  const NewKb n = MakeNewKb(s);

  ASSERT_EQ(n.Ban.size(), 5u);
  const BanRec& b0 = n.Ban[0];
  ASSERT_EQ(b0.Kms.size(), 3u);
  EXPECT_EQ(b0.Kms[0].Name, QStringLiteral("语文"));
  EXPECT_EQ(b0.Kms[0].Js, QStringLiteral("本班"));
  EXPECT_EQ(b0.Kms[1].Name, QStringLiteral("数学"));
  EXPECT_EQ(b0.Kms[1].Js, QStringLiteral("微机室"));
  EXPECT_EQ(b0.Kms[1].XZ[0].Ks, 0);
  EXPECT_EQ(b0.Kms[2].Name, QStringLiteral("体 育"));
  // The teacher given 英语 of a class that does not take it gets nothing.
  for (const BanKm& km : b0.Kms) EXPECT_TRUE(km.Tea.isEmpty()) << km.Name.toStdString();
  EXPECT_EQ(n.Ban[1].Kms[1].Tea, QStringLiteral("老师一"));
  EXPECT_EQ(n.Ban[2].Kms.size(), 4u);  // 07级 takes every subject

  // Each class lands in the grade it was made for, whatever the name holds.
  const BanRec& b4 = n.Ban[4];
  EXPECT_EQ(b4.LjName, QStringLiteral("初级一级"));
  EXPECT_EQ(b4.Name, QStringLiteral("1班"));
  EXPECT_EQ(b4.LjShort, QStringLiteral("初.一."));
  EXPECT_EQ(n.Lj[2].Short, QStringLiteral("初.一."));
  // The whole assignment text is matched: the space in "体 育" keeps its teacher.
  EXPECT_EQ(b4.Kms[3].Name, QStringLiteral("体 育"));
  EXPECT_EQ(b4.Kms[3].Tea, QStringLiteral("老师二"));
  EXPECT_EQ(b4.Kms[0].Tea, QStringLiteral("老师二"));
  EXPECT_EQ(n.Ban[3].Kms[0].Tea, QString());
}

TEST(WizardFinish, AClassWithoutSubjectsKeepsOneEmptyEntry) {
  WizardState s = WizardAfterPages();
  NoLessonsIn08(s);
  const NewKb n = MakeNewKb(s);
  ASSERT_EQ(n.KeXZ.size(), 3);
  ASSERT_EQ(n.Ban[4].Kms.size(), 1u);
  EXPECT_TRUE(n.Ban[4].Kms[0].Name.isEmpty());
  // A count per kind, as every stored subject has.
  ASSERT_EQ(n.Ban[4].Kms[0].XZ.size(), 3u);
  for (const KmXZ& x : n.Ban[4].Kms[0].XZ) EXPECT_EQ(x.Ks, 0);
}

TEST(WizardFinish, Summary) {
  const WizardState s = WizardAfterPages();
  EXPECT_EQ(MakeNewKbInfo(s, QStringLiteral("示例中学")),
            QStringLiteral("新课表的信息如下\r\n\r\n  学校名：示例中学\r\n  课表名：2006-2007学年度第一学期\r\n"
                           "保存位置：互联网\r\n\r\n年级总数：3\r\n  班总数：5\r\n教师人数：6\r\n特殊教室：2\r\n\r\n"
                           "下一步操作提示：1、单击工具栏上的“教室”设置教室属性→输入每个特殊教室能同时上课的班数 "
                           "2、单击工具栏中的“排课”进行排课"));
  // No room typed: the count is 0, and the document holds one unnamed room.
  const WizardState none = WizardAfterPages([](FirstPageTexts& t) { t.Text12.clear(); });
  EXPECT_TRUE(MakeNewKbInfo(none, QString()).contains(QStringLiteral("\r\n特殊教室：0\r\n")));
  const NewKb n = MakeNewKb(none);
  ASSERT_EQ(n.Js.size(), 1u);
  EXPECT_TRUE(n.Js[0].Name.isEmpty());
}

}  // namespace
}  // namespace kb
