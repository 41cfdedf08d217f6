// The preset grid page and the lesson-kind grid as windows: clicks on the
// painted grids, the afternoon gap, scrolling, and what 确定 writes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "editors/editors_support.h"
#include "model/cycle_shape.h"
#include "model/slots.h"
#include "settings/KeXZForm.h"
#include "settings/SystemSet.h"
#include "settings_support.h"

namespace kb {
namespace {

struct Window {
  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<KbMain> win;
  SystemSet* s = nullptr;
  Window() {
    win = test::TemplateWindow(d, prompt);
    d.KbName = QStringLiteral("原课表");  // an empty name is refused as a whole
    s = SystemSet::Open(d, *win);
  }
  ~Window() { delete SystemSet::Instance(); }
  void Press(const char* name) { s->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
  QString Cell(int row, int day) const { return s->YsGrid()->CellAt(row, day).text; }
};

const QString kAuto = QStringLiteral("自动");

TEST(PresetGridWindow, ShowsWeekZeroAndFollowsClicks) {
  Window w;
  w.s->TabStrip1()->setCurrentIndex(2);
  CellGrid& g = *w.s->YsGrid();
  ASSERT_EQ(g.Rows(), 7);
  EXPECT_EQ(g.ColumnHeader(0), QStringLiteral("星期日"));
  EXPECT_EQ(g.RowHeader(6), QStringLiteral("晚自习"));
  EXPECT_EQ(w.Cell(2, 0), QString());
  EXPECT_EQ(w.Cell(2, 1), kAuto);

  test::ClickCell(g, 2, 1);  // 自动 -> the first subject
  EXPECT_EQ(w.Cell(2, 1), QStringLiteral("语文"));
  test::ClickCell(g, 2, 1, Qt::RightButton);
  EXPECT_EQ(w.Cell(2, 1), QString());
  test::ClickCell(g, 2, 1, Qt::MiddleButton);
  EXPECT_EQ(w.Cell(2, 1), kAuto);

  test::ClickRowHeader(g, 3);  // Sunday empty: the whole row becomes 自动
  for (int day = 0; day < 7; ++day) EXPECT_EQ(w.Cell(3, day), kAuto) << day;
  test::ClickColumnHeader(g, 6, Qt::RightButton);  // headings answer the left button only
  EXPECT_EQ(w.Cell(0, 6), QString());
  test::ClickColumnHeader(g, 6);
  for (int p = 0; p < 7; ++p) EXPECT_EQ(w.Cell(p, 6), kAuto) << p;

  // Both weeks of a clicked cell reach the document on 确定.
  w.Press("Command1");
  EXPECT_EQ(w.d.YsKb[static_cast<size_t>(MakeNjs(w.d, 0, 6, 1))], kAuto);
  EXPECT_EQ(w.d.StartWeekDay, 0);
  EXPECT_EQ(w.d.WeekDays, 7);
}

TEST(PresetGridWindow, AfternoonGapAndRowsFromThePeriodList) {
  Window w;
  w.s->TabStrip1()->setCurrentIndex(2);
  CellGrid& g = *w.s->YsGrid();
  // Four morning rows (早自习 and three), then the afternoon set apart.
  const int morningStep = g.CellRect(3, 0).top() - g.CellRect(2, 0).top();
  const int gapStep = g.CellRect(4, 0).top() - g.CellRect(3, 0).top();
  EXPECT_GT(gapStep, morningStep);

  w.s->TabStrip1()->setCurrentIndex(1);
  for (int i = 0; i < 23; ++i) w.Press("Command3");
  w.s->TabStrip1()->setCurrentIndex(2);
  EXPECT_EQ(g.Rows(), 30);
  EXPECT_EQ(w.Cell(29, 3), QString());  // added periods start empty
  w.s->show();
  QApplication::processEvents();
  EXPECT_GT(w.s->VScroll1()->maximum(), 0);
  EXPECT_TRUE(w.s->VScroll1()->isVisible());
}

TEST(PresetGridWindow, KindsButtonChangingTheCycleThenOkKeepsEveryPreset) {
  Window w;
  w.s->TabStrip1()->setCurrentIndex(2);
  CellGrid& g = *w.s->YsGrid();
  test::ClickCell(g, 1, 1);                   // 语文
  test::ClickCell(g, 1, 2);
  test::ClickCell(g, 1, 2);                   // 数学
  test::ClickCell(g, 5, 0, Qt::RightButton);  // 自动 on a Sunday
  w.s->Combo1()->setEditText(QStringLiteral("1"));
  w.prompt.answers = {Answer::Yes};
  w.Press("Command7");
  ASSERT_EQ(w.d.WeekNum, 1);
  EXPECT_EQ(w.Cell(1, 2), QStringLiteral("数学"));
  w.Press("Command1");
  ASSERT_EQ(w.d.YsKb.size(), 49u);
  EXPECT_EQ(w.d.YsKb[static_cast<size_t>(MakeNjs(w.d, 1, 1, 0))], QStringLiteral("语文"));
  EXPECT_EQ(w.d.YsKb[static_cast<size_t>(MakeNjs(w.d, 1, 2, 0))], QStringLiteral("数学"));
  EXPECT_EQ(w.d.YsKb[static_cast<size_t>(MakeNjs(w.d, 5, 0, 0))], kAuto);
  EXPECT_EQ(w.d.YsKb[static_cast<size_t>(MakeNjs(w.d, 3, 4, 0))], kAuto);
  EXPECT_EQ(w.d.YsKb[static_cast<size_t>(MakeNjs(w.d, 3, 6, 0))], QString());
  EXPECT_EQ(w.prompt.asked.size(), 1u);
}

TEST(KindGridWindow, ClicksThenOkWriteEveryWeek) {
  Window w;
  w.Press("Command7");
  KeXZForm* k = w.s->KindForm();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->windowTitle(), QStringLiteral("设置每一节课的性质"));
  CellGrid& g = *k->Picture1();
  ASSERT_EQ(g.Rows(), 7);
  EXPECT_EQ(g.CellAt(6, 1).text, QStringLiteral("晚自习"));
  test::ClickCell(g, 6, 1);  // wraps
  EXPECT_EQ(g.CellAt(6, 1).text, QStringLiteral("正课"));
  test::ClickRowHeader(g, 2);
  for (int day = 0; day < 7; ++day) EXPECT_EQ(g.CellAt(2, day).text, QStringLiteral("早自习")) << day;
  test::ClickColumnHeader(g, 0);  // from 早自习 on top
  for (int p = 0; p < 7; ++p) EXPECT_EQ(g.CellAt(p, 0).text, QStringLiteral("晚自习")) << p;
  k->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  for (int week = 0; week < 2; ++week) {
    EXPECT_EQ(w.d.KbXZ[static_cast<size_t>(MakeNjs(w.d, 6, 1, week))], 0);
    EXPECT_EQ(w.d.KbXZ[static_cast<size_t>(MakeNjs(w.d, 2, 3, week))], 1);
    EXPECT_EQ(w.d.KbXZ[static_cast<size_t>(MakeNjs(w.d, 4, 0, week))], 2);
  }
}

TEST(KindGridWindow, CancelWritesNothing) {
  Window w;
  w.Press("Command7");
  const auto before = w.d.KbXZ;
  KeXZForm* k = w.s->KindForm();
  test::ClickRowHeader(*k->Picture1(), 1);
  k->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  EXPECT_EQ(w.d.KbXZ, before);
}

TEST(KindGridWindow, PeriodsCutWhileOpen) {
  Window w;
  w.Press("Command7");
  KeXZForm* k = w.s->KindForm();
  ASSERT_NE(k, nullptr);
  test::ClickRowHeader(*k->Picture1(), 6);  // 晚自习 -> 正课, in a period about to go
  test::ClickRowHeader(*k->Picture1(), 1);  // 正课 -> 早自习
  w.s->TabStrip1()->setCurrentIndex(1);
  w.Press("Command4");
  w.Press("Command4");
  w.Press("Command7");  // applies five periods; the open grid only comes to the front
  ASSERT_EQ(w.d.DayKs, 5);
  EXPECT_EQ(w.s->KindForm(), k);
  EXPECT_EQ(k->Picture1()->Rows(), 7);
  k->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  ASSERT_EQ(w.d.KbXZ.size(), SlotCount(w.d));
  EXPECT_EQ(w.d.KbXZ[static_cast<size_t>(MakeNjs(w.d, 1, 3, 1))], 1);
}

}  // namespace
}  // namespace kb
