// The cell pickers of the class and teacher grids: what they list and say for
// a cell, what a release chooses, and what their menus change.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <functional>

#include "editors/Editors.h"
#include "editors/SelectKM2.h"
#include "editors/SelectKM3.h"
#include "editors/SetKm.h"
#include "editors/km_choices.h"
#include "editors/kmset.h"
#include "editors_support.h"
#include "fixtures/small_school.h"
#include "model/cell_primitives.h"
#include "model/class_subjects.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {
namespace {

// The template school with 语文 of 一年级一班 in two regular cells.
void TemplateWithLessons(Document& d) {
  // The document is rebuilt as the template school, then subject code 0 (语文) of class 0 is set
  // into two slots.
  fixtures::MakeTemplateSchool(d);
  SetKe(d, 0, MakeNjs(d, 1, 1, 0), 0, false, true);
  SetKe(d, 0, MakeNjs(d, 1, 2, 1), 0, false, true);
}

// One table case: a school builder, the class and slot it is checked on, a row to hover, and the
// expected panels. label1 set to null skips the check of the hover verdict.
struct KmCase {
  const char* name;
  std::function<void(Document&)> school;
  int ban;
  std::function<int(const Document&)> slot;
  int hoverRow;
  QString label1;  // of the hovered row
  bool red;
  QString panel1, panel2, panel3;
  int refused;  // how many subject rows show the refused picture
};
// This lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const KmCase& c, std::ostream* os) { *os << c.name; }

class KmChoiceCases : public ::testing::TestWithParam<KmCase> {};

TEST_P(KmChoiceCases, PicturesVerdictAndPanels) {
  const KmCase& c = GetParam();
  Document d;
  c.school(d);
  const int js = c.slot(d);
  // The code already in the cell decides which row starts selected.
  const int km = GetBanKbKm(d, c.ban, js, false);
  const KmChoices k = FillKmChoices(d, c.ban, js, km);
  EXPECT_EQ(k.Panel1, c.panel1);
  ASSERT_GE(k.Rows.size(), 2u);
  // The first two rows are always 清空 and 自动, whatever subjects the class has.
  EXPECT_EQ(k.Rows[0], (PickRow{QStringLiteral("清空"), kPickClear, c.ban, kKmClear}));
  EXPECT_EQ(k.Rows[1], (PickRow{QStringLiteral("自动"), kPickAuto, c.ban, kKmAuto}));
  int refused = 0;
  for (size_t i = 2; i < k.Rows.size(); ++i) {
    // Subject rows follow the class's subjects in order, so row i carries code i − 2.
    EXPECT_EQ(k.Rows[i].Km, static_cast<int>(i) - 2);
    refused += k.Rows[i].Image == kPickRefused;
  }
  EXPECT_EQ(refused, c.refused);
  // Hovering re-checks the one row against the slot and fills the verdict label, its colour and
  // the side panels.
  const PickHover h = HoverKmChoice(d, k, js, c.hoverRow);
  // A null label1 marks a case whose verdict wording is left to the engine's tests. The panels are
  // still checked.
  if (!c.label1.isNull()) {
    EXPECT_EQ(h.Label1, c.label1);
    EXPECT_EQ(h.Red, c.red);
  }
  EXPECT_EQ(h.Panel2, c.panel2);
  EXPECT_EQ(h.Panel3, c.panel3);
}

// In the template school, class 0 has four subjects, so a refused count of 4 means every subject
// row is refused. A count of 1 on an ordinary cell is one refused subject row.
const KmCase kKmCases[] = {
    {"LessonInTheCell", TemplateWithLessons, 0, [](const Document& d) { return MakeNjs(d, 1, 1, 0); }, 2,
     QStringLiteral("语文 ->(47)目前已经是这门课了。"), true, QStringLiteral("一年级一班 正课"),
     QStringLiteral("语文 Aldren"), QStringLiteral("还剩 4 节"), 1},
    {"AutoOnAnOrdinaryCell", TemplateWithLessons, 0, [](const Document& d) { return MakeNjs(d, 1, 1, 0); }, 1,
     QStringLiteral("自动 ->(0)可以排课。"), false, QStringLiteral("一年级一班 正课"), QStringLiteral("自动"), QString(), 1},
    {"ClearOnAnOrdinaryCell", TemplateWithLessons, 0, [](const Document& d) { return MakeNjs(d, 3, 4, 0); }, 0,
     QStringLiteral("清空 ->(0)可以排课。"), false, QStringLiteral("一年级一班 正课"), QString(), QString(), 0},
    {"MoreLessonsPlacedThanRequired",
     [](Document& d) {
       TemplateWithLessons(d);
       // Setting the regular count to 1 while two 语文 lessons are placed gives 1 − 2 = −1
       // remaining, as Panel3 expects.
       d.Ban[0].Kms[0].XZ[0].Ks = 1;
     },
     0, [](const Document& d) { return MakeNjs(d, 3, 4, 0); }, 2, QString(), false, QStringLiteral("一年级一班 正课"),
     QStringLiteral("语文 Aldren"), QStringLiteral("还剩 -1 节"), 1},
    {"EarlyStudyCellCountsItsOwnKind",
     [](Document& d) {
       TemplateWithLessons(d);
       // The early-study count of 3 is counted only against early-study slots, and none holds 语文,
       // so 3 remain.
       d.Ban[0].Kms[0].XZ[1].Ks = 3;
     },
     0, [](const Document& d) { return MakeNjs(d, 0, 3, 0); }, 2, QString(), false, QStringLiteral("一年级一班 早自习"),
     QStringLiteral("语文 Aldren"), QStringLiteral("还剩 3 节"), 3},
    {"EmptyPresetRefusesEveryRow", TemplateWithLessons, 0, [](const Document& d) { return MakeNjs(d, 1, 0, 0); }, 1,
     QStringLiteral("自动 ->(52)预设课程为空，你只能在有预设课的课表上排课。"), true, QStringLiteral("一年级一班 正课"),
     QStringLiteral("自动"), QString(), 4},
    {"MergedCellRefusesEveryRow", small::MakeSmallSchool, small::kB,
     [](const Document&) { return small::Slot(small::kMergedPeriod, small::kMergedDay, 1); }, 0,
     QStringLiteral("清空 ->(60)这一节课是合班课，不能排课或者换课."), true, QStringLiteral("一年级二班 正课"), QString(),
     QString(), 6},
};
// Each instantiation is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, KmChoiceCases, ::testing::ValuesIn(kKmCases), test::CaseName());

// Cases without a label leave the verdict's wording to the engine's tests.
TEST(KmChoices, RemainingCountsBelowZeroAreRefusedButOffered) {
  Document d;
  TemplateWithLessons(d);
  d.Ban[0].Kms[0].XZ[0].Ks = 1;
  const int js = MakeNjs(d, 3, 4, 0);
  // An incoming kKmClear selects row 0 and sets no label, while the over-placed subject's row is
  // still listed, with the refused picture.
  const KmChoices k = FillKmChoices(d, 0, js, kKmClear);
  EXPECT_EQ(k.Selected, 0);
  EXPECT_TRUE(k.Label1.isEmpty());
  EXPECT_EQ(k.Rows[2].Image, kPickRefused);
  EXPECT_TRUE(HoverKmChoice(d, k, js, 2).Red);
}

TEST(KmChoices, SelectionAndLabelFollowTheIncomingCode) {
  Document d;
  TemplateWithLessons(d);
  const int js = MakeNjs(d, 1, 1, 0);
  struct {
    int km;
    int selected;
    QString label;
  } cases[] = {{-3, -1, QString()}, {-2, 0, QString()}, {-1, 1, QStringLiteral("自动")}, {2, 4, QStringLiteral("音乐")},
               {9, -1, QString()}};
  for (const auto& c : cases) {
    const KmChoices k = FillKmChoices(d, 0, js, c.km);
    EXPECT_EQ(k.Selected, c.selected) << c.km;
    EXPECT_EQ(k.Label1, c.label) << c.km;
  }
  // Class 0 is cut to one fresh entry from NewBanKm. That entry is not listed, so only the two
  // fixed rows remain.
  d.Ban[0].Kms.resize(1);
  d.Ban[0].Kms[0] = NewBanKm(d);
  const KmChoices empty = FillKmChoices(d, 0, js, 0);
  EXPECT_EQ(empty.Rows.size(), 2u) << "a class without subjects";
  EXPECT_EQ(empty.Panel1, QStringLiteral("一年级一班 正课"));
}

// --- the windows ---

struct PickerWindows : ::testing::Test {
  void SetUp() override {
    test::App();
    TemplateWithLessons(d);
    // Questions from the model go to the scripted prompt, which records what was asked.
    d.Asker = &prompt;
    ed = std::make_unique<Editors>(d, nullptr);
    // The subject dialog answers from `kmset` (null: as if cancelled).
    ed->SetModalRunner([this](QDialog& dlg) {
      auto* k = qobject_cast<SetKm*>(&dlg);
      // Any other dialog counts as cancelled.
      if (!k) return 0;
      // Each subject dialog's incoming set string is recorded, so a test can check what the dialog
      // was opened with.
      given << k->TheSet;
      if (!kmset.isNull()) k->TheSet = kmset;
      // A return of 1 means accepted with kmset written back, and 0 means cancelled.
      return kmset.isNull() ? 0 : 1;
    });
    js = MakeNjs(d, 1, 1, 0);
  }
  // Opens the class picker on class 0 at the fixture slot, with no teacher (−1) and the given
  // incoming code.
  SelectKM2& OpenKM2(int km) {
    SelectKM2& p = ed->selectKM2();
    p.ban = 0;
    p.js = js;
    p.tea = -1;
    p.km = km;
    p.show();
    return p;
  }
  // Opens the teacher picker with no class (−1) and no code (−1), for the teacher found by name.
  SelectKM3& OpenKM3(const QString& teacher) {
    SelectKM3& p = ed->selectKM3();
    p.ban = -1;
    p.js = js;
    p.tea = FindTea(d, teacher);
    p.km = -1;
    p.show();
    return p;
  }
  static QStringList Captions(const QListWidget& l) {
    QStringList c;
    for (int i = 0; i < l.count(); ++i) c << l.item(i)->text();
    return c;
  }

  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<Editors> ed;
  // kmset is the reply the subject dialog gives. While it is null, the dialog is cancelled.
  QString kmset;
  QStringList given;
  int js = 0;
};

TEST_F(PickerWindows, KM2OpensOnTheCellAndAReleaseChoosesTheRowUnderThePointer) {
  SelectKM2& p = OpenKM2(0);
  EXPECT_EQ(p.windowTitle(), QStringLiteral("选择科目"));
  EXPECT_EQ(p.Label1()->text(), QStringLiteral("语文"));
  EXPECT_EQ(p.Panel(1)->text(), QStringLiteral("一年级一班 正课"));
  // Incoming code 0 selects row 0 + 2 = 2.
  EXPECT_EQ(p.SelectedRow(), 2);
  p.HoverRow(2);
  // Row 2 is 语文, which is already in the cell, so its verdict shows in red.
  EXPECT_EQ(p.Label1()->palette().color(QPalette::WindowText), QColor(Qt::red));
  p.HoverRow(1);
  EXPECT_EQ(p.Label1()->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(p.Panel(2)->text(), QStringLiteral("自动"));
  p.HoverRow(4);
  // The hovered row decides the choice. The middle button also chooses, and row 4 gives code 2.
  p.ListMouseUp(Qt::MiddleButton, QPoint());
  EXPECT_TRUE(p.Chosen);
  EXPECT_EQ(p.km, 2);
  EXPECT_FALSE(p.isVisible());
}

TEST_F(PickerWindows, KM2ClosedOrReleasedWithoutARowChoosesNothing) {
  SelectKM2& p = OpenKM2(kKmUnknown);
  EXPECT_EQ(p.SelectedRow(), -1);
  EXPECT_TRUE(p.Label1()->text().isEmpty());
  // A release with no row hovered chooses nothing and leaves the window open.
  p.ListMouseUp(Qt::LeftButton, QPoint());
  EXPECT_FALSE(p.Chosen);
  EXPECT_TRUE(p.isVisible());
  p.close();
  EXPECT_FALSE(p.Chosen);
  EXPECT_EQ(p.km, kKmUnknown);
}

TEST_F(PickerWindows, KM2MenuNewThenCancelAddsNothing) {
  SelectKM2& p = OpenKM2(0);
  p.HoverRow(0);
  p.ListMouseUp(Qt::RightButton, QPoint(10, 10));
  // The right-button release opens the row menu. With 清空 hovered there is no subject entry to
  // edit.
  EXPECT_FALSE(p.Menu_R_Edit()->isEnabled()) << "no subject behind 清空";
  p.Menu_R()->close();
  const QStringList before = Captions(*p.ListView1());
  p.Menu_R_Add_Click();
  // The first add was cancelled (kmset still null). The dialog was opened with an empty set
  // string, and nothing was added.
  EXPECT_EQ(given, QStringList{QString()});
  EXPECT_EQ(Captions(*p.ListView1()), before);
  kmset = QStringLiteral(",0,美术,Corvel,,,2,0,0");
  p.Menu_R_Add_Click();
  // Once accepted, the new subject becomes class 0's fifth entry (Kms[4]), so it shows as row 4 +
  // 2 = 6, and that row is selected.
  ASSERT_EQ(p.ListView1()->count(), 7);
  EXPECT_EQ(p.ListView1()->item(6)->text(), QStringLiteral("美术"));
  EXPECT_EQ(p.SelectedRow(), 6);
  EXPECT_EQ(d.Ban[0].Kms[4].Tea, QStringLiteral("Corvel"));
}

// The whole-school grid lists the blank class left by deleting the last grade:
// its picker's 新建 says the class takes no subjects, before the subject dialog.
TEST_F(PickerWindows, KM2MenuNewOnAClassOfNoGradeSaysItTakesNoSubjects) {
  // Deleting the only grade leaves class 0 with no grade. 新建 then only warns, and the subject
  // dialog never opens, so given stays empty.
  ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0);
  SelectKM2& p = OpenKM2(kKmAuto);
  kmset = QStringLiteral(",0,美术,Corvel,,,2,0,0");
  p.Menu_R_Add_Click();
  EXPECT_TRUE(given.isEmpty());
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("这个班不属于任何年级，不能设置科目。请先建立年级，再在年级中新建班。"));
  // The class keeps a single entry, and that entry has no name.
  ASSERT_EQ(d.Ban[0].Kms.size(), 1u);
  EXPECT_TRUE(d.Ban[0].Kms[0].Name.isEmpty());
}

