// The views of the main window after a record is renamed or deleted
// elsewhere, a property sheet mostly: a view holds its record by key, its
// grid by index.
#include "mainwin/KbMain.h"
#include "mainwin/LogoPanel.h"
#include "mainwin/ViewControl.h"

namespace kb {

namespace {
// The key a view shows a record of that kind by.
QString ViewKey(RecordKind kind, const QString& name) {
  switch (kind) {
    case RecordKind::Teacher: return QStringLiteral("Ste") + name;
    case RecordKind::Room: return QStringLiteral("Sjs") + name;
    case RecordKind::Gp: return QStringLiteral("Sgp") + name;
    case RecordKind::Grade: return QStringLiteral("Mlj") + name;
    case RecordKind::Class: return QStringLiteral("Sba") + name;
  }
  return QString();
}
}  // namespace

void KbMain::FollowRenamed(RecordKind kind, const QString& from, const QString& to) {
  const QString key = ViewKey(kind, from);
  for (ViewControl* v : views_)
    if (v->czStr == key) v->czStr = ViewKey(kind, to);
}

void KbMain::FollowRemoved(RecordKind kind, const QString& name) {
  const QString key = ViewKey(kind, name);
  for (ViewControl* v : views_) {
    if (v->isHidden()) continue;
    if (!name.isEmpty() && v->czStr == key) {
      // As after a delete from the tree: no view names what is gone.
      CleaScr();
      pictLogo_->show();
      return;
    }
    v->ReWrite();
  }
}

}  // namespace kb
