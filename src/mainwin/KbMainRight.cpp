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
#include "model/typed_name.h"
#include "platform/trim.h"

namespace kb {

void KbMain::AddTypedNames(const QString& prompt, const std::function<int(const QString&)>& add) {
  // Several names separated by "|": a "," in any of them refuses the whole text,
  // which the box then offers again for correction.
  const QString answer = AskTypedName(
      d_.prompt(), [this](const QString& q, const QString& text) { return input_->Ask(q, text); }, prompt, QString(),
      true);
  for (const QString& part : answer.split(u'|')) {
    const QString name = TrimSpaces(part);
    if (!name.isEmpty()) add(name);
  }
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
