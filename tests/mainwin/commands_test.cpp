// The menu-bar and context-menu commands of the main window, on the template
// school, with scripted answers to every question and input box.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "engine/class_run.h"
#include "fixtures/template_school.h"
#include "mainwin/KbMain.h"
#include "mainwin/LogoPanel.h"
#include "mainwin/NavTree.h"
#include "mainwin/PlaceholderView.h"
#include "mainwin_support.h"
#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/move_history.h"
#include "model/room_teacher_ops.h"
#include "model/slots.h"
#include "model/tree_rebuild.h"

namespace kb {
namespace {

using test::ScriptedInput;

// Each test starts from a fresh Document filled as the template school, with the window asking its
// questions through prompt and its input boxes through input. Both scripts answer in order; once
// empty, the prompt answers Cancel and the input box returns an empty string.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TemplateWindow fills d, points d.Asker at prompt and builds the tree, so d and prompt must
    // exist before this call; declaring them above w guarantees it.
    w = test::TemplateWindow(d, prompt);
    // From here on every input box the window opens is answered from input.answers, and its
    // question and default text are recorded.
    w->SetInputBox(&input);
  }

  // Fires the action found by object name directly, so the test runs its connected handler without
  // opening a menu.
  void Trigger(const char* name) { w->Action(QString::fromLatin1(name))->trigger(); }
  // A right click on the node, then the context menu's item.
  void Context(const QString& key, const char* item) {
    // A right-button release on the node selects it and sets up Menu_Right's items for that node;
    // the menu is closed at once, and the item's visible and enabled state is asserted so an item
    // not offered for the node fails instead of running.
    w->TreeMouseUp(key, Qt::RightButton, QPoint());
    w->Menu_Right()->close();
    QAction* a = w->Action(QString::fromLatin1(item));
    ASSERT_TRUE(a->isVisible() && a->isEnabled()) << item;
    a->trigger();
  }
  // Visibility is judged relative to the view area, so it holds even though the window is never
  // shown on screen.
  bool Visible(QWidget* v) { return v->isVisibleTo(w->Picture1()); }
  ViewControl* View(KbMain::View v) { return w->ViewOf(v); }
  // Places subject km of class ban in slot njs as a new undo step.
  void Place(int ban, int njs, const char* km) {
    d.history().SetDqPoint(0);
    // FindBanKm looks the subject up among class ban's own subjects and SetKe places that subject
    // in slot njs.
    SetKe(d, ban, njs, FindBanKm(d, ban, QString::fromUtf8(km)), false, false);
  }
  int Lessons(int ban) {
    int n = 0;
    // Counts the slots of the class that hold a subject; merged lesson slots count as well, since
    // they hold the merged subject.
    for (const BanSlot& c : d.Ban[static_cast<size_t>(ban)].Kb) n += c.Km.isEmpty() ? 0 : 1;
    return n;
  }
  // Keeps the list's order, so comparisons also check where new entries were appended.
  QStringList Names(const std::vector<JsRec>& v) {
    QStringList out;
    for (const JsRec& r : v) out << r.Name;
    return out;
  }

  Document d;
  test::ScriptedPrompt prompt;
  ScriptedInput input;
  // Members are destroyed in reverse order, so the window goes first, before the prompt, input box
  // and document it refers to.
  std::unique_ptr<KbMain> w;
};

// --- Edit menu ---