TEST_F(PickerWindows, KM2DeleteShiftsTheCodesAndTheClosedPickerChoosesNothing) {
  SelectKM2& p = OpenKM2(2);
  p.HoverRow(1);
  // Deleting with 自动 hovered removes no subject.
  p.Menu_R_Del_Click();
  EXPECT_EQ(d.Ban[0].Kms.size(), 4u) << "自动 deletes nothing";
  p.HoverRow(3);  // 数学
  // Deleting 数学 (code 1) moves 音乐 from code 2 to code 1. The picker's incoming km is renumbered to
  // match.
  p.Menu_R_Del_Click();
  EXPECT_EQ(Captions(*p.ListView1()), (QStringList{"清空", "自动", "语文", "音乐", "电脑"}));
  EXPECT_EQ(p.Choices().Rows[3].Km, 1);
  EXPECT_EQ(p.SelectedRow(), 0);
  EXPECT_EQ(p.km, 1) << "the incoming code follows 音乐";
  EXPECT_EQ(p.Label1()->text(), QStringLiteral("音乐"));
  p.HoverRow(3);
  // Deleting the incoming subject itself leaves km as kKmUnknown and clears the label.
  p.Menu_R_Del_Click();
  EXPECT_EQ(p.km, kKmUnknown);
  EXPECT_TRUE(p.Label1()->text().isEmpty());
  p.close();
  EXPECT_FALSE(p.Chosen);
}

