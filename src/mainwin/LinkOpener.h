#pragma once
// The one road from the program to the desktop's URL handler. Only web pages,
// mail addresses and the messenger's own links pass; a text from the document
// or the settings that names a file or a program is refused, never opened. The
// one local file it hands over is the program's own help document.
#include <QString>
#include <QUrl>
#include <functional>

namespace kb {

class LinkOpener {
 public:
  using Handler = std::function<bool(const QUrl&)>;

  // Hands accepted links to QDesktopServices::openUrl.
  LinkOpener();
  // Hands accepted links to `handler` instead (tests).
  explicit LinkOpener(Handler handler);

  // Where accepted links go.
  void SetHandler(Handler handler) { handler_ = std::move(handler); }

  // The messenger's link scheme, from the installation settings; empty allows
  // none, and so does a scheme that reaches files or runs code ("file", "smb",
  // "javascript", ...) or one of the other three kinds.
  void SetMessengerScheme(const QString& scheme);
  const QString& MessengerScheme() const { return messengerScheme_; }

  // The link a text stands for: a bare address like "www.example.cn" reads as http.
  // Invalid when the text is empty or its scheme is not one of http, https,
  // mailto and the messenger's scheme; a messenger link must have the shape
  // that MessengerLink builds ("<scheme>://message/?uin=<number>...").
  QUrl Checked(const QString& text) const;

  // Opens the link when Checked accepts it; false when refused or not opened.
  bool Open(const QString& text) const;

  // The messenger's link to a contact number, or "" without a messenger scheme
  // or without a number. Number and site are percent-encoded.
  QString MessengerLink(const QString& number, const QString& site) const;

  // Hands the program's help document at `path` to the desktop: only an existing
  // regular file ending in .html, .htm or .pdf. False when refused or not opened.
  bool OpenHelpDocument(const QString& path) const;

 private:
  Handler handler_;
  QString messengerScheme_;
};

}  // namespace kb
