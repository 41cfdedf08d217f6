#include "mainwin/LinkOpener.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace kb {

LinkOpener::LinkOpener() : handler_([](const QUrl& u) { return QDesktopServices::openUrl(u); }) {}

LinkOpener::LinkOpener(Handler handler) : handler_(std::move(handler)) {}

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
  if (!messengerScheme_.isEmpty() && scheme == messengerScheme_) return url;
  return {};
}

bool LinkOpener::Open(const QString& text) const {
  const QUrl url = Checked(text);
  if (!url.isValid()) return false;
  return handler_ ? handler_(url) : false;
}

QString LinkOpener::MessengerLink(const QString& number, const QString& site) const {
  if (messengerScheme_.isEmpty()) return {};
  return messengerScheme_ + QStringLiteral("://message/?uin=") + number + QStringLiteral("&Site=") + site +
         QStringLiteral("&Menu=yes");
}

}  // namespace kb
