#include <gtest/gtest.h>

#include "model/pinyin.h"

using namespace kb;

namespace {

TEST(Pinyin, Names) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"微机室", u"wjs"}, {u"语文", u"yw"},     {u"一年级", u"ynj"}, {u"abc", u"abc"},
      {u"初一A班", u"cyAb"}, {u"", u""},          {u"啊", u"a"},       {u"座", u"z"},
      {u"，", u"，"},       {u"数学3", u"sx3"},  {u"Ωx", u"Ωx"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetPyStr(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
}

TEST(Pinyin, RangeEdgesAndCharactersWithoutLetter) {
  struct Case {
    char16_t in;
    char16_t out;
  } cases[] = {
      {u'八', u'b'},  // B0CB
      {u'擦', u'c'},  // B2C1, the first c
      {u'苛', u'k'},  // BFC1
      {u'帧', u'z'},  // D6A1
      {u'亍', u'z'},  // D8A1: level 2 is not by pinyin, the z range still holds it
      {u'驫', u'z'},  // F351, the last code of z
      {u'驲', u'驲'}, // F352, past the ranges
      {u'丂', u'丂'}, // 8140: GBK extension only
      {u'ㄅ', u'ㄅ'}, // A8C5: a symbol row
      {u'€', u'€'},   // a single byte in code page 936
      {u'\u0E01', u'\u0E01'},  // no code page 936 code at all
  };
  for (const Case& c : cases) EXPECT_EQ(GetPyChar(QChar(c.in)), QChar(c.out)) << int(c.in);
}

TEST(Pinyin, CharactersOutsideTheBasicPlaneKeepTheLength) {
  const QString text = QString::fromUtf16(u"语\U00020000文");
  EXPECT_EQ(GetPyStr(text).size(), text.size());
  EXPECT_EQ(GetPyStr(text).front(), QChar(u'y'));
  EXPECT_EQ(GetPyStr(text).back(), QChar(u'w'));
}

}  // namespace