// A school with a lesson left to scheduling (slot 16), a lesson under a subject
// preset (slot 18) and a merged 音乐 lesson of both classes with Corvel at
// Tuesday's second period (weekly cell 16, slots 32 and 33).
class EditTest : public CommandsTest {
 protected:
  // The merged lesson is placed through its weekly day-period array rather than by slot; the
  // header comment's slot 32 maps to weekly cell 16, shared with slot 33.
  static constexpr int kAuto = 16, kFixed = 18, kMerged = 32;
  void SetUp() override {
    CommandsTest::SetUp();
    // Both the school preset and class 0's own preset at kFixed name 数学, and UseOwnYs makes class
    // 0 read its own; ClearAll later shows the two being handled differently.
    d.YsKb[kFixed] = QStringLiteral("数学");
    d.Ban[0].Kb[kFixed].Ys = QStringLiteral("数学");
    d.Ban[0].UseOwnYs = true;
    Place(0, kAuto, "语文");
    Place(0, kFixed, "数学");
    HbRec h;
    h.Teas = {QStringLiteral("Corvel")};
    h.Bans = {QStringLiteral("一年级一班"), QStringLiteral("一年级二班")};
    h.Km = QStringLiteral("音乐");
    h.Week = -1;
    // One entry per period of each of the seven days; GetKsDay turns the slot into that index, and
    // a 1 marks the merged lesson's time.
    h.Kb.assign(static_cast<size_t>(d.DayKs * 7), 0);
    h.Kb[static_cast<size_t>(GetKsDay(d, kMerged))] = 1;
    d.Hb = {h};
    // ReSetHb writes the merged lesson into both classes' slots and into Corvel's tables; the
    // later assert on class 1 checks that it reached the second class.
    ReSetHb(d);
    // Class 1 also gets an ordinary lesson at kAuto, so the clearing commands are seen to reach
    // every class and not only class 0.
    Place(1, kAuto, "数学");
    ASSERT_EQ(d.Ban[0].Kb[kAuto].Km, QStringLiteral("语文"));
    ASSERT_EQ(d.Ban[0].Kb[kFixed].Km, QStringLiteral("数学"));
    ASSERT_EQ(d.Ban[1].Kb[kMerged].Ts, 1);
    // A non-empty history lets each test show that its command empties it.
    ASSERT_GT(d.history().Count(), 0);
  }
  int Corvel() { return FindTea(d, QStringLiteral("Corvel")); }
};

// Only lessons placed without a preset or merging go: both classes lose the kAuto lesson and
// Aldren's slot goes back to -1, the teacher table's value for no lesson, while the preset and
// merged lessons stay in place.
TEST_F(EditTest, ClearAutoKeepsPresetAndMergedLessonsAndEmptiesTheHistory) {
  Trigger("Menu_E_ClearaAuto");
  EXPECT_TRUE(d.Ban[0].Kb[kAuto].Km.isEmpty());
  EXPECT_TRUE(d.Ban[1].Kb[kAuto].Km.isEmpty());
  EXPECT_EQ(d.Tea[static_cast<size_t>(FindTea(d, QStringLiteral("Aldren")))].Kb[kAuto], -1);
  EXPECT_EQ(d.Ban[0].Kb[kFixed].Km, QStringLiteral("数学"));
  for (int b : {0, 1}) {
    EXPECT_EQ(d.Ban[static_cast<size_t>(b)].Kb[kMerged].Km, QStringLiteral("音乐"));
    EXPECT_EQ(d.Ban[static_cast<size_t>(b)].Kb[kMerged].Ts, 1);
  }
  EXPECT_EQ(d.Tea[static_cast<size_t>(Corvel())].Dk[kMerged], 1);
  EXPECT_EQ(d.history().Count(), 0);
  // Toolbar button 9 is undo; with the history emptied it is disabled.
  EXPECT_FALSE(w->ToolButton(9)->isEnabled());
  EXPECT_TRUE(prompt.asked.empty());  // nothing is asked
}

// Every class slot loses its subject, teacher, merged-lesson count and Lt value, and every teacher
// slot goes back to -1 in Kb and 0 in Dk.
TEST_F(EditTest, ClearAllEmptiesEveryCellAndTheMergedLessonsTimes) {
  Trigger("Menu_E_ClearAll");
  for (int b : {0, 1}) {
    EXPECT_EQ(Lessons(b), 0) << b;
    for (const BanSlot& c : d.Ban[static_cast<size_t>(b)].Kb) {
      EXPECT_EQ(c.Ts, 0);
      EXPECT_TRUE(c.Tea.isEmpty());
      EXPECT_EQ(c.Lt, 0);
    }
  }
  // Own presets that named something read "自动"; the school's preset stays.
  EXPECT_EQ(d.Ban[0].Kb[kFixed].Ys, QStringLiteral("自动"));
  EXPECT_EQ(d.YsKb[kFixed], QStringLiteral("数学"));
  for (const TeaRec& t : d.Tea) {
    for (size_t s = 0; s < t.Kb.size(); ++s) {
      EXPECT_EQ(t.Kb[s], -1) << t.Name.toStdString() << " " << s;
      EXPECT_EQ(t.Dk[s], 0);
    }
  }
  // The merged lesson is still there, with no time left.
  ASSERT_EQ(d.Hb.size(), 1u);
  EXPECT_EQ(d.Hb[0].Km, QStringLiteral("音乐"));
  EXPECT_EQ(d.Hb[0].Bans.size(), 2);
  // Before the command one cell of the merged lesson's weekly array held 1; afterwards none does,
  // while the record keeps its subject and both classes.
  EXPECT_EQ(std::count(d.Hb[0].Kb.begin(), d.Hb[0].Kb.end(), 1), 0);
  EXPECT_EQ(d.history().Count(), 0);
}

