// The tree's 新建 on a grade and on the teachers folder opens the name-entry
// boxes modeless, owned by the main window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "editors/Editors.h"
#include "editors/NewNameBox.h"
#include "editors_support.h"
#include "mainwin/NavTree.h"
#include "model/lookups.h"

namespace kb {
namespace {

// Every test in this fixture shares one window on the template school. Its 新建 handlers reach the
// editors only through the two openers installed in SetUp: a grade's node passes that grade's name
// to OpenNewBan, and the teachers folder calls OpenNewTeacher.
struct TreeOpeners : ::testing::Test {
  void SetUp() override {
    w = test::TemplateWindow(d, prompt);
    ed = std::make_unique<Editors>(d, w.get());
    w->SetNameBoxOpeners([this](const QString& g) { ed->OpenNewBan(g); }, [this] { ed->OpenNewTeacher(); });
  }
  // Right-clicks the node with this key and hides the popup that the right-click shows. It then
  // runs the 新建 handler directly, the same way the tests below do it step by step.
  void Add(const QString& key) {
    w->TreeMouseUp(key, Qt::RightButton, QPoint());
    w->Menu_Right()->hide();
    w->Menu_R_Add_Click();
  }
  // d and prompt are declared before w and ed. They are built first and destroyed last, so the
  // window and the editors never outlive the document and prompt they were given.
  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<KbMain> w;
  std::unique_ptr<Editors> ed;
};

// The key Mlj一年级 names the grade 一年级, so the box opens with that grade already chosen in its
// combo. The typed 三班 then becomes the node Sba一年级三班: the grade and the class name joined under
// the class prefix.
TEST_F(TreeOpeners, NewClassOnAGradeOpensModelessAndTheNodeFollows) {
  w->TreeMouseUp(QStringLiteral("Mlj一年级"), Qt::RightButton, QPoint());
  w->Menu_Right()->hide();
  EXPECT_TRUE(w->Action(QStringLiteral("Menu_R_Add"))->isEnabled());
  EXPECT_EQ(w->Action(QStringLiteral("Menu_R_Add"))->text(), QStringLiteral("新建班"));
  w->Menu_R_Add_Click();
  NewNameBox& box = ed->newBan();
  ASSERT_TRUE(box.isVisible());
  EXPECT_FALSE(box.isModal());
  EXPECT_EQ(box.parentWidget(), w.get());
  EXPECT_EQ(box.Combo1()->currentText(), QStringLiteral("一年级"));
  box.Text1()->setText(QStringLiteral("三班"));
  box.Command1_Click();
  EXPECT_NE(w->TreeView1()->Node(QStringLiteral("Sba一年级三班")), nullptr);
}

TEST_F(TreeOpeners, NewTeacherOnTheFolderOpensModeless) {
  w->TreeMouseUp(QStringLiteral("Mte"), Qt::RightButton, QPoint());
  w->Menu_Right()->hide();
  EXPECT_TRUE(w->Action(QStringLiteral("Menu_R_Add"))->isEnabled());
  w->Menu_R_Add_Click();
  NewNameBox& box = ed->newTeacher();
  ASSERT_TRUE(box.isVisible());
  EXPECT_FALSE(box.isModal());
  box.Text1()->setText(QStringLiteral("王"));
  box.Command1_Click();
  EXPECT_NE(w->TreeView1()->Node(QStringLiteral("Ste王")), nullptr);
}

// A class node and a teacher node must not offer 新建. The action is accepted as either hidden or
// disabled, so the check fails only when it is both visible and enabled.
TEST_F(TreeOpeners, ClassAndTeacherNodesOfferNoNew) {
  for (const QString& key : {QStringLiteral("Sba一年级一班"), QStringLiteral("SteAldren")}) {
    w->TreeMouseUp(key, Qt::RightButton, QPoint());
    w->Menu_Right()->hide();
    EXPECT_FALSE(w->Action(QStringLiteral("Menu_R_Add"))->isVisible() &&
                 w->Action(QStringLiteral("Menu_R_Add"))->isEnabled())
        << key.toStdString();
  }
}

}  // namespace
}  // namespace kb
