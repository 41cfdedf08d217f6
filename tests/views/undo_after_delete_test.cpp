// A lesson dragged in the class grid, its teacher then deleted through the
// tree's context menu, and the drag taken back with the toolbar's undo: the
// lesson comes back without the teacher the school no longer has.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "fixtures/consistency_audit.h"
#include "fixtures/reference_audit.h"
#include "mainwin/mainwin_support.h"
#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "views/BanKB.h"
#include "views/KBGrid.h"
#include "views/grid_views_window.h"

namespace kb {
namespace {

TEST(UndoAfterDelete, TreeDeleteOfTheTeacherThenToolbarUndoLeavesNoTraceOfHim) {
  test::ScriptedPrompt prompt;
  prompt.answers = {Answer::Yes, Answer::Yes};  // whatever the exchange asks
  Document d;
  auto [w, ban, tea, lj] = test::ShowGridViewsWindow(d, prompt);
  const QString aldren = QStringLiteral("Aldren"), yuwen = QStringLiteral("语文");
  const int from = MakeNjs(d, 1, 1, 0), to = MakeNjs(d, 2, 2, 0);
  SetKe(d, 0, from, FindBanKm(d, 0, yuwen), false, true);
  SetKe(d, 0, MakeNjs(d, 3, 3, 0), FindBanKm(d, 0, yuwen), false, true);  // stays where it is

  w->TreeMouseUp(QStringLiteral("Sba一年级一班"), Qt::LeftButton, QPoint());
  KBGrid& g = *ban->KBGrid1();
  g.ComZouClick(2);  // week 1: a label is its slot
  const QRect a = g.LabKB(from).Rect, b = g.LabKB(to).Rect;
  const float x = 100 + float(b.left() - a.left()), y = 100 + float(b.top() - a.top());
  g.LabKB_MouseDown(from, 1, 0, 100, 100);
  g.LabKB_MouseMove(from, 1, 0, x, y);
  g.LabKB_MouseUp(from, 1, 0, x, y);
  ASSERT_EQ(d.Ban[0].Kb[static_cast<size_t>(to)].Tea, aldren);
  ASSERT_TRUE(d.Ban[0].Kb[static_cast<size_t>(from)].Km.isEmpty());

  w->TreeMouseUp(QStringLiteral("Ste") + aldren, Qt::RightButton, QPoint());
  w->Menu_Right()->close();
  w->Action(QStringLiteral("Menu_R_Del"))->trigger();
  ASSERT_LT(FindTea(d, aldren), 0);
  ASSERT_TRUE(w->ToolButton(9)->isEnabled());
  w->ToolButton(9)->trigger();

  // The drag is taken back: the lesson stands where it stood, with the
  // subject's teacher now (none).
  EXPECT_EQ(d.Ban[0].Kb[static_cast<size_t>(from)].Km, yuwen);
  EXPECT_EQ(d.Ban[0].Kb[static_cast<size_t>(from)].Tea, QString());
  EXPECT_TRUE(d.Ban[0].Kb[static_cast<size_t>(to)].Km.isEmpty());
  for (const BanRec& r : d.Ban)
    for (const BanSlot& c : r.Kb) EXPECT_NE(c.Tea, aldren);
  EXPECT_EQ(AuditConsistency(d) + fixtures::AuditReferences(d), QStringList());
  EXPECT_TRUE(w->ToolButton(10)->isEnabled());
  w->ToolButton(10)->trigger();
  EXPECT_EQ(d.Ban[0].Kb[static_cast<size_t>(to)].Km, yuwen);
  EXPECT_EQ(AuditConsistency(d) + fixtures::AuditReferences(d), QStringList());
}

}  // namespace
}  // namespace kb