// The same requirement text is put on a class subject, a teacher, a group, a group's subject field
// and a classroom; only the classroom keeps it.
TEST_F(EditTest, ClearRequirementsKeepsTheClassroomsAndTakesOutMergedLessons) {
  const QString ts = QStringLiteral("1|1");
  d.Ban[0].Kms[0].Ts = ts;
  d.Tea[0].TsStr = ts;
  d.Gp[0].TsStr = ts;
  d.Gp[0].TsKm = ts;
  d.Js[0].TsStr = ts;
  Trigger("Menu_E_ClearTS");
  EXPECT_TRUE(d.Ban[0].Kms[0].Ts.isEmpty());
  EXPECT_TRUE(d.Tea[0].TsStr.isEmpty());
  EXPECT_TRUE(d.Gp[0].TsStr.isEmpty());
  EXPECT_TRUE(d.Gp[0].TsKm.isEmpty());
  EXPECT_EQ(d.Js[0].TsStr, ts);
  // The merged lesson leaves the timetable too: both classes' slots are emptied and Corvel's Dk
  // and Kb go back to 0 and -1.
  for (int b : {0, 1}) {
    EXPECT_TRUE(d.Ban[static_cast<size_t>(b)].Kb[kMerged].Km.isEmpty());
    EXPECT_EQ(d.Ban[static_cast<size_t>(b)].Kb[kMerged].Ts, 0);
  }
  EXPECT_EQ(d.Tea[static_cast<size_t>(Corvel())].Dk[kMerged], 0);
  EXPECT_EQ(d.Tea[static_cast<size_t>(Corvel())].Kb[kMerged], -1);
  EXPECT_EQ(d.Ban[0].Kb[kAuto].Km, QStringLiteral("语文"));  // ordinary lessons stay
  EXPECT_EQ(d.history().Count(), 0);
}

// Group memberships are emptied on teachers and class subjects alike, followed by a single OK
// message.
TEST_F(EditTest, ResetGroupsEmptiesMembershipsAndSaysSo) {
  d.Tea[0].Gp = QStringLiteral("文科组");
  d.Ban[1].Kms[2].Gp = QStringLiteral("文科组");
  Trigger("Menu_E_RestTgp");
  EXPECT_TRUE(d.Tea[0].Gp.isEmpty());
  EXPECT_TRUE(d.Ban[1].Kms[2].Gp.isEmpty());
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("设置完毕！"));
  EXPECT_EQ(prompt.asked[0].second, Buttons::OK);
}

TEST_F(EditTest, ClearTimetableOfAGradeOrAClassFromTheTree) {
  // A class node clears only that class, here class 1's kAuto lesson.
  Context(QStringLiteral("Sba一年级二班"), "Menu_R_ClearKb");
  EXPECT_TRUE(d.Ban[1].Kb[kAuto].Km.isEmpty());
  EXPECT_EQ(d.Ban[0].Kb[kAuto].Km, QStringLiteral("语文"));  // another class
  EXPECT_EQ(d.history().Count(), 0);
  // A second ordinary lesson in class 0 shows that the grade-level clear empties every ordinary
  // slot of its classes, not just kAuto.
  Place(0, 40, "语文");
  Context(QStringLiteral("Mlj一年级"), "Menu_R_ClearKb");
  EXPECT_TRUE(d.Ban[0].Kb[kAuto].Km.isEmpty());
  EXPECT_TRUE(d.Ban[0].Kb[40].Km.isEmpty());
  EXPECT_EQ(d.Ban[0].Kb[kFixed].Km, QStringLiteral("数学"));  // under a subject preset
  EXPECT_EQ(d.Ban[0].Kb[kMerged].Ts, 1);                      // merged
  EXPECT_EQ(d.history().Count(), 0);
}

