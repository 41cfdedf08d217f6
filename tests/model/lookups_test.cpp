/*
 * Checks the name and index lookups of the model on a small hand-built document. SetUp fills a
 * two-class document with repeated names and a few set cells. The main test runs every lookup into
 * a table of labelled cases: the first match wins for most lists, FindGp returns the last match,
 * and GetBanKmIndex and GetBanKbKm return -1, -2 or -3 for the auto, empty and unknown cases. A
 * last test on a bare InitData document shows that empty names match the blank entries at index 0.
 */
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/init_data.h"
#include "model/lookups.h"
#include "model/slots.h"

using namespace kb;

namespace {

// A small school: one grade with two classes, the second with its own presets.
class Lookups : public ::testing::Test {
 protected:
  // Rebuilt by SetUp before every TEST_F, so a test that changes it, as
  // EffectivePresetIsOwnOrSchool does, cannot affect the next one.
  Document d;
  void SetUp() override {
    // InitData runs first, and the assignments below then replace its lists, including the blank
    // entries that the last test relies on.
    InitData(d);
    // Two periods, seven days and one week give 2 × 7 × 1 = 14 slots, so YsKb and every class Kb
    // get 14 entries.
    d.DayKs = 2;
    d.WeekNum = 1;
    d.KeXZ = {QStringLiteral("正课"), QStringLiteral("早自习"), QStringLiteral("晚自习")};
    d.YsKb.assign(14, AutoYs());
    // Slots 0 and 1 give the preset cases: slot 0 is empty (code -2) and slot 1 names 数学 (code
    // -3). Every other slot stays auto (code -1).
    d.YsKb[0] = QString();
    d.YsKb[1] = QStringLiteral("数学");
    d.Lj = {LjRec{QStringLiteral("一年级"), QStringLiteral("一.")}};
    d.Ban.resize(2);
    for (int b = 0; b < 2; ++b) {
      d.Ban[b].LjName = QStringLiteral("一年级");
      d.Ban[b].Name = b == 0 ? QStringLiteral("一班") : QStringLiteral("二班");
      d.Ban[b].Kb.assign(14, BanSlot{});
      // 语文 appears twice, and only the second copy has a teacher. FindBanKm therefore returns 0,
      // while FindBanKmTea with Besko returns 2 and with Aldren returns -1.
      d.Ban[b].Kms = {BanKm{QStringLiteral("语文")}, BanKm{QStringLiteral("数学")},
                      BanKm{QStringLiteral("语文")}};
      d.Ban[b].Kms[2].Tea = QStringLiteral("Besko");
    }
    // Class 1 uses its own preset 音乐 everywhere, so GetBanYs for it differs from the school's 数学
    // at slot 1 until UseOwnYs is cleared.
    d.Ban[1].UseOwnYs = true;
    for (auto& s : d.Ban[1].Kb) s.Ys = QStringLiteral("音乐");
    // Slot 3 holds a subject the class takes (index 1), and slot 4 holds 物理, which is not in Kms
    // (code -3).
    d.Ban[0].Kb[3].Km = QStringLiteral("数学");
    d.Ban[0].Kb[4].Km = QStringLiteral("物理");
    // Aldren appears at 0 and 2 with different PY values, so FindTea has to return the first.
    d.Tea = {TeaRec{QStringLiteral("Aldren"), QStringLiteral("ald")}, TeaRec{QStringLiteral("Besko"), QStringLiteral("bsk")},
             TeaRec{QStringLiteral("Aldren"), QStringLiteral("ald2")}};
    d.Js = {JsRec{QStringLiteral("微机室")}, JsRec{QStringLiteral("微机室")}};
    // 语文 appears at 0 and 2, and FindGp is expected to return 2, unlike the other Find functions.
    d.Gp = {GpRec{QStringLiteral("语文")}, GpRec{QStringLiteral("理科组")}, GpRec{QStringLiteral("语文")}};
  }
};

TEST_F(Lookups, NamesFindFirstExceptGroupsFindLast) {
  // Each lookup runs when the array is built, after SetUp, and its label is streamed with a
  // failing comparison.
  struct Case {
    const char* what;
    int got, want;
  } cases[] = {
      {"room: first of two", FindJs(d, QStringLiteral("微机室")), 0},
      {"room: missing", FindJs(d, QStringLiteral("机房")), -1},
      {"teacher: first of two", FindTea(d, QStringLiteral("Aldren")), 0},
      {"teacher: case matters", FindTea(d, QStringLiteral("aldren")), -1},
      {"teacher by pinyin", FindTeaPy(d, QStringLiteral("bsk")), 1},
      {"group: last of two", FindGp(d, QStringLiteral("语文")), 2},
      {"group: missing", FindGp(d, QStringLiteral("历史")), -1},
      {"grade", FindLj(d, QStringLiteral("一年级")), 0},
      {"class by key", FindBan(d, QStringLiteral("一年级二班")), 1},
      {"class name alone", FindBan(d, QStringLiteral("二班")), -1},
      {"class subject: first", FindBanKm(d, 0, QStringLiteral("语文")), 0},
      {"class subject with teacher", FindBanKmTea(d, 0, QStringLiteral("Besko"), QStringLiteral("语文")), 2},
      {"class subject, no such teacher", FindBanKmTea(d, 0, QStringLiteral("Aldren"), QStringLiteral("语文")), -1},
      {"GetBanKmIndex empty", GetBanKmIndex(d, 0, QString()), -2},
      {"GetBanKmIndex auto", GetBanKmIndex(d, 0, QStringLiteral("自动")), -1},
      {"GetBanKmIndex unknown", GetBanKmIndex(d, 0, QStringLiteral("物理")), -3},
      {"GetBanKmIndex known", GetBanKmIndex(d, 0, QStringLiteral("数学")), 1},
      {"cell subject", GetNjsBanKm(d, 0, 3), 1},
      {"empty cell in a class with subjects", GetNjsBanKm(d, 0, 5), -1},
      {"negative slot", GetNjsBanKm(d, 0, -1), -1},
      {"slot past the end", GetNjsBanKm(d, 0, 14), -1},
      {"kind", GetKeXZIndex(d, QStringLiteral("晚自习")), 2},
      {"kind: no partial match", GetKeXZIndex(d, QStringLiteral("自习")), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// When useYs is false, an empty cell ignores the preset and gives -2, even where the preset is
// auto.
TEST_F(Lookups, CellCodesFromLessonOrPreset) {
  struct Case {
    const char* what;
    int ban, njs;
    bool useYs;
    int want;
  } cases[] = {
      {"lesson in the cell", 0, 3, true, 1},
      {"lesson not taken by the class", 0, 4, false, -3},
      {"empty cell, preset auto", 0, 5, true, -1},
      {"empty cell, preset empty", 0, 0, true, -2},
      {"empty cell, preset names a subject", 0, 1, true, -3},
      {"empty cell without presets", 0, 5, false, -2},
  };
  for (const auto& c : cases) EXPECT_EQ(GetBanKbKm(d, c.ban, c.njs, c.useYs), c.want) << c.what;
}

// GetBanYs returns the class's own slot preset when UseOwnYs is set and the school YsKb entry
// otherwise. A class index of -1 gives an empty string.
TEST_F(Lookups, EffectivePresetIsOwnOrSchool) {
  EXPECT_EQ(GetBanYs(d, 0, 1), QStringLiteral("数学"));  // school preset
  EXPECT_EQ(GetBanYs(d, 1, 1), QStringLiteral("音乐"));  // own preset
  d.Ban[1].UseOwnYs = false;
  EXPECT_EQ(GetBanYs(d, 1, 1), QStringLiteral("数学"));
  EXPECT_EQ(GetBanYs(d, -1, 1), QString());
}

// After InitData alone, teacher, class and class subject each hold one blank entry at index 0, so
// an empty name finds 0. The blank class has no slots yet, so GetNjsBanKm gives -1.
TEST(LookupsEmptyDocument, EmptyNameFindsTheEmptyEntry) {
  Document d;
  InitData(d);
  EXPECT_EQ(FindTea(d, QString()), 0);
  EXPECT_EQ(FindBanKm(d, 0, QString()), 0);
  EXPECT_EQ(GetNjsBanKm(d, 0, 0), -1);  // the empty class has no cells yet
  EXPECT_EQ(GetBanKmIndex(d, 0, QString()), -2);
  EXPECT_EQ(GetBanKmIndex(d, 0, QStringLiteral("自动")), -1);
  EXPECT_EQ(FindBan(d, QString()), 0);
}

}  // namespace
