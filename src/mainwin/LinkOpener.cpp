#include "mainwin/LinkOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrlQuery>

namespace kb {

LinkOpener::LinkOpener() : handler_([](const QUrl& u) { return QDesktopServices::openUrl(u); }) {}

LinkOpener::LinkOpener(Handler handler) : handler_(std::move(handler)) {}

void LinkOpener::SetMessengerScheme(const QString& scheme) {
  // A mistyped or hostile setting must not turn the messenger's links into a
  // road to local files, shares or scripts.
  static const QRegularExpression shape(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
  static const QStringList refused = {
      QStringLiteral("file"),  QStringLiteral("smb"),  QStringLiteral("nfs"),        QStringLiteral("sftp"),
      QStringLiteral("ftp"),   QStringLiteral("ftps"), QStringLiteral("dav"),        QStringLiteral("davs"),
      QStringLiteral("afp"),   QStringLiteral("ssh"),  QStringLiteral("data"),       QStringLiteral("javascript"),
      QStringLiteral("vbscript"), QStringLiteral("jar"), QStringLiteral("about"),    QStringLiteral("blob"),
      QStringLiteral("http"),  QStringLiteral("https"), QStringLiteral("mailto")};
  const QString s = scheme.trimmed().toLower();
  messengerScheme_ = shape.match(s).hasMatch() && !refused.contains(s) ? s : QString();
}

QUrl LinkOpener::Checked(const QString& text) const {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  // An explicit scheme is taken as written; anything else must read as a web
  // address, never as a local path.
  static const QRegularExpression hasScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  QUrl url;
  if (hasScheme.match(t).hasMatch()) {
    url = QUrl(t, QUrl::StrictMode);
  } else {
    if (t.startsWith(QLatin1Char('/')) || t.startsWith(QLatin1Char('\\')) || t.startsWith(QLatin1Char('.')) ||
        t.startsWith(QLatin1Char('~')))
      return {};
    url = QUrl(QStringLiteral("http://") + t, QUrl::StrictMode);
  }
  if (!url.isValid()) return {};
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    if (url.host().isEmpty()) return {};
    return url;
  }
  if (scheme == QLatin1String("mailto")) {
    const QString addr = url.path();
    if (addr.isEmpty() || !addr.contains(QLatin1Char('@'))) return {};
    // A contact link names an address only: parameters such as attachments are
    // dropped so a mail client is never asked to pick up a local file.
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
  }
  if (!messengerScheme_.isEmpty() && scheme == messengerScheme_) {
    // Only a contact link: the host "message" and a number to write to.
    if (url.host() != QLatin1String("message") || url.path() != QLatin1String("/")) return {};
    if (QUrlQuery(url).queryItemValue(QStringLiteral("uin")).isEmpty()) return {};
    return url;
  }
  return {};
}

bool LinkOpener::Open(const QString& text) const {
  const QUrl url = Checked(text);
  if (!url.isValid()) return false;
  return handler_ ? handler_(url) : false;
}

QString LinkOpener::MessengerLink(const QString& number, const QString& site) const {
  const QString n = number.trimmed();
  if (messengerScheme_.isEmpty() || n.isEmpty()) return {};
  auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
  return messengerScheme_ + QStringLiteral("://message/?uin=") + enc(n) + QStringLiteral("&Site=") + enc(site) +
         QStringLiteral("&Menu=yes");
}

bool LinkOpener::OpenHelpDocument(const QString& path) const {
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  const QString suffix = info.suffix().toLower();
  if (suffix != QLatin1String("html") && suffix != QLatin1String("htm") && suffix != QLatin1String("pdf"))
    return false;
  return handler_ ? handler_(QUrl::fromLocalFile(info.canonicalFilePath())) : false;
}

}  // namespace kb