TEST_F(PickerWindows, KM2EditWritesTheEntryAndKeepsItSelected) {
  SelectKM2& p = OpenKM2(0);
  p.HoverRow(3);
  // The subject dialog must be opened with the entry's current set string, so this records it
  // before the edit.
  const QString before = KmsetToStr(d, 0, 1);
  kmset = QStringLiteral("0,1,数学,Besko,,,9,0,0");
  p.Menu_R_Edit_Click();
  EXPECT_EQ(given.back(), before);
  // The reply is written into class 0's entry 1 (数学), so its regular count becomes 9, and row 3
  // stays selected.
  EXPECT_EQ(d.Ban[0].Kms[1].XZ[0].Ks, 9);
  EXPECT_EQ(p.SelectedRow(), 3);
}

TEST_F(PickerWindows, KM3ListsPairsByClassAndChoosesOnlyAPair) {
  SelectKM3& p = OpenKM3(QStringLiteral("Aldren"));
  // The teacher picker lists class-and-subject pairs that Aldren teaches, in class order, after
  // the two fixed rows.
  EXPECT_EQ(Captions(*p.ListView1()), (QStringList{"清空", "自动", "一年级一班 语文", "一年级二班 语文"}));
  // Panel 1 shows only the kind of slot, because no single class applies.
  EXPECT_EQ(p.Panel(1)->text(), QStringLiteral("正课"));
  EXPECT_EQ(p.Choices().Rows[2].Image, kPickRefused) << "the pair already in the slot";
  EXPECT_EQ(p.SelectedRow(), -1);
  p.HoverRow(2);
  EXPECT_EQ(p.Label1()->text(), QStringLiteral("一年级一班 语文 -> 目前已经是这门课了。"));
  p.HoverRow(0);
  // Hovering 清空 keeps the last reason shown but puts 清空 in front of it, and draws it in black.
  EXPECT_EQ(p.Label1()->text(), QStringLiteral("清空 -> 目前已经是这门课了。")) << "the last reason, in black";
  EXPECT_EQ(p.Label1()->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_TRUE(p.Panel(2)->text().isEmpty());
  p.HoverRow(2);
  p.ListMouseUp(Qt::LeftButton, QPoint());
  EXPECT_TRUE(p.Chosen);
  // Choosing row 2 sets both outputs from the pair: class 0 (一年级一班) and subject code 0 (语文).
  EXPECT_EQ(p.ban, 0);
  EXPECT_EQ(p.km, 0);
}

TEST_F(PickerWindows, KM3ClearAutoAndCloseLeaveTheClassUnset) {
  // Rows 0 and 1 are 清空 and 自动, and −1 closes the window instead. All three must leave ban and km
  // at −1.
  for (int row : {0, 1, -1}) {
    SelectKM3& p = OpenKM3(QStringLiteral("Aldren"));
    if (row >= 0) {
      p.HoverRow(row);
      p.ListMouseUp(Qt::LeftButton, QPoint());
      EXPECT_TRUE(p.Chosen) << row;
    } else {
      p.close();
      EXPECT_FALSE(p.Chosen);
    }
    EXPECT_EQ(p.ban, -1) << row;
    EXPECT_EQ(p.km, -1) << row;
  }
}

TEST_F(PickerWindows, KM3MenuDeletesInOneClassAndEditKeepsThePair) {
  SelectKM3& p = OpenKM3(QStringLiteral("Aldren"));
  p.HoverRow(2);
  p.PrepareMenu();
  // There is no 新建 in the teacher picker, because it has no single class to add a subject to.
  EXPECT_FALSE(p.Menu_R_Add()->isEnabled()) << "no class to add a subject to";
  EXPECT_TRUE(p.Menu_R_Edit()->isEnabled());
  p.HoverRow(3);
  kmset = QStringLiteral("1,0,语文,Aldren,,,7,0,0");
  // The edit goes to the pair's own entry, 语文 of class 1.
  p.Menu_R_Edit_Click();
  EXPECT_EQ(d.Ban[1].Kms[0].XZ[0].Ks, 7);
  EXPECT_EQ(p.SelectedRow(), 3);
  // Delete removes 语文 from class 1 only. Class 0's 语文 is still there, and selection falls back to
  // row 0.
  p.Menu_R_Del_Click();
  EXPECT_EQ(FindBanKm(d, 1, QStringLiteral("语文")), -1);
  EXPECT_EQ(FindBanKm(d, 0, QStringLiteral("语文")), 0);
  EXPECT_EQ(Captions(*p.ListView1()), (QStringList{"清空", "自动", "一年级一班 语文"}));
  EXPECT_EQ(p.SelectedRow(), 0);
}

TEST_F(PickerWindows, GridCallsTellAChoiceFromAClose) {
  int row = -1;  // the row the user picks; -1 closes the window
  // This runner plays a whole picker. It rejects the dialog to simulate a close, or hovers a row
  // and releases the left button to choose it.
  ed->SetModalRunner([&row](QDialog& dlg) {
    auto* p = qobject_cast<PickerDialog*>(&dlg);
    if (!p) return 0;
    // The picker must already be filled for the cell before the modal run starts.
    EXPECT_TRUE(p->Loaded());
    if (row < 0) {
      p->reject();
      return 0;
    }
    p->HoverRow(row);
    p->ListMouseUp(Qt::LeftButton, QPoint());
    return 1;
  });
  int km = 0;
  row = 3;
  EXPECT_TRUE(ed->PickClassCell(0, js, km));
  // Row 3 of the class picker is subject code 3 − 2 = 1.
  EXPECT_EQ(km, 1);
  row = -1;
  EXPECT_FALSE(ed->PickClassCell(0, js, km));
  // A closed picker returns false and leaves the caller's km as it was.
  EXPECT_EQ(km, 1);
  int ban = 7;
  row = 3;
  EXPECT_TRUE(ed->PickTeacherCell(FindTea(d, QStringLiteral("Aldren")), js, ban, km));
  // Row 3 of Aldren's list is the pair 一年级二班 语文, so ban becomes 1 and km becomes 0.
  EXPECT_EQ(ban, 1);
  EXPECT_EQ(km, 0);
  row = 0;
  EXPECT_TRUE(ed->PickTeacherCell(FindTea(d, QStringLiteral("Aldren")), js, ban, km));
  EXPECT_EQ(ban, -1) << "清空 names no class";
  row = -1;
  EXPECT_FALSE(ed->PickTeacherCell(FindTea(d, QStringLiteral("Aldren")), js, ban, km));
  // After a close the output stays at −1, the value left by the previous choice.
  EXPECT_EQ(ban, -1);
}

}  // namespace
}  // namespace kb