// --- View menu ---

struct ClassLookup {
  const char* answer;
  const char* key;  // null: nothing found, nothing changes
};

// Text holding "级" is looked up as a full class key only; other text is read as grade short name,
// a dot and class short name, after trimming. When nothing matches, the view area is left as it
// was.
TEST_F(CommandsTest, ClassTimetableByKeyWithGradeOrByShortNames) {
  const ClassLookup cases[] = {
      {"一年级二班", "Sba一年级二班"},   // holds "级": a full class key
      {"  一.一 ", "Sba一年级一班"},     // grade short name and class short name, trimmed
      {"一年级", nullptr},               // holds "级" but is no class key
      {"一.三", nullptr},  {"6.5", nullptr}, {"", nullptr},
  };
  // The history holds exactly one step before the loop, so a count of 1 at the end shows no lookup
  // touched it.
  d.history().Clear();
  Place(0, 16, "语文");
  for (const ClassLookup& c : cases) {
    // Each case starts from a blank view area with only the logo shown, so a failed lookup is seen
    // by the logo staying up rather than by an earlier case's view.
    w->CleaScr();
    w->PictLogo()->show();
    input.answers = {QString::fromUtf8(c.answer)};
    Trigger("Menu_L_BanKb");
    // One question per trigger; takeFirst empties the record again for the next case.
    ASSERT_EQ(input.asked.size(), 1);
    EXPECT_EQ(input.asked.takeFirst(), QStringLiteral("请输入班级的名称或者简称（如“2006级3班”、“6.5”）：")) << c.answer;
    ViewControl* v = View(KbMain::View::BanKB1);
    if (!c.key) {
      EXPECT_TRUE(Visible(w->PictLogo())) << c.answer;
      EXPECT_FALSE(Visible(v)) << c.answer;
      continue;
    }
    EXPECT_TRUE(Visible(v)) << c.answer;
    EXPECT_FALSE(Visible(w->PictLogo())) << c.answer;
    EXPECT_EQ(v->czStr, QString::fromUtf8(c.key));
    // A successful lookup also selects the class's node in the tree.
    EXPECT_EQ(w->TreeView1()->SelectedKey(), QString::fromUtf8(c.key));
  }
  EXPECT_EQ(w->CurKey(), QStringLiteral("Mlj"));  // the menu never moves the current key
  EXPECT_EQ(d.history().Count(), 1);              // nor touches the history
}

TEST_F(CommandsTest, TeacherTimetableByChineseNameOrPinyinCode) {
  // AddTea returns the new teacher's index, negative when nothing was added.
  ASSERT_GE(AddTea(d, QStringLiteral("张三"), QStringLiteral("zs")), 0);
  const ClassLookup cases[] = {
      {"张三", "Ste张三"},      // begins with a double-byte character: by name
      {" zs ", "Ste张三"},      // else by pinyin code
      {"ald", "SteAldren"},
      {"Aldren", nullptr},      // a Latin name is looked up as a code only
      {"李四", nullptr},
      {"", nullptr},
  };
  // Text beginning with a double-byte character is matched against names, anything else against
  // pinyin codes after trimming; "Aldren" fails because no teacher has it as a code.
  for (const ClassLookup& c : cases) {
    w->CleaScr();
    w->PictLogo()->show();
    input.answers = {QString::fromUtf8(c.answer)};
    Trigger("Menu_L_TeaKB");
    EXPECT_EQ(input.asked.takeFirst(), QStringLiteral("请输入教师姓名或者拼音码："));
    ViewControl* v = View(KbMain::View::TeaKB1);
    if (!c.key) {
      EXPECT_TRUE(Visible(w->PictLogo())) << c.answer;
      EXPECT_FALSE(Visible(v)) << c.answer;
      continue;
    }
    EXPECT_TRUE(Visible(v)) << c.answer;
    EXPECT_EQ(v->czStr, QString::fromUtf8(c.key));
    EXPECT_EQ(w->TreeView1()->SelectedKey(), QString::fromUtf8(c.key));
  }
  EXPECT_TRUE(prompt.asked.empty());  // nothing found is no message
}

