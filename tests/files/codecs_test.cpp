/*
 * Tests the text codecs behind the stored document: the eight teacher limits joined by "|", a
 * teacher's slot list joined by commas, flag and integer parsing, part splitting and double-byte
 * text. Each decoding test starts from known values and checks which were overwritten, since the
 * codecs store the parts they convert up to the first one that fails and report that failure
 * through an optional ok flag.
 */
#include <gtest/gtest.h>

#include "files/codecs.h"
#include "fixtures/case_names.h"
#include "files/double_byte_text.h"
#include "files/value_text.h"
#include "model/init_data.h"

using namespace kb;

namespace {

// Lists the limits in the order JxcsStr writes them, so a vector compare checks the stored order
// too.
std::vector<int> Limits(const Document& d) {
  return {d.TeaMaxKs, d.TeaMaxZk, d.TeaMaxSwZk, d.TeaMaxXwZk, d.TeaMinKs, d.TeaMinZk, d.TeaMinSwZk, d.TeaMinXwZk};
}

// One value in all eight limits lets a decode test see exactly which ones it overwrote.
void SetLimits(Document& d, int v) {
  d.TeaMaxKs = d.TeaMaxZk = d.TeaMaxSwZk = d.TeaMaxXwZk = v;
  d.TeaMinKs = d.TeaMinZk = d.TeaMinSwZk = d.TeaMinXwZk = v;
}

TEST(JxcsStr, EncodesTheEightLimitsInStoredOrder) {
  Document d;
  EXPECT_EQ(JxcsStr(d, QString()), QStringLiteral("0|0|0|0|0|0|0|0"));
  d.TeaMaxKs = 6, d.TeaMaxZk = 5, d.TeaMaxSwZk = 4, d.TeaMaxXwZk = 3;
  d.TeaMinKs = 2, d.TeaMinZk = 1, d.TeaMinSwZk = 0, d.TeaMinXwZk = -1;
  EXPECT_EQ(JxcsStr(d, QString()), QStringLiteral("6|5|4|3|2|1|0|-1"));
}

struct JxcsCase {
  const char* text;
  bool ok;
  std::vector<int> limits;  // starting from all 9
};

void PrintTo(const JxcsCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class JxcsDecode : public ::testing::TestWithParam<JxcsCase> {};

TEST_P(JxcsDecode, StoresPartsUpToTheFirstThatDoesNotConvert) {
  const JxcsCase c = GetParam();
  Document d;
  SetLimits(d, 9);
  // ok starts as the opposite of the expected result, so the check proves JxcsStr wrote it.
  bool ok = !c.ok;
  EXPECT_EQ(JxcsStr(d, QString::fromUtf8(c.text), &ok), QString());
  EXPECT_EQ(ok, c.ok);
  EXPECT_EQ(Limits(d), c.limits);
}

// Worked case: " 1 |2.5|3.5|4|5|6|7|40000" stores 1, 2 (2.5 rounds to even), 4 (3.5 rounds to
// even), 4, 5, 6, 7, then 40000 is out of 16-bit range, so the eighth limit keeps 9 and ok is
// false.
INSTANTIATE_TEST_SUITE_P(
    Cases, JxcsDecode,
    ::testing::Values(JxcsCase{"1|2|3|4|5|6|7|8|9", true, {1, 2, 3, 4, 5, 6, 7, 8}},  // ninth part ignored
                      JxcsCase{"5|3", false, {5, 3, 9, 9, 9, 9, 9, 9}},               // third part missing
                      JxcsCase{"1|2|x|4|5|6|7|8", false, {1, 2, 9, 9, 9, 9, 9, 9}},
                      JxcsCase{" 1 |2.5|3.5|4|5|6|7|40000", false, {1, 2, 4, 4, 5, 6, 7, 9}},  // half to even, 16 bits
                      JxcsCase{"|1|2|3|4|5|6|7", false, {9, 9, 9, 9, 9, 9, 9, 9}}),
    kb::test::NameFrom<&JxcsCase::text>());

// One period a day and one week give seven slots; Tea[0].Kb starts with only three entries so an
// untouched list stays recognisable.
class TeaKb : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override {
    InitData(d);
    d.DayKs = 1;
    d.WeekNum = 1;  // seven slots
    d.Tea[0].Kb = {0, 1, 2};
  }
};

TEST_F(TeaKb, EncodesEveryEntryJoinedByComma) {
  d.Tea[0].Kb = {-1, 0, 3, -1, -1, -1, 12};
  EXPECT_EQ(TeaKbStr(d, 0, QString()), QStringLiteral("-1,0,3,-1,-1,-1,12"));
}

TEST_F(TeaKb, ShortListIsPaddedWithFreeSlots) {
  bool ok = false;
  TeaKbStr(d, 0, QStringLiteral("2,0"), &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(d.Tea[0].Kb, (std::vector<int>{2, 0, -1, -1, -1, -1, -1}));
}

TEST_F(TeaKb, LongListIsCutToTheSlots) {
  TeaKbStr(d, 0, QStringLiteral("1,1,1,1,1,1,1,5,6"));
  EXPECT_EQ(d.Tea[0].Kb, std::vector<int>(7, 1));
}

// "3,abc,4" stores 3, stops at abc without reading 4, and fills the remaining six slots with -1.
TEST_F(TeaKb, FailedDecodingKeepsConvertedSlotsAndFreesTheRest) {
  bool ok = true;
  TeaKbStr(d, 0, QStringLiteral("3,abc,4"), &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(d.Tea[0].Kb, (std::vector<int>{3, -1, -1, -1, -1, -1, -1}));
}

// Teacher indexes 5 and -1 are both out of range; the list keeps its three-entry starting value.
TEST_F(TeaKb, BadTeacherIndexChangesNothing) {
  bool ok = true;
  EXPECT_EQ(TeaKbStr(d, 5, QStringLiteral("1")), QString());
  TeaKbStr(d, -1, QStringLiteral("1"), &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(d.Tea[0].Kb, (std::vector<int>{0, 1, 2}));
}

// Failed ParseInt16 calls leave v at 7, so a failure never writes a partial value.
TEST(ValueText, FlagsAndIntegersConvertAsStored) {
  bool f = false;
  for (const char* t : {"True", "TRUE", "true", " -1 ", "2.5"}) {
    f = false;
    EXPECT_TRUE(ParseFlag(QString::fromUtf8(t), &f)) << t;
    EXPECT_TRUE(f) << t;
  }
  for (const char* t : {"False", "false", "0"}) {
    f = true;
    EXPECT_TRUE(ParseFlag(QString::fromUtf8(t), &f)) << t;
    EXPECT_FALSE(f) << t;
  }
  EXPECT_FALSE(ParseFlag(QStringLiteral("yes"), &f));
  EXPECT_FALSE(ParseFlag(QString(), &f));
  int v = 7;
  EXPECT_FALSE(ParseInt16(QStringLiteral("32768"), &v));
  EXPECT_FALSE(ParseInt16(QStringLiteral(""), &v));
  EXPECT_FALSE(ParseInt16(QStringLiteral("1a"), &v));
  EXPECT_EQ(v, 7);
  EXPECT_TRUE(ParseInt16(QStringLiteral("-32768"), &v));
  EXPECT_EQ(v, -32768);
  EXPECT_TRUE(ParseInt16(QStringLiteral("007"), &v));
  EXPECT_EQ(v, 7);
  EXPECT_TRUE(ParseInt32(QStringLiteral("100000"), &v));
  EXPECT_EQ(v, 100000);
  EXPECT_EQ(SplitParts(QString(), u','), QStringList());
  EXPECT_EQ(SplitParts(QStringLiteral(",a,"), u','), (QStringList{QString(), QStringLiteral("a"), QString()}));
}

}  // namespace

namespace {

// A lead byte with no second byte at the end of the input becomes U+FFFD rather than being
// dropped.
TEST(Bytes2BSTR, DecodesSingleAndDoubleByteCharacters) {
  EXPECT_EQ(kb::bytes2BSTR(QByteArray("A\xD6\xD0" "b\xCE\xC4")), QStringLiteral("A中b文"));
  EXPECT_EQ(kb::bytes2BSTR(QByteArray("x\xD6")), QStringLiteral("x\uFFFD"));  // lead byte at the end
  EXPECT_EQ(kb::bytes2BSTR(QByteArray()), QString());
}

}  // namespace
