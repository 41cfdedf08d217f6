#include <gtest/gtest.h>

#include "fixtures/small_school.h"
#include "model/cell_primitives.h"
#include "model/document.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/subject_group_ops.h"

using namespace kb;
using namespace kb::small;

namespace {

const int kMon = 1;
const QString kYuwen = QStringLiteral("语文"), kShuxue = QStringLiteral("数学"), kYingyu = QStringLiteral("英语");

class MoveHistory : public ::testing::Test {
 protected:
  Document d;
  std::vector<int> events;
  void SetUp() override {
    MakeSmallSchool(d);
    d.history().OnValueChange([this](int& v) { events.push_back(v); });
  }
  TrRecClass& h() { return d.history(); }
  const QString& Km(int ban, int njs) { return d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)].Km; }
  // One user operation placing subject `km` by name, as the grids do.
  void Place(int ban, int njs, const QString& km, bool newOp = true) {
    if (newOp) h().SetDqPoint(0);
    SetKe(d, ban, njs, FindBanKm(d, ban, km), false, false);
  }
  // An exchange of two cells of class A as one operation: the first cell takes
  // the second's subject, then the second the first's.
  void Exchange(int a, int b) {
    const QString ka = Km(kA, a), kb2 = Km(kA, b);
    h().SetDqPoint(0);
    SetKe(d, kA, a, kb2.isEmpty() ? kKmAuto : FindBanKm(d, kA, kb2), false, false);
    SetKe(d, kA, b, ka.isEmpty() ? kKmAuto : FindBanKm(d, kA, ka), false, false);
  }
  std::vector<int> Stamps() {
    std::vector<int> s;
    for (const RecItem& it : h().RecItems()) s.push_back(it.DqPoint);
    return s;
  }
};

TEST_F(MoveHistory, ClearEmptiesOpensAndSignalsZero) {
  Place(kA, Slot(0, kMon), kYuwen);
  h().CloseRec();
  events.clear();
  h().Clear();
  EXPECT_EQ(h().POINT(), 0);
  EXPECT_EQ(h().Count(), 0);
  EXPECT_EQ(h().RecOpen, 1);
  EXPECT_EQ(h().DqPoint(), -1);  // the sentinel
  EXPECT_EQ(events, std::vector<int>{0});
}

TEST_F(MoveHistory, ExchangeIsOneStepUndoneNewestFirstAndRedoneOldestFirst) {
  const int a = Slot(0, kMon), b = Slot(2, kMon);
  Put(d, kA, a, kYuwen);
  Put(d, kA, b, kShuxue);
  Place(kA, Slot(3, kMon), kYingyu);  // an earlier operation
  const int before = h().POINT();

  events.clear();
  Exchange(a, b);
  EXPECT_EQ(Stamps(), (std::vector<int>{-1, 0, 0, 1}));
  EXPECT_EQ(events, (std::vector<int>{2, 3}));  // each Add signals its new POINT
  EXPECT_EQ(Km(kA, a), kShuxue);
  EXPECT_EQ(Km(kA, b), kYuwen);

  h().MovePre(0);
  EXPECT_EQ(h().POINT(), before);
  EXPECT_EQ(Km(kA, a), kYuwen);
  EXPECT_EQ(Km(kA, b), kShuxue);
  EXPECT_EQ(Km(kA, Slot(3, kMon)), kYingyu);  // the earlier operation stays
  EXPECT_EQ(events.back(), before);

  h().MoveNext(0);
  EXPECT_EQ(h().POINT(), 3);
  EXPECT_EQ(Km(kA, a), kShuxue);
  EXPECT_EQ(Km(kA, b), kYuwen);
  // Teachers follow the cells both ways.
  EXPECT_EQ(d.Tea[static_cast<size_t>(FindTea(d, QStringLiteral("李老师")))].Kb[static_cast<size_t>(a)], kA);
  EXPECT_EQ(d.Tea[static_cast<size_t>(FindTea(d, QStringLiteral("张老师")))].Kb[static_cast<size_t>(a)], -1);

  h().MoveNext(0);  // nothing left to redo
  EXPECT_EQ(h().POINT(), 3);
  EXPECT_EQ(events.back(), 3);
}

