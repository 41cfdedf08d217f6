// The View menu: the whole school, and a class or a teacher found by the name
// the user types. None of them changes CurKey or touches the move history.
#include "mainwin/KbMain.h"
#include "mainwin/ViewControl.h"
#include "model/lookups.h"
#include "platform/cp936.h"

namespace kb {

namespace {

// A class by typed text: a full class key when it holds "级", otherwise the
// first class whose grade short name and short name together read exactly so.
int FindBanByAnswer(const Document& d, const QString& answer) {
  if (answer.contains(QStringLiteral("级"))) return FindBan(d, answer);
  for (size_t i = 0; i < d.Ban.size(); ++i) {
    if (d.Ban[i].LjShort + d.Ban[i].ShortName == answer) return static_cast<int>(i);
  }
  return -1;
}

// A teacher by name when the answer begins with a double-byte character of
// code page 936, otherwise by pinyin code.
int FindTeaByAnswer(const Document& d, const QString& answer) {
  return Cp936Signed(answer.at(0)) < 0 ? FindTea(d, answer) : FindTeaPy(d, answer);
}

}  // namespace

void KbMain::Menu_L_AllKB_Click() {
  CleaScr();
  ViewControl* v = ViewOf(View::LjKB1);
  v->czStr.clear();
  v->ReWrite();
  v->show();
}

void KbMain::Menu_L_BanKb_Click() {
  const QString answer = input_->Ask(QStringLiteral("请输入班级的名称或者简称（如“2006级3班”、“6.5”）：")).trimmed();
  const int ban = FindBanByAnswer(d_, answer);
  if (ban < 0) return;
  const BanRec& b = d_.Ban[static_cast<size_t>(ban)];
  CleaScr();
  TreeView1Select(BanKey(b), QStringLiteral("Sba"));
  ViewControl* v = ViewOf(View::BanKB1);
  v->czStr = QStringLiteral("Sba") + b.LjName + b.Name;
  v->ReWrite();
  v->show();
}

void KbMain::Menu_L_TeaKB_Click() {
  const QString answer = input_->Ask(QStringLiteral("请输入教师姓名或者拼音码：")).trimmed();
  if (answer.isEmpty()) return;
  const int tea = FindTeaByAnswer(d_, answer);
  if (tea < 0) return;
  const QString name = d_.Tea[static_cast<size_t>(tea)].Name;
  CleaScr();
  TreeView1Select(name, QStringLiteral("Ste"));
  ViewControl* v = ViewOf(View::TeaKB1);
  v->czStr = QStringLiteral("Ste") + name;
  v->ReWrite();
  v->show();
}

}  // namespace kb