TEST_F(CommandsTest, WholeSchoolShowsTheGradeViewWithAnEmptyKey) {
  // Selecting a class first makes it the current key, so the test can show that the whole-school
  // view does not replace it.
  w->TreeMouseUp(QStringLiteral("Sba一年级一班"), Qt::LeftButton, QPoint());
  Place(0, 16, "语文");
  Trigger("Menu_L_AllKB");
  ViewControl* v = View(KbMain::View::LjKB1);
  EXPECT_TRUE(Visible(v));
  EXPECT_FALSE(Visible(View(KbMain::View::BanKB1)));
  EXPECT_TRUE(v->czStr.isEmpty());
  // The grade view is written exactly once, with an empty key standing for the whole school.
  EXPECT_EQ(static_cast<PlaceholderView*>(v)->ReWrites(), 1);
  EXPECT_EQ(w->CurKey(), QStringLiteral("Sba一年级一班"));
  EXPECT_EQ(d.history().Count(), 1);
}

// --- context menu ---

TEST_F(CommandsTest, NewClassroomsAndSubjectsFromOneTypedLine) {
  // Two answers, used in turn by the classroom add and then by the subject add. Blank pieces are
  // dropped and each name is trimmed, so " a| b ||c" adds a, b and c after the existing 微机室.
  input.answers = {QStringLiteral(" a| b ||c"), QStringLiteral(" 物理 |微机室| |化学")};
  Context(QStringLiteral("Mjs"), "Menu_R_Add");
  EXPECT_EQ(input.asked.value(0), QStringLiteral("请输入新教室的名字（多个名字间用\"|\"分开）："));
  EXPECT_EQ(Names(d.Js), QStringList({"微机室", "a", "b", "c"}));
  QTreeWidgetItem* rooms = w->TreeView1()->Node(QStringLiteral("Mjs"));
  ASSERT_EQ(rooms->childCount(), 4);
  // The last room node is keyed by "Sjs" plus the name.
  EXPECT_EQ(NavTree::Key(rooms->child(3)), QStringLiteral("Sjsc"));

  const size_t before = d.Gp.size();
  Context(QStringLiteral("Mgp"), "Menu_R_Add");
  EXPECT_EQ(input.asked.value(1), QStringLiteral("请输入新科目或者组的名字（多个名字间用\"|\"分开）："));
  ASSERT_EQ(d.Gp.size(), before + 3);  // "微机室" is new among the subjects
  for (size_t i = before; i < d.Gp.size(); ++i) {
    EXPECT_TRUE(d.Gp[i].IsKm);
    EXPECT_EQ(d.Gp[i].Main, 0);  // "待定"
  }
  EXPECT_EQ(d.Gp[before].Name, QStringLiteral("物理"));
  EXPECT_EQ(d.Gp.back().Name, QStringLiteral("化学"));

  // A cancelled box adds nothing.
  Context(QStringLiteral("Mjs"), "Menu_R_Add");
  EXPECT_EQ(d.Js.size(), 4u);
  EXPECT_TRUE(Visible(w->PictLogo()));  // the view area does not change
}

// A "," in one of the names refuses the whole text, which is offered again.
TEST_F(CommandsTest, NewNamesWithACommaAreOfferedAgainForCorrection) {
  // The first text holds a comma and is refused with one OK message; the same question is asked
  // again with the refused text as its default, and the second answer is taken.
  input.answers = {QStringLiteral(" lab1| lab2 ||lab3,x"), QStringLiteral("lab1| lab2 ||lab3")};
  Context(QStringLiteral("Mjs"), "Menu_R_Add");
  ASSERT_EQ(input.offered.size(), 2);
  EXPECT_EQ(input.offered[1], QStringLiteral("lab1| lab2 ||lab3,x"));
  EXPECT_EQ(input.asked[1], input.asked[0]);
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("名字中不能有“,”或“|”！"));
  EXPECT_EQ(prompt.asked[0].second, Buttons::OK);
  EXPECT_EQ(Names(d.Js), QStringList({"微机室", "lab1", "lab2", "lab3"}));
  // Cancelled after the refusal: nothing of the text is added.
  input.answers = {QStringLiteral("a,b|物理")};
  Context(QStringLiteral("Mgp"), "Menu_R_Add");
  EXPECT_EQ(prompt.asked.size(), 2u);
  EXPECT_LT(FindGp(d, QStringLiteral("物理")), 0);
  // Names that all go in say nothing.
  input.answers = {QStringLiteral("lab4")};
  Context(QStringLiteral("Mjs"), "Menu_R_Add");
  EXPECT_EQ(prompt.asked.size(), 2u);
  EXPECT_EQ(d.Js.size(), 5u);
}

