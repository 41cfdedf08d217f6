// The File and Help menus: the document in the store, and the two outside
// files the program has, its help document and its About box.
#include <QAction>
#include <QFileInfo>

#include "files/file_messages.h"
#include "files/window/FileOption.h"
#include "mainwin/KbMain.h"
#include "mainwin/frmAbout.h"
#include "model/default_limits.h"

namespace kb {

void KbMain::SetNewTimetableWizard(std::function<void()> wizard) {
  newWizard_ = std::move(wizard);
  Action(QStringLiteral("Menu_F_New"))->setEnabled(static_cast<bool>(newWizard_));
  disconnect(Action(QStringLiteral("Menu_F_New")), &QAction::triggered, this, nullptr);
  if (newWizard_) connect(Action(QStringLiteral("Menu_F_New")), &QAction::triggered, this, &KbMain::Menu_F_New_Click);
}

void KbMain::SetNameBoxOpeners(std::function<void(const QString&)> newBan, std::function<void()> newTeacher) {
  openNewBan_ = std::move(newBan);
  openNewTeacher_ = std::move(newTeacher);
}

void KbMain::SetPrintCommands(PrintRoutine print, std::function<void()> overview) {
  print_ = std::move(print);
  overview_ = std::move(overview);
  const std::pair<const char*, void (KbMain::*)()> items[] = {
      {"Menu_F_P_Ban", &KbMain::Menu_F_P_Ban_Click},   {"Menu_F_P_Teacher", &KbMain::Menu_F_P_Teacher_Click},
      {"Menu_F_P_Ljs", &KbMain::Menu_F_P_Ljs_Click},   {"Menu_F_P_All", &KbMain::Menu_F_P_All_Click},
      {"Menu_F_PrintAllGJ", &KbMain::Menu_F_PrintAllGJ_Click}};
  for (const auto& [name, command] : items) {
    QAction* a = Action(QString::fromLatin1(name));
    const bool on = command == &KbMain::Menu_F_PrintAllGJ_Click ? static_cast<bool>(overview_) : static_cast<bool>(print_);
    disconnect(a, &QAction::triggered, this, nullptr);
    a->setEnabled(on);
    if (on) connect(a, &QAction::triggered, this, command);
  }
}

void KbMain::SetSettingsWorkbook(ImportRoutine import, ExportRoutine exportTo) {
  import_ = std::move(import);
  export_ = std::move(exportTo);
  const std::pair<const char*, void (KbMain::*)()> items[] = {{"Menu_F_InDat", &KbMain::Menu_F_InDat_Click},
                                                               {"Menu_F_OutDat", &KbMain::Menu_F_OutDat_Click}};
  for (const auto& [name, command] : items) {
    QAction* a = Action(QString::fromLatin1(name));
    const bool on = command == &KbMain::Menu_F_InDat_Click ? static_cast<bool>(import_) : static_cast<bool>(export_);
    disconnect(a, &QAction::triggered, this, nullptr);
    a->setEnabled(on);
    if (on) connect(a, &QAction::triggered, this, command);
  }
}

void KbMain::Menu_F_InDat_Click() {
  if (!import_) return;
  if (!d_.KbFileName.isEmpty()) {
    const Answer a = d_.prompt().Ask(QStringLiteral("是否要保存你刚才的操作？"), Buttons::YesNoCancel);
    if (a == Answer::Cancel) return;
    // The import would replace the unsaved work: a failed save stops here.
    if (a == Answer::Yes && !Menu_F_Save_Click()) return;
  }
  const QString path = files_->OpenPath(QStringLiteral("打开文件的路径及文件名..."),
                                        QStringLiteral("课表数据文件 (*.xls *.xlsx);;所有文件 (*)"));
  if (path.isEmpty()) return;
  QString detail;
  bool ok = false;
  try {
    // The import builds a new document and puts it in place only once done:
    // whatever it throws (running out of memory included), the held one stays.
    ok = import_(path, &detail);
  } catch (...) {
    ok = false;
    detail.clear();
  }
  if (!ok) d_.prompt().Message(MsgUnknownFailure(detail));
}

void KbMain::Menu_F_OutDat_Click() {
  if (export_) export_();
}

namespace {
// One request of kind xz for every index of a list.
template <class List>
std::vector<PrintKbRec> EveryIndex(int xz, const List& list) {
  std::vector<PrintKbRec> out;
  for (size_t i = 0; i < list.size(); ++i) out.push_back(PrintKbRec{xz, static_cast<qint16>(i), 0});
  return out;
}
}  // namespace

void KbMain::Menu_F_P_Ban_Click() {
  if (print_) print_(EveryIndex(kPrintBan, d_.Ban));
}

void KbMain::Menu_F_P_Teacher_Click() {
  if (print_) print_(EveryIndex(kPrintTea, d_.Tea));
}

void KbMain::Menu_F_P_Ljs_Click() {
  if (print_) print_(EveryIndex(kPrintLj, d_.Lj));
}

void KbMain::Menu_F_P_All_Click() {
  if (print_) print_({PrintKbRec{kPrintLj, kWholeSchool, 0}});
}

void KbMain::Menu_F_PrintAllGJ_Click() {
  if (overview_) overview_();
}

void KbMain::Menu_F_New_Click() {
  if (!newWizard_) return;
  newWizard_();
  if (d_.MaxDay[40] == 0) SetDefMax(d_);
}

void KbMain::Menu_F_Open_Click() {
  FileOption fo(this);
  fo.CheckMenuFile = [this](const QString& name) { CheckMenuFile(name); };
  bool ok = false;
  try {
    // A refused document or workbook is reported by the file window itself; the
    // tables, and the move history, stay as they were. An opened one empties
    // the history.
    ok = fo.OpenSystem(d_, d_.KbFileName);
  } catch (...) {
    ok = false;
  }
  // A store that could not be asked is reported as a failed save is, with its cause.
  if (!ok) d_.prompt().Message(MsgUnknownFailure(fo.errorString()));
}

bool KbMain::Menu_F_Save_Click() {
  FileOption fo(this);
  bool ok = false;
  try {
    ok = fo.SaveSystem(d_, d_.KbFileName);
  } catch (...) {
    ok = false;
  }
  if (!ok) d_.prompt().Message(MsgUnknownFailure(fo.errorString()));
  return ok;
}

void KbMain::CheckMenuFile(const QString& FileName) { Q_UNUSED(FileName); }

void KbMain::Menu_H_HowtoUse_Click() {
  // Only the program's own help file goes to the desktop, never a name from
  // the document or the settings.
  if (!QFileInfo(helpPath_).isFile()) {
    d_.prompt().Message(QStringLiteral("没有找到帮助文件，请与作者联系！"));
    return;
  }
  links_.OpenHelpDocument(helpPath_);
}

void KbMain::Menu_H_About_Click() {
  // Settings are read afresh on every opening.
  links_.SetMessengerScheme(d_.MessengerScheme);
  frmAbout box(d_, links_, this);
  about_ = &box;
  box.exec();
  about_ = nullptr;
}

}  // namespace kb
