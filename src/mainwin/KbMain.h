#pragma once
// The main window: menus, the twelve-button toolbar, the navigation tree beside
// the view area, the status bar with the exchange sentence, undo and redo, the
// whole-school run and the closing question. It is the document's observer: the
// entity operations keep its tree in step.
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "mainwin/FileDialog.h"
#include "mainwin/InputBox.h"
#include "mainwin/LinkOpener.h"
#include "mainwin/SwapSentence.h"
#include "mainwin/TarvoForm.h"
#include "model/document.h"
#include "model/document_follower.h"
#include "model/print_request.h"
#include "model/seams.h"

class QLabel;
class QMenu;
class QToolBar;

namespace kb {

class LogoPanel;
class NavTree;
class Resizer;
class ViewArea;
class ViewControl;

class KbMain final : public QMainWindow, public DocumentObserver {
  Q_OBJECT
 public:
  // Builds and loads the window (maximised, logo, history connected, CurKey
  // "Mlj", logo panel shown) and becomes the document's observer.
  explicit KbMain(Document& d, QWidget* parent = nullptr);
  ~KbMain() override;

  // --- wiring from the program ---
  // The placement check behind the exchange sentence.
  void SetPlacementCheck(CheckKeFn check) { check_ = std::move(check); }
  // The whole-school run behind button 12; without it the button stays disabled.
  void SetRunRoutine(RunRoutine run);
  LinkOpener& Links() { return links_; }
  // Where the commands' input boxes come from; null restores Qt's input dialog.
  void SetInputBox(InputBox* box) { input_ = box ? box : &qtInput_; }
  // The new-timetable wizard behind 新建; until one is set the item stays disabled.
  void SetNewTimetableWizard(std::function<void()> wizard);
  // The settings workbook: `import` reads the file at a path into the
  // document, false (with a detail for the message's second line) when the
  // command is to show "未知原因导致操作失败!"; `exportTo` shows the document's
  // workbook for the user to look at and save (nothing is written until then).
  // Until set, 导入设置 and 导出设置 stay disabled.
  using ImportRoutine = std::function<bool(const QString& path, QString* detail)>;
  using ExportRoutine = std::function<void()>;
  void SetSettingsWorkbook(ImportRoutine import, ExportRoutine exportTo);
  // Where the commands' file dialogs come from; null restores Qt's.
  void SetFileDialog(FileDialog* dialog) { files_ = dialog ? dialog : &qtFiles_; }
  // The system settings dialog behind 系统设置 and toolbar button 8; until one
  // is set both stay disabled.
  void SetSystemSettings(std::function<void()> open);
  // The class sheet behind 班管理, toolbar button 5 and the tree's 设置 on a
  // class: called with the class to show, or none to show the previous one.
  // Until one is set those items stay disabled.
  void SetClassSheet(std::function<void(std::optional<int> ban)> open);
  // The name-entry boxes behind the tree's 新建 on a grade (given the grade's
  // name) and on the teachers folder; until set those items stay disabled.
  void SetNameBoxOpeners(std::function<void(const QString& grade)> newBan, std::function<void()> newTeacher);
  // The property sheets behind the Data menu, toolbar buttons 3, 4, 6, 7 and
  // 11 and the tree's 设置, each given a record index (-1: the sheet keeps the
  // record of its last use). A sheet without an opener stays disabled.
  struct SheetOpeners {
    std::function<void(int)> tea, lj, gp, js, hb;
  };
  void SetSheetOpeners(SheetOpeners openers);
  // The print commands: `print` prints a list of requests on one sheet,
  // `overview` the advanced school overview. Until set, the print items stay
  // disabled.
  using PrintRoutine = std::function<void(const std::vector<PrintKbRec>&)>;
  void SetPrintCommands(PrintRoutine print, std::function<void()> overview);
  // The help document 如何使用 opens; "help.html" beside the program by default.
  void SetHelpPath(const QString& path) { helpPath_ = path; }
  const QString& HelpPath() const { return helpPath_; }
  // The About box while it is open (null otherwise).
  QDialog* About() const { return about_; }
  LogoPanel* PictLogo() const { return pictLogo_; }
  // A menu item, toolbar button or context-menu item by its name
  // ("Menu_F_Save", "Toolbar1_3", "Menu_R_KB"); null when there is none.
  QAction* Action(const QString& name) const;
  // Toolbar button 1..12.
  QAction* ToolButton(int index) const { return tool_.at(static_cast<size_t>(index)); }

  // The four views; placeholders until real views are installed.
  enum class View { GPKB1, LjKB1, TeaKB1, BanKB1 };
  ViewControl* ViewOf(View v) const { return views_[static_cast<size_t>(v)]; }
  // Puts `view` in place of the current one of its kind (the window owns it).
  void InstallView(View v, ViewControl* view);

  // --- state ---
  const QString& CurKey() const { return curKey_; }
  NavTree* TreeView1() const { return tree_; }
  Resizer* Resizer1() const { return resizer_; }
  QWidget* Picture1() const;
  QLabel* StatusPanel1() const { return panel1_; }
  QMenu* Menu_Right() const { return menuRight_; }
  TarvoForm* Tarvo() const { return tarvo_; }
  bool Running() const { return running_; }

  // --- operations ---
  // Hides every view and the logo panel.
  void CleaScr();
  // The view switch by CurKey ("课表"): hides all, empties the history, shows one.
  void ViewSwitch();
  // The history's change event: enables undo when value > 0, redo when value < Count.
  void RTR_ValueChange(int value);
  // The exchange sentence for the pointer over slot njs of class ban.
  QString GetSwapTxt(int ban, int njs);
  // The toolbar's button `index` (1..12) was pressed.
  void ToolbarButtonClick(int index);
  // A mouse button was released over the tree at the node with `key` ("" for none).
  void TreeMouseUp(const QString& key, Qt::MouseButton button, const QPoint& globalPos);
  // Shows the context menu's items for the kind of CurKey (without popping it up).
  void PrepareContextMenu();
  // Enter in the tree: the teacher view shows the selected node's key.
  void TreeEnter(const QString& key);
  // The window caption the tree rebuild sets.
  QString Caption() const;

