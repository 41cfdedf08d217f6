// The tree's context-menu commands. Each acts on CurKey: its first three
// characters name the kind of node, the rest the entity.
#include <QAction>

#include "engine/class_run.h"
#include "mainwin/KbMain.h"
#include "mainwin/LogoPanel.h"
#include "model/cell_primitives.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/room_teacher_ops.h"
#include "model/subject_group_ops.h"

namespace kb {

void KbMain::AddTypedNames(const QString& prompt, const std::function<int(const QString&)>& add) {
  const QString answer = input_->Ask(prompt).trimmed();
  if (answer.isEmpty()) return;
  QStringList refused;
  for (const QString& part : answer.split(QLatin1Char('|'))) {
    const QString name = part.trimmed();
    // The document's lists are joined by "," and "|": such a name cannot be kept.
    if (!name.isEmpty() && add(name) < 0) refused << name;
  }
  if (!refused.isEmpty())
    d_.prompt().Message(QStringLiteral("名字中不能有“,”或“|”：") + refused.join(QStringLiteral("、")));
}

void KbMain::Menu_R_Add_Click() {
  const QString kind = curKey_.left(3);
  if (kind == QLatin1String("Mlj")) {
    if (openNewBan_) openNewBan_(curKey_.mid(3));
  } else if (kind == QLatin1String("Mte")) {
    if (openNewTeacher_) openNewTeacher_();
  } else if (kind == QLatin1String("Mjs")) {
    AddTypedNames(QStringLiteral("请输入新教室的名字（多个名字间用\"|\"分开）："),
                  [this](const QString& name) { return AddJs(d_, name, QString()); });
  } else if (kind == QLatin1String("Mgp")) {
    // Everything added here is a subject of the kind "待定", never a group.
    AddTypedNames(QStringLiteral("请输入新科目或者组的名字（多个名字间用\"|\"分开）："),
                  [this](const QString& name) { return AddGp(d_, name, QString(), 0, true); });
  }
}

void KbMain::Menu_R_Del_Click() {
  CleaScr();
  const QString kind = curKey_.left(3);
  const QString name = curKey_.mid(3);
  if (kind == QLatin1String("Sba")) {
    const int ban = FindBan(d_, name);
    if (ban >= 0) DelBan(d_, ban);
  } else if (kind == QLatin1String("Ste")) {
    DelTea(d_, name);
  } else if (kind == QLatin1String("Sjs")) {
    DelJs(d_, name);
  } else if (kind == QLatin1String("Mlj")) {
    DelLj(d_, name);
  } else if (kind == QLatin1String("Sgp")) {
    if (d_.prompt().Ask(QStringLiteral("所有班的这门课程都会被删除，是否继续？"), Buttons::YesNo) == Answer::Yes)
      DelGp(d_, name);
  }
  pictLogo_->show();
}

void KbMain::Menu_R_ClearKb_Click() {
  const QString kind = curKey_.left(3);
  const QString name = curKey_.mid(3);
  if (kind == QLatin1String("Sba")) {
    const int ban = FindBan(d_, name);
    if (ban < 0) return;
    ClearBanKb(d_, ban, 0);
  } else if (kind == QLatin1String("Mlj")) {
    const int lj = FindLj(d_, name);
    if (lj < 0) return;
    const QString grade = d_.Lj[static_cast<size_t>(lj)].Name;
    for (int i = 0; i < static_cast<int>(d_.Ban.size()); ++i) {
      if (d_.Ban[static_cast<size_t>(i)].LjName == grade) ClearBanKb(d_, i, 0);
    }
  } else {
    return;
  }
  // The history's steps would bring the cleared lessons back.
  d_.history().Clear();
}

void KbMain::Menu_R_Tarvo_Click() {
  if (curKey_.left(3) != QLatin1String("Sba")) return;
  const int ban = FindBan(d_, curKey_.mid(3));
  if (ban < 0) return;
  AutoBanKb(d_, ban);
  // Shows the class and empties the history: the run is not undone step by step.
  ViewSwitch();
}

}  // namespace kb
