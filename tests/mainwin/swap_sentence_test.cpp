#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/placement_check.h"
#include "fixtures/template_school.h"
#include "mainwin/SwapSentence.h"
#include "mainwin_support.h"
#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {
namespace {

struct CheckCall {
  int ban, njs, km, oldNjs, skip, level;
};

// A placement check that answers from a table of (target slot -> code) and
// leaves a reason naming the slot.
struct FakeCheck {
  std::vector<CheckCall> calls;
  std::map<int, int> codeAt;
  CheckKeFn Fn() {
    return [this](Document& d, int ban, int njs, int km, int oldNjs, int skip, int level) {
      calls.push_back({ban, njs, km, oldNjs, skip, level});
      const int code = codeAt.count(njs) ? codeAt[njs] : 0;
      d.ReasonStr = code == 0 ? QStringLiteral("可以排课(换课)。") : QStringLiteral("理由%1").arg(njs);
      return code;
    };
  }
};

class SwapSentenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Ban[0].Kb[4].Km = QStringLiteral("数学");  // subject 1
    d.Ban[0].Kb[10].Km = QStringLiteral("语文");  // subject 0
    d.Ban[0].Kb[12].Km = QStringLiteral("音乐");  // subject 2
  }
  Document d;
  FakeCheck check;
};

TEST_F(SwapSentenceTest, BothChecksPassingAllowTheExchange) {
  d.SelNjs = 10;
  EXPECT_EQ(GetSwapTxt(d, check.Fn(), 0, 12), QStringLiteral("可以换课。"));
  ASSERT_EQ(check.calls.size(), 2u);
  // May the selected lesson (语文 at 10) move to 12, and the hovered one (音乐) to 10.
  EXPECT_EQ(check.calls[0].njs, 12);
  EXPECT_EQ(check.calls[0].km, 0);
  EXPECT_EQ(check.calls[0].oldNjs, 10);
  EXPECT_EQ(check.calls[1].njs, 10);
  EXPECT_EQ(check.calls[1].km, 2);
  EXPECT_EQ(check.calls[1].oldNjs, 12);
  for (const CheckCall& c : check.calls) {
    EXPECT_EQ(c.ban, 0);
    EXPECT_EQ(c.skip, -1);
    EXPECT_EQ(c.level, -1);
  }
}

TEST_F(SwapSentenceTest, RefusalNamesBothDirectionsWithTheirReasons) {
  d.SelNjs = 10;
  check.codeAt[12] = 7;
  EXPECT_EQ(GetSwapTxt(d, check.Fn(), 0, 12),
            QStringLiteral("不能换课，原因是 语文→音乐:理由12  音乐→语文:可以排课(换课)。"));
}

TEST_F(SwapSentenceTest, NoClickYetComparesSlotZero) {
  // SelNjs is 0 until the first click: the empty slot 0 is named "空课".
  ASSERT_EQ(d.SelNjs, 0);
  check.codeAt[0] = 40;
  EXPECT_EQ(GetSwapTxt(d, check.Fn(), 0, 4), QStringLiteral("不能换课，原因是 空课→数学:可以排课(换课)。  数学→空课:理由0"));
  EXPECT_EQ(check.calls[0].km, -1);  // the empty cell has no class subject
  EXPECT_EQ(check.calls[1].km, 1);
}

TEST_F(SwapSentenceTest, NegativeSelectionTakesWeekZeroOfBothWeeklyCells) {
  d.SelNjs = -5;  // weekly cell 5, two-week cycle
  GetSwapTxt(d, check.Fn(), 0, 13);
  ASSERT_EQ(check.calls.size(), 2u);
  EXPECT_EQ(check.calls[0].oldNjs, 10);
  EXPECT_EQ(check.calls[0].njs, 12);
  EXPECT_EQ(check.calls[1].oldNjs, 12);
  EXPECT_EQ(check.calls[1].njs, 10);
}

TEST_F(SwapSentenceTest, NoSentenceWithoutAClassOrACell) {
  d.SelNjs = 10;
  EXPECT_EQ(GetSwapTxt(d, check.Fn(), -1, 12), QString());   // hovered cell of no class
  EXPECT_EQ(GetSwapTxt(d, check.Fn(), 5, 12), QString());    // class past the list
  EXPECT_EQ(GetSwapTxt(d, check.Fn(), 0, 98), QString());    // slot past the timetable
  d.SelNjs = 200;
  EXPECT_EQ(GetSwapTxt(d, check.Fn(), 0, 12), QString());
  d.SelNjs = -32768;  // weekly cell far past the timetable
  EXPECT_EQ(GetSwapTxt(d, check.Fn(), 0, 12), QString());
  EXPECT_TRUE(check.calls.empty());
  d.SelNjs = 10;
  EXPECT_EQ(GetSwapTxt(d, CheckKeFn(), 0, 12), QString());  // no check bound
}

TEST(SwapSentenceOnEngine, ReasonsComeFromThePlacementCheck) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  const int monday1 = MakeNjs(d, 1, 1, 0);
  const int sunday1 = MakeNjs(d, 1, 0, 0);  // no lesson is preset on Sunday
  SetKe(d, 0, monday1, FindBanKm(d, 0, QStringLiteral("语文")), false, true);
  d.SelNjs = monday1;
  const QString txt = GetSwapTxt(d, &CheckKe, 0, sunday1);
  CheckKe(d, 0, sunday1, 0, monday1, -1, -1);
  const QString reason1 = d.ReasonStr;
  ASSERT_FALSE(reason1.isEmpty());
  EXPECT_TRUE(txt.startsWith(QStringLiteral("不能换课，原因是 语文→空课:") + reason1 + QStringLiteral("  空课→语文:")))
      << txt.toStdString();
}

}  // namespace
}  // namespace kb