  // --- menu commands (the items' Click events) ---
  // File: the wizard, then the default limits when never computed.
  void Menu_F_New_Click();
  // File: opens KbFileName from the store; a failure shows "未知原因导致操作失败!".
  void Menu_F_Open_Click();
  // File: saves to the store; false, after "未知原因导致操作失败!", when it failed.
  bool Menu_F_Save_Click();
  // File, 打印: every class, every teacher, every grade, the whole school
  // (content: the subject), and the advanced overview.
  void Menu_F_P_Ban_Click();
  void Menu_F_P_Teacher_Click();
  void Menu_F_P_Ljs_Click();
  void Menu_F_P_All_Click();
  void Menu_F_PrintAllGJ_Click();
  // File: 导入设置 asks to save a named document first (a failed save stops),
  // then for the workbook, and imports it; 导出设置 asks where to write it.
  void Menu_F_InDat_Click();
  void Menu_F_OutDat_Click();
  // Called by the file window after a document was opened; nothing to do here.
  void CheckMenuFile(const QString& FileName);
  // Edit: the clear commands. Each empties the move history, whose steps would
  // otherwise name cells that now mean something else.
  void Menu_E_ClearaAuto_Click();
  void Menu_E_ClearAll_Click();
  void Menu_E_ClearTS_Click();
  void Menu_E_RestTgp_Click();
  // Data: the system settings dialog (also the whole-school grid's settings button).
  void Menu_D_System_Click();
  // View: the whole school, and a class or teacher by typed name.
  void Menu_L_AllKB_Click();
  void Menu_L_BanKb_Click();
  void Menu_L_TeaKB_Click();
  // Help: the help document beside the program, and the About box (modal).
  void Menu_H_HowtoUse_Click();
  void Menu_H_About_Click();

  // --- context-menu commands on CurKey ---
  void Menu_R_Add_Click();
  void Menu_R_Del_Click();
  void Menu_R_ClearKb_Click();
  void Menu_R_Tarvo_Click();
  void Menu_R_Set_Click();

  // --- DocumentObserver ---
  void WriteTreeview1() override;
  void Treeview1Add(const QString& InTxt, const QString& Act, const QString& FatherKey) override;
  void TreeView1Rename(const QString& InTxt, const QString& Act, const QString& newName) override;
  void TreeView1Remove(const QString& InTxt, const QString& Act) override;
  void GradeNodeAdded(const QString& name) override;
  void ClassNodeAdded(const QString& ljName, const QString& name) override;
  void ClassNodeRenamed(const QString& oldKey, const QString& newKey, const QString& newName) override;
  void TreeView1Select(const QString& InTxt, const QString& Act);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void Load();
  void OnSlotMove(int ban, int njs);
  void ReReadAfterMove();
  void RunWholeSchool();
  // Toolbar button 3, 4, 6, 7 or 11: its sheet on the record of its last use.
  void OpenSheetOfButton(int index);
  // Holds every command that could change the document while a run yields.
  void SetRunning(bool on);
  QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool enabled);
  // AddItem with `command` as its Click event.
  QAction* AddCommand(QMenu* menu, const char* name, const QString& caption, void (KbMain::*command)());
  // Asks for "|"-separated names (AskTypedName: a "," refuses the whole text and
  // offers it again) and hands add every non-blank one, trimmed of spaces.
  void AddTypedNames(const QString& prompt, const std::function<int(const QString&)>& add);
  // A record renamed or deleted elsewhere (a property sheet): the views' keys
  // follow a rename; after a delete the visible view is read again, so that
  // the indices its grid holds follow the list, or gives way to the logo when
  // its own record is gone.
  void FollowRenamed(RecordKind kind, const QString& from, const QString& to);
  void FollowRemoved(RecordKind kind, const QString& name);

  Document& d_;
  QString curKey_;
  LinkOpener links_;
  CheckKeFn check_;
  RunRoutine run_;
  QtInputBox qtInput_{this};
  InputBox* input_ = &qtInput_;
  std::function<void()> newWizard_;
  std::function<void()> systemSet_;
  std::function<void(const QString&)> openNewBan_;
  std::function<void()> openNewTeacher_;
  std::function<void(std::optional<int>)> classSheet_;
  SheetOpeners sheets_;
  PrintRoutine print_;
  std::function<void()> overview_;
  ImportRoutine import_;
  ExportRoutine export_;
  QtFileDialog qtFiles_{this};
  FileDialog* files_ = &qtFiles_;
  QString helpPath_;
  QPointer<QDialog> about_;
  bool running_ = false;

  NavTree* tree_ = nullptr;
  Resizer* resizer_ = nullptr;
  ViewArea* picture1_ = nullptr;
  LogoPanel* pictLogo_ = nullptr;
  std::array<ViewControl*, 4> views_{};
  QToolBar* toolbar1_ = nullptr;
  std::array<QAction*, 13> tool_{};  // index 0 unused
  QLabel* panel1_ = nullptr;
  QMenu* menuRight_ = nullptr;
  QAction* undoItem_ = nullptr;
  QAction* redoItem_ = nullptr;
  QPointer<TarvoForm> tarvo_;
  QList<QPointer<QWidget>> heldWindows_;  // owned windows disabled during a run
  DocumentFollower follow_{d_};
};

}  // namespace kb
