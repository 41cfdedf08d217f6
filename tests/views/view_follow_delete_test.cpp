// The main window's view while a record is deleted elsewhere (a property
// sheet left open beside it): the view keeps showing its own record, its grid
// indices following the list, or gives way to the logo once its record is gone.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/case_names.h"
#include "mainwin/LogoPanel.h"
#include "model/cell_primitives.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/room_teacher_ops.h"
#include "model/slots.h"
#include "views/GPKB.h"
#include "views/GpKBGrid.h"
#include "views/KBGrid.h"
#include "views/LjKBGrid.h"
#include "views/grid_views_window.h"

namespace kb {
namespace {

struct FollowCase {
  std::string name;
  QString key;                            // the tree node the view is opened from ("" the school)
  std::function<void(Document&)> change;  // made elsewhere
  QString follows;                        // the view's key after, "" for the logo
};

struct ViewFollows : ::testing::TestWithParam<FollowCase> {};


// The index the view's grid holds for its own record.
int HeldIndex(ViewControl& v) {
  if (auto* b = dynamic_cast<BanKB*>(&v)) return b->KBGrid1()->State().ban;
  if (auto* t = dynamic_cast<TeaKB*>(&v)) return t->KBGrid1()->State().tea;
  return dynamic_cast<LjKB&>(v).LjKBGrid1()->State().lj;
}

int IndexOf(const Document& d, const QString& key) {
  const QString name = key.mid(3);
  if (key.startsWith(QLatin1String("Ste"))) return FindTea(d, name);
  if (key.startsWith(QLatin1String("Sba"))) return FindBan(d, name);
  return key.isEmpty() ? -1 : FindLj(d, name);
}

TEST_P(ViewFollows, ItsOwnRecordOrTheLogo) {
  const FollowCase& c = GetParam();
  test::ScriptedPrompt prompt;
  Document d;
  auto [w, ban, tea, lj] = test::ShowGridViewsWindow(d, prompt);
  // Lessons of every teacher in both classes, so every view shows some.
  for (int b = 0; b < 2; ++b)
    for (int k = 0; k < 4; ++k) ASSERT_EQ(SetKe(d, b, MakeNjs(d, 1 + k, 1 + b, 0), k, false, true), 0);
  if (c.key.isEmpty()) {
    w->Menu_L_AllKB_Click();
  } else {
    w->TreeMouseUp(c.key, Qt::LeftButton, QPoint());
  }
  ViewControl* v = nullptr;
  for (ViewControl* each : {static_cast<ViewControl*>(ban), static_cast<ViewControl*>(tea), static_cast<ViewControl*>(lj)})
    if (each->isVisible()) v = each;
  ASSERT_NE(v, nullptr);
  c.change(d);
  if (c.follows.isEmpty() && !c.key.isEmpty()) {
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(w->PictLogo()->isVisible());
    return;
  }
  ASSERT_TRUE(v->isVisible());
  EXPECT_EQ(v->czStr, c.follows);
  EXPECT_EQ(HeldIndex(*v), IndexOf(d, c.follows));
  const QStringList shown = test::Captions(d, *v);
  EXPECT_FALSE(shown.join(QString()).isEmpty());
  v->ReWrite();
  EXPECT_EQ(shown, test::Captions(d, *v));
}

void DelClass(Document& d, const char16_t* key) { DelBan(d, FindBan(d, QString::fromUtf16(key))); }

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ViewFollows,
    ::testing::Values(
        FollowCase{"teacher_earlier_deleted", "SteBesko", [](Document& d) { DelTea(d, "Aldren"); }, "SteBesko"},
        FollowCase{"teacher_own_deleted", "SteBesko", [](Document& d) { DelTea(d, "Besko"); }, ""},
        FollowCase{"teacher_renamed_then_earlier_deleted", "SteBesko",
                   [](Document& d) {
                     RenameTea(d, "Besko", "Benno");
                     DelTea(d, "Aldren");
                   },
                   "SteBenno"},
        FollowCase{"class_earlier_deleted", "Sba一年级二班", [](Document& d) { DelClass(d, u"一年级一班"); },
                   "Sba一年级二班"},
        FollowCase{"class_own_deleted", "Sba一年级一班", [](Document& d) { DelClass(d, u"一年级一班"); }, ""},
        FollowCase{"grade_own_deleted", "Mlj一年级", [](Document& d) { DelLj(d, "一年级"); }, ""},
        FollowCase{"school_class_deleted", "", [](Document& d) { DelClass(d, u"一年级一班"); }, ""}),
    test::NameFrom<&FollowCase::name>());

TEST(ViewFollowsRoom, ItsOwnRoomOrTheLogo) {
  for (const bool own : {false, true}) {
    test::ScriptedPrompt prompt;
    Document d;
    auto [w, ban, tea, lj] = test::ShowGridViewsWindow(d, prompt);
    auto* gp = new GPKB(d);
    w->InstallView(KbMain::View::GPKB1, gp);
    ASSERT_GE(AddJs(d, QStringLiteral("操场"), QString()), 1);
    w->TreeMouseUp(QStringLiteral("Sjs操场"), Qt::LeftButton, QPoint());
    ASSERT_TRUE(gp->isVisible());
    DelJs(d, own ? QStringLiteral("操场") : QStringLiteral("微机室"));
    EXPECT_EQ(gp->isVisible(), !own);
    EXPECT_EQ(w->PictLogo()->isVisible(), own);
    if (!own) {
      EXPECT_EQ(gp->GpKBGrid1()->State().GpNo, FindJs(d, QStringLiteral("操场")));
      EXPECT_EQ(gp->GpKBGrid1()->Label1()->text(), QStringLiteral("操场的课表"));
    }
  }
}

}  // namespace
}  // namespace kb