TEST_F(MoveHistory, NewPlacementAfterUndoDropsTheRedoSteps) {
  Place(kA, Slot(0, kMon), kYuwen);
  Place(kA, Slot(1, kMon), kYuwen, false);
  Place(kA, Slot(2, kMon), kShuxue);
  Place(kA, Slot(3, kMon), kShuxue, false);
  EXPECT_EQ(Stamps(), (std::vector<int>{-1, 0, 1, 0, 1}));
  h().MovePre(0);
  EXPECT_EQ(h().POINT(), 2);
  EXPECT_TRUE(Km(kA, Slot(2, kMon)).isEmpty());
  EXPECT_EQ(Km(kA, Slot(1, kMon)), kYuwen);

  Place(kA, Slot(4, kMon), kYingyu);
  EXPECT_EQ(h().Count(), 3);
  EXPECT_EQ(h().POINT(), 3);
  h().MoveNext(0);
  EXPECT_EQ(h().POINT(), 3);
  EXPECT_TRUE(Km(kA, Slot(2, kMon)).isEmpty());
}

TEST_F(MoveHistory, FirstStampAfterClearIsMinusOne) {
  Place(kA, Slot(0, kMon), kYuwen, false);  // no DqPoint set: stamp -1
  Place(kA, Slot(1, kMon), kYuwen, false);  // then 0
  EXPECT_EQ(Stamps(), (std::vector<int>{-1, -1, 0}));
  h().MovePre(0);
  EXPECT_EQ(h().POINT(), 1);
  EXPECT_EQ(Km(kA, Slot(0, kMon)), kYuwen);
  h().MovePre(0);  // no item stamped 0 below: back to item 1
  EXPECT_EQ(h().POINT(), 0);
  EXPECT_TRUE(Km(kA, Slot(0, kMon)).isEmpty());
  events.clear();
  h().MovePre(0);
  EXPECT_EQ(h().POINT(), 0);
  EXPECT_EQ(events, std::vector<int>{0});
}

TEST_F(MoveHistory, NothingIsRecordedWhileClosedOrNotRecording) {
  h().CloseRec();
  Place(kA, Slot(0, kMon), kYuwen);
  EXPECT_EQ(h().Count(), 0);
  EXPECT_EQ(Km(kA, Slot(0, kMon)), kYuwen);  // the placement itself happens
  h().OpenRec();
  h().REC = false;
  Place(kA, Slot(1, kMon), kYuwen);
  EXPECT_EQ(h().Count(), 0);
  h().REC = true;
  Place(kA, Slot(2, kMon), kShuxue);
  EXPECT_EQ(h().Count(), 1);
  // noRec placements and the clearing primitives never record.
  SetKe(d, kA, Slot(3, kMon), 0, false, true);
  ClearKe(d, kA, Slot(3, kMon), true);
  ClearBanKb(d, kA, -1);
  EXPECT_EQ(h().Count(), 1);
}

TEST_F(MoveHistory, ReadRecTxtListsTheNewestOperationNewestFirst) {
  const int p1 = Slot(0, kMon), p2 = Slot(1, kMon);
  Put(d, kA, p1, kYuwen);
  Put(d, kA, p2, kShuxue);
  Place(kA, Slot(3, kMon), kYingyu);  // an earlier operation, not listed
  Exchange(p1, p2);
  EXPECT_EQ(h().ReadRecTxt(0).toStdString(),
            QStringLiteral("一年级一班 0周星期一第二节 数学→语文\r\n一年级一班 0周星期一第一节 语文→数学\r\n").toStdString());

  // A change in the second week of the cycle; a cleared cell shows nothing after the arrow.
  h().SetDqPoint(0);
  SetKe(d, kA, Slot(2, 5, 1), kKmClear, false, false);
  Place(kA, Slot(2, 5, 1), kYingyu, false);
  EXPECT_EQ(h().ReadRecTxt(0).toStdString(),
            QStringLiteral("一年级一班 1周星期五第三节 →英语\r\n一年级一班 1周星期五第三节 →\r\n").toStdString());

  // The walk starts at the newest item, not at POINT.
  h().MovePre(0);
  EXPECT_EQ(h().ReadRecTxt(0).count(QStringLiteral("\r\n")), 2);
}

