// The subject settings text: building it from a class subject and writing it back.
#include <gtest/gtest.h>

#include "editors/kmset.h"
#include "editors_support.h"
#include "fixtures/template_school.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"

namespace kb {
namespace {

// Each test gets a fresh Document built as the template school, so indexes such as class 0 entry 3
// mean the same record in every test.
struct KmsetFixture : ::testing::Test {
  void SetUp() override { fixtures::MakeTemplateSchool(d); }
  // Every entry of class 0 as text, to see that nothing changed.
  QString Class0() const {
    QStringList all;
    // The entry count is read on each call, so a write that appends an entry also changes the
    // joined text; the cast is needed because KmsetToStr takes an int entry index.
    for (size_t k = 0; k < d.Ban[0].Kms.size(); ++k) all << KmsetToStr(d, 0, static_cast<int>(k));
    return all.join(u'\n');
  }
  Document d;
};

// A valid entry gives class index, entry index, subject, teacher, room, requirement and then one
// count per kind. An entry index of -1, a class or entry past its list and a negative class all
// give the same nine-comma blank that BlankKmset returns.
TEST_F(KmsetFixture, TextOfAnEntryAndTheBlankText) {
  // The three trailing count fields of each entry text follow from the three kinds checked here.
  ASSERT_EQ(d.KeXZ.size(), 3);
  EXPECT_EQ(KmsetToStr(d, 0, -1), QString(9, u','));
  EXPECT_EQ(BlankKmset(d), QString(9, u','));
  EXPECT_EQ(KmsetToStr(d, 0, 3), QStringLiteral("0,3,电脑,Dumira,微机室,,4,0,0"));
  EXPECT_EQ(KmsetToStr(d, 1, 0), QStringLiteral("1,0,语文,Aldren,,,6,0,0"));
  EXPECT_EQ(KmsetToStr(d, 2, 0), QString(9, u',')) << "no such class";
  EXPECT_EQ(KmsetToStr(d, -1, 0), QString(9, u','));
  // Class 0 holds entries 0 to 3, so 4 is the first index past the list.
  EXPECT_EQ(KmsetToStr(d, 0, 4), QString(9, u',')) << "no such entry";
}

TEST_F(KmsetFixture, WritingBackAnUnchangedTextKeepsTheEntry) {
  const QString before = Class0();
  // StrtoKmset returns the index of the entry it wrote, so writing back each entry's own text must
  // return that same index.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(StrtoKmset(d, 0, k, KmsetToStr(d, 0, k)), k);
  EXPECT_EQ(Class0(), before);
}

TEST_F(KmsetFixture, WritesTeacherRoomRequirementAndCounts) {
  // The text's leading class field is empty and its entry field says 0, yet the write lands in
  // entry 1: the arguments pick the target and the text supplies only the values.
  EXPECT_EQ(StrtoKmset(d, 0, 1, QStringLiteral(",0,数学,Corvel,微机室,1||1,8,2,1")), 1);
  const BanKm& e = d.Ban[0].Kms[1];
  EXPECT_EQ(e.Name, QStringLiteral("数学"));
  EXPECT_EQ(e.Tea, QStringLiteral("Corvel"));
  EXPECT_EQ(e.Js, QStringLiteral("微机室"));
  EXPECT_EQ(e.Ts, QStringLiteral("1||1"));
  EXPECT_EQ(e.XZ[0].Ks, 8);
  EXPECT_EQ(e.XZ[1].Ks, 2);
  EXPECT_EQ(e.XZ[2].Ks, 1);
}

TEST_F(KmsetFixture, NewEntryIndexFindsATakenSubjectOrAddsOne) {
  // With entry -1 the subject is looked up in the class first; the subject here is already entry
  // 2, so that entry is overwritten, 2 is returned and the list keeps four entries.
  EXPECT_EQ(StrtoKmset(d, 0, -1, QStringLiteral(",0,音乐,Corvel,,,7,,")), 2);
  EXPECT_EQ(d.Ban[0].Kms[2].XZ[0].Ks, 7);
  EXPECT_EQ(d.Ban[0].Kms.size(), 4u);
  // A subject the class lacks is appended, and the new index, 4, is returned.
  EXPECT_EQ(StrtoKmset(d, 0, -1, QStringLiteral(",0,体育,Besko,,,2,,")), 4);
  ASSERT_EQ(d.Ban[0].Kms.size(), 5u);
  EXPECT_EQ(d.Ban[0].Kms[4].Name, QStringLiteral("体育"));
  EXPECT_EQ(d.Ban[0].Kms[4].Tea, QStringLiteral("Besko"));
  EXPECT_EQ(d.Ban[0].Kms[4].XZ[0].Ks, 2);
}

TEST_F(KmsetFixture, ShortAndLongFieldLists) {
  // Fields missing from the end clear the room and requirement and read as a zero count.
  EXPECT_EQ(StrtoKmset(d, 0, 3, QStringLiteral("0,3,电脑,Dumira")), 3);
  const BanKm& e = d.Ban[0].Kms[3];
  EXPECT_TRUE(e.Js.isEmpty());
  EXPECT_TRUE(e.Ts.isEmpty());
  EXPECT_EQ(e.XZ[0].Ks, 0) << "a missing count reads as 0";
  // Six values follow the three counts here; none of them adds a kind or an entry.
  EXPECT_EQ(StrtoKmset(d, 0, 3, QStringLiteral("0,3,电脑,Dumira,,,5,1,1,9,9,x")), 3);
  EXPECT_EQ(e.XZ[0].Ks, 5);
  EXPECT_EQ(e.XZ.size(), 3u) << "fields after the last kind are ignored";
  EXPECT_EQ(StrtoKmset(d, 0, 3, QStringLiteral("0,3,电脑,Dumira,,,abc,,")), 3);
  EXPECT_EQ(e.XZ[0].Ks, 0) << "not a whole number";
}

struct RefusedCase {
  const char* name;
  int ban, km;
  QString text;
  bool noGrade = false;  // class 0 is the blank class left by deleting the last grade
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Mixing the fixture with the parameter interface gives every refused case its own template
// school.
class KmsetRefused : public KmsetFixture, public ::testing::WithParamInterface<RefusedCase> {};

// Refusal is reported as 0, which is also a valid entry index, so the test also compares class 0's
// text and the class count to show that nothing was written.
TEST_P(KmsetRefused, ReturnsZeroAndWritesNothing) {
  if (GetParam().noGrade) {
    // DelLj returns a negative value on failure, so this guards the setup that the no-grade case
    // needs.
    ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0);
  }
  const QString before = Class0();
  const size_t classes = d.Ban.size();
  EXPECT_EQ(StrtoKmset(d, GetParam().ban, GetParam().km, GetParam().text), 0);
  EXPECT_EQ(Class0(), before);
  EXPECT_EQ(d.Ban.size(), classes);
}

// A well-formed text, so that in the index cases only the class or entry argument can cause the
// refusal.
const QString kFull = QStringLiteral(",0,语文,Besko,,,9,,");

INSTANTIATE_TEST_SUITE_P(
    Cases, KmsetRefused,
    ::testing::Values(RefusedCase{"BlankText", 0, 1, QString(9, u',')},
                      RefusedCase{"EmptyText", 0, 1, QString()},
                      RefusedCase{"SpacesSubject", 0, -1, QStringLiteral(",0,  ,Besko,,,9,,")},
                      RefusedCase{"ClassPastTheList", 2, 0, kFull},
                      RefusedCase{"NegativeClass", -1, 0, kFull},
                      RefusedCase{"EntryBelowMinusOne", 0, -2, kFull},
                      RefusedCase{"EntryPastTheList", 0, 4, kFull},
                      RefusedCase{"AutoSubject", 0, -1, QStringLiteral(",0,自动,Besko,,,9,,")},
                      RefusedCase{"BarSubject", 0, -1, QStringLiteral(",0,体|育,Besko,,,9,,")},
                      RefusedCase{"NewSubjectOfAClassOfNoGrade", 0, -1, kFull, true}),
    test::CaseName());

}  // namespace
}  // namespace kb