TEST_F(CommandsTest, DeletingASubjectAsksAndNoDeletesNothing) {
  // Showing a class first puts its view up, so the test can see the delete hide it.
  w->TreeMouseUp(QStringLiteral("Sba一年级一班"), Qt::LeftButton, QPoint());
  prompt.answers = {Answer::No};
  Context(QStringLiteral("Sgp语文"), "Menu_R_Del");
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("所有班的这门课程都会被删除，是否继续？"));
  EXPECT_EQ(prompt.asked[0].second, Buttons::YesNo);
  EXPECT_GE(FindGp(d, QStringLiteral("语文")), 0);
  EXPECT_GE(FindBanKm(d, 0, QStringLiteral("语文")), 0);
  EXPECT_NE(w->TreeView1()->Node(QStringLiteral("Sgp语文")), nullptr);
  // The views are hidden and the logo shown all the same.
  EXPECT_FALSE(Visible(View(KbMain::View::BanKB1)));
  EXPECT_TRUE(Visible(w->PictLogo()));

  // Yes removes the subject from the subject list, from class 0's subjects and from the tree.
  prompt.answers = {Answer::Yes};
  Context(QStringLiteral("Sgp语文"), "Menu_R_Del");
  EXPECT_LT(FindGp(d, QStringLiteral("语文")), 0);
  EXPECT_LT(FindBanKm(d, 0, QStringLiteral("语文")), 0);
  EXPECT_EQ(w->TreeView1()->Node(QStringLiteral("Sgp语文")), nullptr);
}

TEST_F(CommandsTest, OtherDeletesAskNothing) {
  Context(QStringLiteral("SteBesko"), "Menu_R_Del");
  Context(QStringLiteral("Sjs微机室"), "Menu_R_Del");
  Context(QStringLiteral("Sba一年级一班"), "Menu_R_Del");
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_LT(FindTea(d, QStringLiteral("Besko")), 0);
  EXPECT_LT(FindJs(d, QStringLiteral("微机室")), 0);
  EXPECT_LT(FindBan(d, QStringLiteral("一年级一班")), 0);
  EXPECT_GE(FindBan(d, QStringLiteral("一年级二班")), 0);
  // The grade still has class 一年级二班, which goes with it.
  Context(QStringLiteral("Mlj一年级"), "Menu_R_Del");  // with its classes
  EXPECT_LT(FindLj(d, QStringLiteral("一年级")), 0);
  EXPECT_LT(FindBan(d, QStringLiteral("一年级二班")), 0);
  EXPECT_EQ(w->TreeView1()->Node(QStringLiteral("Mlj一年级")), nullptr);
  EXPECT_TRUE(Visible(w->PictLogo()));
}

TEST_F(CommandsTest, SchedulingOneClassShowsItWithAnEmptyHistory) {
  // A lesson placed in class 1 fills the history, so the undo button starts enabled.
  Place(1, 16, "语文");
  ASSERT_TRUE(w->ToolButton(9)->isEnabled());
  Context(QStringLiteral("Sba一年级一班"), "Menu_R_Tarvo");
  // The same timetable as the one-class run gives on its own.
  Document ref;
  fixtures::MakeTemplateSchool(ref);
  SetKe(ref, 1, 16, FindBanKm(ref, 1, QStringLiteral("语文")), false, true);
  AutoBanKb(ref, 0);
  EXPECT_GT(Lessons(0), 0);
  for (size_t s = 0; s < ref.Ban[0].Kb.size(); ++s) EXPECT_EQ(d.Ban[0].Kb[s].Km, ref.Ban[0].Kb[s].Km) << s;
  EXPECT_TRUE(Visible(View(KbMain::View::BanKB1)));
  EXPECT_EQ(View(KbMain::View::BanKB1)->czStr, QStringLiteral("Sba一年级一班"));
  EXPECT_EQ(d.history().Count(), 0);
  // The run empties the history, so undo (9) and redo (10) are both disabled.
  EXPECT_FALSE(w->ToolButton(9)->isEnabled());
  EXPECT_FALSE(w->ToolButton(10)->isEnabled());
  EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
}  // namespace kb
