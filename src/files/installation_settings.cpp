#include "files/installation_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/value_text.h"
#include "platform/bounded_text.h"

namespace kb {

namespace {

const std::pair<const char*, QString Document::*> kTextKeys[] = {
    {"BaseAddress", &Document::BaseAddress},         {"SchoolName", &Document::SchoolName},
    {"KbFileName", &Document::KbFileName},           {"UserName", &Document::UserName},
    {"SiteAddress", &Document::SiteAddress},         {"ContactMail", &Document::ContactMail},
    {"SupportMessenger", &Document::SupportMessenger}, {"BusinessMessenger", &Document::BusinessMessenger},
    {"MessengerSite", &Document::MessengerSite},     {"MessengerScheme", &Document::MessengerScheme}};

bool IsUtf8Text(const QByteArray& bytes) {
  // A NUL is no settings text: UTF-16 without its mark is full of them.
  if (bytes.contains('\0')) return false;
  QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decode(bytes);
  return !decode.hasError();
}

// Why a settings file that is there cannot be used at all; empty when its
// bytes may be read as settings.
QString UnusableFile(const QFileInfo& info, const QString& path) {
  if (info.isSymLink() && !info.exists()) return QStringLiteral("它是一个链接，指向的文件不存在");
  if (info.isDir()) return QStringLiteral("那里是一个文件夹，不是文件");
  if (!info.isFile()) return QStringLiteral("它不是普通文件");
  if (!info.isReadable()) return QStringLiteral("没有读取它的权限");
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("它读不出来");
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return QStringLiteral("它读不出来");
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
    return QStringLiteral("它是UTF-16编码的，设置文件须用UTF-8编码");
  if (!IsUtf8Text(bytes)) return QStringLiteral("它不是UTF-8编码的文本");
  return {};
}

// Whether anything stands at the path: "no" only when the system says so
// (ENOENT, ENOTDIR); otherwise *why says why it cannot tell.
bool NothingThere(const QString& path, QString* why) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) == 0) return false;
  const int err = errno;
  if (err == ENOENT || err == ENOTDIR) return true;
  *why = err == EACCES ? QStringLiteral("没有进入它所在文件夹的权限，无法知道它是否存在")
                       : QStringLiteral("无法知道它是否存在（%1）").arg(QString::fromLocal8Bit(std::strerror(err)));
  return false;
}

QString UnusableMessage(const QString& path, const QString& reason) {
  return QStringLiteral("设置文件%1不能使用：%2。程序没有读到任何设置。").arg(QDir::toNativeSeparators(path), reason);
}

// An unquoted value with commas comes back as a list.
QString TextOf(const QSettings& s, const QString& key) {
  const QVariant v = s.value(key);
  return v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString();
}

}  // namespace

QString InstallationSettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/velmo-kb/installation.ini");
}

bool ReadInstallationSettings(Document& d, const QString& path, QString* error, QString* warning) {
  if (warning) warning->clear();
  // A file that is there but cannot be used must not be ignored in silence:
  // the program would run unconnected and every save would fail.
  auto refuse = [&](const QString& reason) {
    if (error) *error = QStringLiteral("the settings file %1 cannot be used").arg(path);
    if (warning) *warning = UnusableMessage(path, reason);
    return false;
  };
  QString unknown;
  if (NothingThere(path, &unknown)) {
    // No settings file at all is an ordinary start, not worth a message.
    if (error) *error = QStringLiteral("no settings file at %1").arg(path);
    return false;
  }
  // One hidden behind a folder the user cannot enter may well be there.
  if (!unknown.isEmpty()) return refuse(unknown);
  const QFileInfo info(path);
  if (const QString reason = UnusableFile(info, path); !reason.isEmpty()) return refuse(reason);
  const QSettings s(path, QSettings::IniFormat);
  if (s.status() != QSettings::NoError) return refuse(QStringLiteral("它的格式不对"));
  bool any = s.contains(QStringLiteral("SchoolID"));
  for (const auto& [key, field] : kTextKeys) any = any || s.contains(QString::fromLatin1(key));
  if (!any)
    return refuse(QStringLiteral("其中没有本程序的设置（须写在[General]节中，键名的大小写须与BaseAddress、SchoolID、"
                                 "KbFileName等一致）"));
  // A bad value costs its own key only: the others (the store's address, the
  // document to open) still count, and the caller tells the user.
  if (s.contains(QStringLiteral("SchoolID"))) {
    const QString text = TextOf(s, QStringLiteral("SchoolID"));
    int id = d.SchoolID;
    // Only a whole number: one rounded from a fraction would save over
    // another school's document.
    if (ParseWholeInt16(text, &id)) {
      d.SchoolID = id;
    } else if (warning) {
      *warning = QStringLiteral("设置文件%1中SchoolID的值“%2”不对（应为-32768到32767之间的整数），这一项没有采用。")
                     .arg(QDir::toNativeSeparators(path), BoundedText(text));
    }
  }
  for (const auto& [key, field] : kTextKeys) {
    const QString k = QString::fromLatin1(key);
    if (s.contains(k)) d.*field = TextOf(s, k);
  }
  return true;
}

}  // namespace kb
