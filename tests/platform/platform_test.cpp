/*
 * Checks the platform helpers: number rounding, number text and parsing, code page 936 codes, the
 * seeded random source, twip conversion, shortening of shown text, and reading of UTF-8 bytes. One
 * number test switches the C numeric locale to a decimal-comma one, or skips when none is
 * installed, and then restores the locale it found.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "fixtures/comma_locale.h"
#include "platform/bounded_text.h"
#include "platform/cp936.h"
#include "platform/numbers.h"
#include "platform/random_source.h"
#include "platform/twips.h"
#include "platform/utf8_text.h"

using namespace kb;

TEST(Numbers, RoundHalfToEven) {
  // Ties go to the even neighbour: 2.5 → 2, 3.5 → 4, -2.5 → -2 and -0.5 → 0. Values off the tie
  // round to the nearest integer.
  const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49, 0}, {1.51, 2}, {-0.5, 0}};
  for (auto [v, want] : cases) EXPECT_EQ(CInt(v), want) << v;
  EXPECT_EQ(CIntSingle(2.5f), 2);
}

TEST(Numbers, TextAndParse) {
  // NumStr prints a whole number without a point and keeps 15 significant digits, as in 1/3. Val
  // skips leading spaces, reads the leading number and gives 0 when there is none. ToInt accepts
  // surrounding spaces but fails on trailing letters or empty text.
  EXPECT_EQ(NumStr(3), QStringLiteral("3"));
  EXPECT_EQ(NumStr(-0.5), QStringLiteral("-0.5"));
  EXPECT_EQ(NumStr(1.0 / 3), QStringLiteral("0.333333333333333"));
  EXPECT_DOUBLE_EQ(Val(QStringLiteral("  12abc")), 12);
  EXPECT_DOUBLE_EQ(Val(QStringLiteral("-3.5x")), -3.5);
  EXPECT_DOUBLE_EQ(Val(QStringLiteral("abc")), 0);
  int i = 0;
  EXPECT_TRUE(ToInt(QStringLiteral(" 42 "), &i));
  EXPECT_EQ(i, 42);
  EXPECT_FALSE(ToInt(QStringLiteral("4x"), &i));
  EXPECT_FALSE(ToInt(QString(), &i));
}

// The user's locale may print "2,5": the text of a number never follows it.
TEST(Numbers, TextKeepsThePointUnderADecimalCommaLocale) {
  const std::string comma = test::DecimalCommaLocale();
  if (comma.empty()) GTEST_SKIP() << "no decimal-comma locale installed (scripts/deps.sh makes de_DE.UTF-8)";
  // The locale is restored at the end. The EXPECT checks do not return early, so the restore
  // always runs.
  const std::string was = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, comma.c_str());
  EXPECT_EQ(NumStr(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(NumStr(-7.1), QStringLiteral("-7.1"));
  EXPECT_EQ(NumStr(1e20), QStringLiteral("1e+20"));
  EXPECT_EQ(NumStr(1.0 / 3), QStringLiteral("0.333333333333333"));
  EXPECT_DOUBLE_EQ(Val(QStringLiteral("2.5")), 2.5);
  std::setlocale(LC_NUMERIC, was.c_str());
}

TEST(Cp936, CodesOfCommonCharacters) {
  EXPECT_EQ(Cp936Code(QChar(u'A')), 0x41);
  EXPECT_EQ(Cp936Code(QChar(u'啊')), 0xB0A1);  // first GB2312 hanzi
  EXPECT_EQ(Cp936Code(QChar(u'语')), 0xD3EF);
  // The signed form reads the two-byte code as a 16-bit signed value: 0xB0A1 - 0x10000 = -20319.
  EXPECT_EQ(Cp936Signed(QChar(u'啊')), 0xB0A1 - 0x10000);
  EXPECT_EQ(Cp936Code(QChar(0x0E01)), 0);  // Thai: no code in the page
}

TEST(Random, SameSeedSameNumbersAndRangesHold) {
  SeededRandom a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const double x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
    if (x != c.Next()) differs = true;
    // b.Range is called as well so that a and b draw the same count of numbers and stay in step.
    // Range includes both ends, so Range(4, 4) gives 4.
    const int r = a.Range(3, 5);
    b.Range(3, 5);
    EXPECT_GE(r, 3);
    EXPECT_LE(r, 5);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(4, 4), 4);
}

TEST(Twips, FifteenPerPixel) {
  // Fifteen twips make one pixel: 1500 / 15 = 100 and 10 × 15 = 150.
  EXPECT_EQ(TwipsToPx(1500), 100);
  EXPECT_EQ(PxToTwips(10), 150);
}

// A shown name keeps its beginning and end and never half a character beyond
// the basic plane (half of one would show as a replacement character).
TEST(BoundedText, KeepsShortTextsAndCutsLongOnesWhole) {
  EXPECT_EQ(BoundedText(QStringLiteral("一年级"), 3), QStringLiteral("一年级"));
  // With a limit of 5, the result keeps three leading characters, an ellipsis and one trailing
  // character, which makes 5 units.
  EXPECT_EQ(BoundedText(QStringLiteral("abcdefghij"), 5), QStringLiteral("abc\u2026j"));
  const QString wide = QString::fromUtf16(u"\U00020000");  // one character, two UTF-16 units
  QString many;
  // Ten characters outside the basic plane take 20 UTF-16 units, so every limit from 2 to 12
  // forces a cut. The result must stay within the limit without splitting a surrogate pair.
  for (int i = 0; i < 10; ++i) many += wide;
  for (qsizetype limit = 2; limit <= 12; ++limit) {
    const QString shown = BoundedText(many, limit);
    EXPECT_LE(shown.size(), limit);
    EXPECT_TRUE(shown.isValidUtf16()) << limit;
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << limit;
  }
}

// A stored text reads back with every character, a leading U+FEFF too; bytes
// that are no UTF-8 read as QString::fromUtf8 reads them and are said to be
// malformed.
TEST(Utf8Text, KeepsALeadingMarkAndReadsMalformedBytesAsFromUtf8Does) {
  const QString mark(QChar(0xFEFF));
  const struct {
    const char* name;
    QByteArray bytes;
    QString text;
  } whole[] = {
      {"mark before a name", "\xEF\xBB\xBF王", mark + QStringLiteral("王")},
      {"mark alone", "\xEF\xBB\xBF", mark},
      {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBF", mark + mark},
      {"mark inside", "a\xEF\xBB\xBF", QStringLiteral("a") + mark},
      {"empty", "", QString()},
  };
  for (const auto& c : whole) {
    bool valid = false;
    EXPECT_EQ(Utf8Text(c.bytes, &valid), c.text) << c.name;
    EXPECT_TRUE(valid) << c.name;
  }
  const QByteArray malformed[] = {"\xC3(", "\xFF\xFE", "\xED\xA0\x80x", "\xC0\x80", "\xE2\x82", "\xEF\xBB",
                                  "a\xF0\x9F\x98"};
  for (const QByteArray& bytes : malformed) {
    // valid starts as true, so the check shows that Utf8Text sets it to false.
    bool valid = true;
    EXPECT_EQ(Utf8Text(bytes, &valid), QString::fromUtf8(bytes)) << bytes.toHex().constData();
    EXPECT_FALSE(valid) << bytes.toHex().constData();
  }
  bool valid = true;
  // The leading mark is kept, and the truncated lead byte after it reads as one replacement
  // character.
  EXPECT_EQ(Utf8Text("\xEF\xBB\xBF\xC3", &valid), mark + QChar(QChar::ReplacementCharacter));
  EXPECT_FALSE(valid);
}
