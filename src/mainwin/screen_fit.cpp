#include "mainwin/screen_fit.h"

#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

namespace kb {

namespace {

const char kScrollName[] = "ScreenFitScroll";

// What the window frame adds to the dialog's own size: known once it is
// shown, else an estimate of a title bar and borders.
QSize FrameAllowance(const QDialog& dlg) {
  if (dlg.isVisible()) {
    const QSize extra = dlg.frameGeometry().size() - dlg.size();
    if (!extra.isEmpty()) return extra;
  }
  // Generous rather than short: a title bar cut off would take the buttons along.
  const int border = std::max(dlg.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &dlg), 4);
  const int title = std::max(dlg.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dlg),
                             2 * dlg.fontMetrics().height());
  return {2 * border, title + 2 * border};
}

QScrollArea* NewScroll(QDialog& dlg, QWidget* inner, QSize ordinary) {
  auto* scroll = new QScrollArea(&dlg);
  scroll->setObjectName(QString::fromLatin1(kScrollName));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // The contents keep the size they were laid out for and scroll within.
  inner->setMinimumSize(ordinary);
  scroll->setWidget(inner);
  return scroll;
}

// Everything above the last row of `lay` into a scroll area in its place.
void ScrollAboveLastRow(QDialog& dlg, QBoxLayout& lay) {
  const int moved = lay.count() - 1;
  QRect ordinary;
  for (int i = 0; i < moved; ++i) ordinary |= lay.itemAt(i)->geometry();
  auto* inner = new QWidget;
  auto* innerLay = new QVBoxLayout(inner);
  innerLay->setContentsMargins(0, 0, 0, 0);
  innerLay->setSpacing(lay.spacing());
  for (int i = 0; i < moved; ++i) {
    const int stretch = lay.stretch(0);
    QLayoutItem* item = lay.takeAt(0);
    if (QWidget* w = item->widget()) {
      innerLay->addWidget(w, stretch);
      delete item;
    } else if (QLayout* l = item->layout()) {
      l->setParent(nullptr);
      innerLay->addLayout(l, stretch);
    } else {
      innerLay->addItem(item);
    }
  }
  QScrollArea* scroll = NewScroll(dlg, inner, ordinary.size());
  lay.insertWidget(0, scroll, 1);
  scroll->setVisible(true);
}

// Any other dialog: all of it, its layout or its hand-placed controls, into a
// scroll area.
void ScrollWhole(QDialog& dlg) {
  auto* inner = new QWidget;
  const QSize ordinary = dlg.size();
  QLayout* old = dlg.layout();
  for (QWidget* w : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w->isWindow()) continue;
    const QPoint at = w->pos();
    const bool hidden = w->isHidden();
    w->setParent(inner);
    w->move(at);
    w->setVisible(!hidden);
  }
  if (old) inner->setLayout(old);
  auto* lay = new QVBoxLayout(&dlg);
  lay->setContentsMargins(0, 0, 0, 0);
  QScrollArea* scroll = NewScroll(dlg, inner, ordinary);
  lay->addWidget(scroll);
  scroll->setVisible(true);
}

class FitFilter final : public QObject {
 public:
  explicit FitFilter(QDialog& dlg) : QObject(&dlg), dlg_(dlg) { dlg.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == &dlg_ && e->type() == QEvent::Show) FitToScreen(dlg_);
    return false;
  }

 private:
  QDialog& dlg_;
};

}  // namespace

bool FitToScreen(QDialog& dlg, const QRect& available) {
  if (dlg.layout()) dlg.layout()->activate();
  const QSize frame = FrameAllowance(dlg);
  const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
  const QSize size = dlg.size();
  if (size.width() <= room.width() && size.height() <= room.height()) return false;
  // Where it was placed (by hand, or over its owner as it shows), else the area's middle.
  const QPoint centre =
      dlg.isVisible() || dlg.testAttribute(Qt::WA_Moved) ? dlg.geometry().center() : available.center();
  const QSize fitted = size.boundedTo(room);

  // A dialog the user may resize only opens smaller, when its contents allow.
  const bool resizable = dlg.minimumSize() != dlg.maximumSize() &&
                         (!dlg.layout() || dlg.layout()->sizeConstraint() != QLayout::SetFixedSize);
  const QSize least = dlg.layout() ? dlg.layout()->totalMinimumSize().expandedTo(dlg.minimumSize()) : dlg.minimumSize();
  if (resizable && least.width() <= room.width() && least.height() <= room.height()) {
    dlg.resize(fitted);
  } else {
    if (!dlg.findChild<QScrollArea*>(QString::fromLatin1(kScrollName), Qt::FindDirectChildrenOnly)) {
      auto* box = qobject_cast<QBoxLayout*>(dlg.layout());
      if (box && box->direction() == QBoxLayout::TopToBottom && box->count() >= 2) {
        ScrollAboveLastRow(dlg, *box);
      } else {
        ScrollWhole(dlg);
      }
    }
    dlg.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    dlg.setMinimumSize(0, 0);
    dlg.setFixedSize(fitted);
  }

  // Centred where it was meant to open, then moved inside the area.
  const QSize whole = fitted + frame;
  QPoint at = centre - QPoint(whole.width() / 2, whole.height() / 2);
  at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - whole.width())));
  at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - whole.height())));
  dlg.move(at);
  return true;
}

bool FitToScreen(QDialog& dlg) {
  const QScreen* screen = dlg.screen();
  return screen && FitToScreen(dlg, screen->availableGeometry());
}

void FitOnShow(QDialog& dlg) { new FitFilter(dlg); }

void ScrollToStart(QDialog& dlg) {
  if (auto* scroll = dlg.findChild<QScrollArea*>(QString::fromLatin1(kScrollName), Qt::FindDirectChildrenOnly))
    scroll->ensureVisible(0, 0);
}

bool PressFocusedButton(QDialog& dlg, const QKeyEvent& key) {
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  auto* b = qobject_cast<QPushButton*>(dlg.focusWidget());
  if (!b || b->window() != &dlg || !b->isEnabled() || !b->isVisible()) return false;
  b->click();
  return true;
}

}  // namespace kb