TEST_F(MoveHistory, DisplacedLessonIsALineOfItsOwnAndComesBackWithItsPreset) {
  const int s = Slot(0, kMon);
  Put(d, kA, s, kYuwen);  // 张老师 teaches both classes
  d.Ban[kA].UseOwnYs = true;
  d.Ban[kA].Kb[static_cast<size_t>(s)].Ys = kYuwen;
  Place(kB, s, kYuwen);
  EXPECT_EQ(h().ReadRecTxt(0).toStdString(),
            QStringLiteral("一年级二班 0周星期一第一节 →语文\r\n一年级一班 0周星期一第一节 语文→\r\n").toStdString());
  h().MovePre(0);
  EXPECT_EQ(h().POINT(), 0);
  EXPECT_EQ(Km(kA, s), kYuwen);
  EXPECT_EQ(d.Ban[kA].Kb[static_cast<size_t>(s)].Ys, kYuwen);
  EXPECT_TRUE(Km(kB, s).isEmpty());
  EXPECT_EQ(d.Tea[static_cast<size_t>(FindTea(d, QStringLiteral("张老师")))].Kb[static_cast<size_t>(s)], kA);
  h().MoveNext(0);
  EXPECT_TRUE(Km(kA, s).isEmpty());
  EXPECT_EQ(d.Ban[kA].Kb[static_cast<size_t>(s)].Ys, QStringLiteral("自动"));
  EXPECT_EQ(Km(kB, s), kYuwen);
}

TEST_F(MoveHistory, OperationThatRecordedNothingReportsNothing) {
  Place(kA, Slot(0, kMon), kYuwen);
  h().SetDqPoint(0);  // an exchange that the chain then refused at once
  EXPECT_EQ(h().ReadRecTxt(0), QString());
  Place(kA, Slot(1, kMon), kYuwen, false);
  EXPECT_EQ(h().ReadRecTxt(0).count(QStringLiteral("\r\n")), 1);
}

TEST_F(MoveHistory, RenamedOrRemovedSubjectIsReplacedByAnEmptyCell) {
  Place(kA, Slot(0, kMon), kYuwen);
  Place(kA, Slot(0, kMon), kShuxue);
  d.Ban[kA].Kms[0].Name = QStringLiteral("国文");  // 语文 renamed behind the history's back
  h().MovePre(0);
  EXPECT_TRUE(Km(kA, Slot(0, kMon)).isEmpty());
}

// The delete turned the presets naming the subject into "自动"; undo does not
// bring the name back as a preset.
TEST_F(MoveHistory, PresetOfADeletedSubjectComesBackLeftToScheduling) {
  const int s = Slot(3, kMon);
  d.Ban[kA].UseOwnYs = true;
  Put(d, kA, s, QStringLiteral("物理"));
  d.Ban[kA].Kb[static_cast<size_t>(s)].Ys = QStringLiteral("物理");
  h().SetDqPoint(0);
  SetKe(d, kA, s, kKmClear, true, false);
  ASSERT_GE(DelGp(d, QStringLiteral("物理")), 0);
  h().MovePre(0);
  EXPECT_TRUE(Km(kA, s).isEmpty());
  EXPECT_EQ(d.Ban[kA].Kb[static_cast<size_t>(s)].Ys, QStringLiteral("自动"));
}

TEST_F(MoveHistory, ItemsOfAVanishedClassAreSkipped) {
  Place(kB, Slot(0, kMon), kYuwen);
  d.Ban.resize(1);
  h().MovePre(0);
  h().MoveNext(0);
  EXPECT_EQ(h().POINT(), 1);
  EXPECT_EQ(h().ReadRecTxt(0).toStdString(), QStringLiteral(" 0周星期一第一节 →语文\r\n").toStdString());
}

TEST_F(MoveHistory, PointStaysWithinTheItems) {
  Place(kA, Slot(0, kMon), kYuwen);
  h().SetPOINT(5);
  EXPECT_EQ(h().POINT(), 1);
  h().SetPOINT(-2);
  EXPECT_EQ(h().POINT(), 0);
  EXPECT_EQ(h().DqPoint(), -1);
}

}  // namespace
