// The main window's side of the navigation tree: the rebuild and node
// operations it performs as the document's observer, and what a click, a right
// click and Enter in the tree do.
#include <QLabel>
#include <QMenu>

#include "mainwin/AppTitle.h"
#include "mainwin/KbMain.h"
#include "mainwin/LogoPanel.h"
#include "mainwin/NavTree.h"
#include "mainwin/ViewControl.h"
#include "platform/bounded_text.h"

namespace kb {

// The window title is the application title followed by "--[", the school name, "--", the
// timetable name and "]". Each name goes through BoundedText first, so a long name from the
// document cannot stretch the caption.
QString KbMain::Caption() const {
  return AppTitle() + QStringLiteral("--[") + BoundedText(d_.SchoolName) + QStringLiteral("--") +
         BoundedText(d_.KbName) + QStringLiteral("]");
}

// Refreshes everything that depends on a freshly loaded or replaced document. The tree is rebuilt
// from the tables, then the title and the logo link are reread, because both come from the
// document. The view area is cleared before the logo panel is shown again.
void KbMain::WriteTreeview1() {
  tree_->Rebuild();
  setWindowTitle(Caption());
  pictLogo_->SetSiteAddress(d_.SiteAddress);
  CleaScr();
  tree_->update();
  pictLogo_->show();
}

// These forwarders let the document's operations keep the tree in step. The rules on duplicate
// keys and on missing parent nodes are enforced by NavTree, not here.
void KbMain::Treeview1Add(const QString& InTxt, const QString& Act, const QString& FatherKey) {
  tree_->Treeview1Add(InTxt, Act, FatherKey);
}

void KbMain::TreeView1Rename(const QString& InTxt, const QString& Act, const QString& newName) {
  tree_->TreeView1Rename(InTxt, Act, newName);
}

void KbMain::TreeView1Remove(const QString& InTxt, const QString& Act) { tree_->TreeView1Remove(InTxt, Act); }

void KbMain::TreeView1Select(const QString& InTxt, const QString& Act) { tree_->TreeView1Select(InTxt, Act); }

void KbMain::GradeNodeAdded(const QString& name) { tree_->AddGradeNode(name); }

void KbMain::ClassNodeAdded(const QString& ljName, const QString& name) { tree_->AddClassNode(ljName, name); }

void KbMain::ClassNodeRenamed(const QString& oldKey, const QString& newKey, const QString& newName) {
  tree_->RenameClassNode(oldKey, newKey, newName);
}

// Nothing happens while running_ is set. Otherwise panel1_ is cleared even when the release lands
// on empty space; curKey_ changes only when a node is under the pointer.
void KbMain::TreeMouseUp(const QString& key, Qt::MouseButton button, const QPoint& globalPos) {
  if (running_) return;
  panel1_->clear();
  if (key.isEmpty()) return;
  curKey_ = key;
  // A left click forgets the teacher type-ahead prefix, so the next typed letter starts a new
  // search.
  if (button == Qt::LeftButton) tree_->ClearFindStr();
  // The right button only pops up the menu for the node and leaves the current view in place. Any
  // other button clears the screen and switches to the view of curKey_.
  if (button == Qt::RightButton) {
    PrepareContextMenu();
    menuRight_->popup(globalPos);
  } else {
    CleaScr();
    ViewSwitch();
  }
}

void KbMain::PrepareContextMenu() {
  QAction* kb = Action(QStringLiteral("Menu_R_KB"));
  QAction* tarvo = Action(QStringLiteral("Menu_R_Tarvo"));
  QAction* add = Action(QStringLiteral("Menu_R_Add"));
  QAction* set = Action(QStringLiteral("Menu_R_Set"));
  QAction* del = Action(QStringLiteral("Menu_R_Del"));
  QAction* clear = Action(QStringLiteral("Menu_R_ClearKb"));
  // Menu_R_KB is not hidden here. When the key's prefix matches no kind, it keeps whatever
  // visibility it had before, while the other five items stay hidden.
  for (QAction* a : {tarvo, add, set, del, clear}) a->setVisible(false);

  struct Kind {
    const char* prefix;
    bool kb, tarvo, add, del, clear, set;
    const char16_t* addCaption;  // null: unchanged
    const char16_t* setCaption;
  };
  // There is one row per three-letter key prefix. A null caption leaves the item's text as it was
  // last set; for example, "Sjs" sets the add caption to an empty string even though it hides that
  // item.
  static const Kind kinds[] = {
      {"Mlj", true, false, true, true, true, true, u"新建班", u"设置年级属性"},
      {"Sba", true, true, false, true, true, true, nullptr, u"设置班属性"},
      {"Mte", false, false, true, false, false, false, u"新建教师", nullptr},
      {"Ste", true, false, false, true, false, true, nullptr, u"设置教师属性"},
      {"Mjs", false, false, true, false, false, false, u"新建教室", nullptr},
      {"Sjs", true, false, false, true, false, true, u"", u"设置教室属性"},
      {"Mgp", false, false, true, false, false, false, u"增加科目/组", nullptr},
      {"Sgp", true, false, false, true, false, true, nullptr, u"设置科目/组的属性"},
  };
  const QString prefix = curKey_.left(3);
  for (const Kind& k : kinds) {
    if (prefix != QLatin1String(k.prefix)) continue;
    kb->setVisible(k.kb);
    tarvo->setVisible(k.tarvo);
    add->setVisible(k.add);
    del->setVisible(k.del);
    clear->setVisible(k.clear);
    set->setVisible(k.set);
    if (k.addCaption) add->setText(QString::fromUtf16(k.addCaption));
    if (k.setCaption) set->setText(QString::fromUtf16(k.setCaption));
    break;
  }
  // New classrooms and subjects are typed into an input box; new classes and
  // teachers come from the editors' name-entry boxes, when the program has them.
  // 设置 opens the kind's property sheet, when the program has it.
  set->setEnabled((prefix == QLatin1String("Ste") && sheets_.tea) || (prefix == QLatin1String("Sjs") && sheets_.js) ||
                  (prefix == QLatin1String("Sgp") && sheets_.gp) || (prefix == QLatin1String("Mlj") && sheets_.lj) ||
                  (prefix == QLatin1String("Sba") && classSheet_));
  // New classrooms and subjects are always enabled, because they use an input box. Classes and
  // teachers depend on whether openNewBan_ and openNewTeacher_ are set.
  add->setEnabled(prefix == QLatin1String("Mjs") || prefix == QLatin1String("Mgp") ||
                  (prefix == QLatin1String("Mlj") && openNewBan_) ||
                  (prefix == QLatin1String("Mte") && openNewTeacher_));
}

// Enter shows the TeaKB1 view for the selected key, whatever kind of node it is. The key is stored
// in czStr before ReWrite so that the view reads it.
void KbMain::TreeEnter(const QString& key) {
  if (running_ || key.isEmpty()) return;
  ViewControl* tea = ViewOf(View::TeaKB1);
  tea->czStr = key;
  tea->ReWrite();
  tea->show();
}

}  // namespace kb
