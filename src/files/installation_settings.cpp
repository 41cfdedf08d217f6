#include "files/installation_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "files/value_text.h"

namespace kb {

QString InstallationSettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/velmo-kb/installation.ini");
}

bool ReadInstallationSettings(Document& d, const QString& path, QString* error, QString* warning) {
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) {
    if (error) *error = QStringLiteral("no readable settings file at %1").arg(path);
    return false;
  }
  if (warning) warning->clear();
  const QSettings s(path, QSettings::IniFormat);
  if (s.status() != QSettings::NoError) {
    if (error) *error = QStringLiteral("the settings file %1 is not readable as INI").arg(path);
    // A file that is there but cannot be read must not be ignored in silence:
    // the program would run unconnected and every save would fail.
    if (warning)
      *warning = QStringLiteral("设置文件%1的格式不对，其中的设置都没有采用。").arg(QDir::toNativeSeparators(path));
    return false;
  }
  // A bad value costs its own key only: the others (the store's address, the
  // document to open) still count, and the caller tells the user.
  if (s.contains(QStringLiteral("SchoolID"))) {
    const QVariant idValue = s.value(QStringLiteral("SchoolID"));
    const QString text =
        idValue.typeId() == QMetaType::QStringList ? idValue.toStringList().join(u',') : idValue.toString();
    int id = d.SchoolID;
    if (ParseInt16(text, &id)) {
      d.SchoolID = id;
    } else if (warning) {
      *warning = QStringLiteral("设置文件%1中SchoolID的值“%2”不对（应为-32768到32767之间的整数），这一项没有采用。")
                     .arg(QDir::toNativeSeparators(path), text);
    }
  }
  const std::pair<const char*, QString*> texts[] = {
      {"BaseAddress", &d.BaseAddress}, {"SchoolName", &d.SchoolName},
      {"KbFileName", &d.KbFileName},   {"UserName", &d.UserName},
      {"SiteAddress", &d.SiteAddress}, {"ContactMail", &d.ContactMail},
      {"SupportMessenger", &d.SupportMessenger}, {"BusinessMessenger", &d.BusinessMessenger},
      {"MessengerSite", &d.MessengerSite}, {"MessengerScheme", &d.MessengerScheme}};
  for (const auto& [key, field] : texts) {
    const QString k = QString::fromLatin1(key);
    if (!s.contains(k)) continue;
    // An unquoted value with commas comes back as a list.
    const QVariant v = s.value(k);
    *field = v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString();
  }
  return true;
}

}  // namespace kb
