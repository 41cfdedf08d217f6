#pragma once
// The logo panel of the empty view area: white, the picture "logo.jpg" from the
// program's folder at its own size in the top-left corner when there is one, and
// the link label with the product's web address.
#include <QLabel>
#include <QWidget>

namespace kb {

class LinkOpener;

class LogoPanel final : public QWidget {
  Q_OBJECT
 public:
  LogoPanel(const LinkOpener& links, QWidget* parent = nullptr);

  // Loads the picture; false leaves the panel white.
  bool LoadLogo(const QString& path);
  // The file the main window loads at start: "logo.jpg" beside the program.
  static QString DefaultLogoPath();

  // The link label's address (shown as its text; a click opens it).
  void SetSiteAddress(const QString& address);

  QLabel* Picture() const { return picture_; }
  QLabel* Label1() const { return label1_; }

 signals:
  void LinkClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  const LinkOpener& links_;
  QString site_;
  QLabel* picture_;
  QLabel* label1_;
};

}  // namespace kb
