#pragma once
// The About box: the title and version, the school and user of this
// installation, and the maker's contact links. Links reach the desktop only
// through the link opener's checks.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "model/document.h"

namespace kb {

class LinkOpener;

class frmAbout final : public QDialog {
  Q_OBJECT
 public:
  // Fills every label from the installation settings of d.
  frmAbout(const Document& d, const LinkOpener& links, QWidget* owner = nullptr);

  QLabel* picIcon() const { return picIcon_; }
  QLabel* lblTitle() const { return lblTitle_; }
  QLabel* lblVersion() const { return lblVersion_; }
  QLabel* Label4() const { return label4_; }
  QLabel* Label2() const { return label2_; }
  QLabel* Label3() const { return label3_; }
  QLabel* lblDescription() const { return lblDescription_; }
  QLabel* Label1() const { return label1_; }
  QLabel* lblDisclaimer() const { return lblDisclaimer_; }
  QPushButton* cmdOK() const { return cmdOK_; }

  // The text each link label hands to the opener ("" for none).
  QString LinkOf(const QLabel* label) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QLabel* AddLabel(const char* name, int left, int top, int width, int height);
  void MakeLink(QLabel* label, const QString& target, bool underlined);

  const LinkOpener& links_;
  QLabel* picIcon_;
  QLabel* lblTitle_;
  QLabel* lblVersion_;
  QLabel* label4_;
  QLabel* label2_;
  QLabel* label3_;
  QLabel* lblDescription_;
  QLabel* label1_;
  QLabel* lblDisclaimer_;
  QPushButton* cmdOK_;
};

}  // namespace kb
