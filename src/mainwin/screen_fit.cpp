#include "mainwin/screen_fit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
#include <algorithm>

namespace kb {

namespace {

const char kScrollName[] = "ScreenFitScroll";

// The window the dialog opens over: its parent's.
const QWidget* Owner(const QDialog& dlg) { return dlg.parentWidget() ? dlg.parentWidget()->window() : nullptr; }

// The frame window of a shown window, when the platform has told it.
QMargins ShownFrame(const QWidget& w) {
  if (!w.isVisible()) return {};
  const QRect outer = w.frameGeometry(), inner = w.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// A title bar and borders as a window manager might draw them: generous rather
// than short, for a title bar cut off would take the buttons along.
QMargins GuessedFrame(const QDialog& dlg) {
  const int border = std::max(dlg.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &dlg), 4);
  const int title = std::max(dlg.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dlg),
                             2 * dlg.fontMetrics().height());
  return {border, title + border, border, border};
}

QSize FrameAllowance(const QMargins& m) { return {m.left() + m.right(), m.top() + m.bottom()}; }

// The frame the dialog is fitted into `area` with (see EstimatedFrame). Where
// it fits at its own size with its owner's frame taken for its own, it is
// placed by that frame as it always was (a frame drawn larger is taken in once
// known); only a dialog that must shrink allows for the larger frame it may
// have beside a maximised or full-screen owner, so that it shrinks enough.
QMargins FrameMargins(const QDialog& dlg, const QRect& area) {
  const QWidget* owner = Owner(dlg);
  const QMargins own = ShownFrame(dlg), around = owner ? ShownFrame(*owner) : QMargins();
  const QMargins guess = GuessedFrame(dlg);
  const QMargins likely = EstimatedFrame(own, around, Qt::WindowNoState, guess);
  const QSize room = area.size() - FrameAllowance(likely);
  if (dlg.width() <= room.width() && dlg.height() <= room.height()) return likely;
  return EstimatedFrame(own, around, owner ? owner->windowState() : Qt::WindowNoState, guess);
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

// Shrinks dlg into `room` when it is larger, its contents scrolling where it
// may not shrink. False, changing nothing, when it fits.
bool ShrinkInto(QDialog& dlg, const QSize& room) {
  const QSize size = dlg.size();
  if (size.width() <= room.width() && size.height() <= room.height()) return false;
  const QSize fitted = size.boundedTo(room);
  // A dialog the user may resize only opens smaller, when its contents allow.
  const bool resizable = dlg.minimumSize() != dlg.maximumSize() &&
                         (!dlg.layout() || dlg.layout()->sizeConstraint() != QLayout::SetFixedSize);
  const QSize least = dlg.layout() ? dlg.layout()->totalMinimumSize().expandedTo(dlg.minimumSize()) : dlg.minimumSize();
  if (resizable && least.width() <= room.width() && least.height() <= room.height()) {
    dlg.resize(fitted);
    return true;
  }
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
  return true;
}

// The frame's top left corner `at`, moved as little as takes the whole frame
// of dlg inside `area` (its top left corner kept in view where the area is
// smaller still).
QPoint InArea(const QDialog& dlg, const QMargins& frame, QPoint at, const QRect& area) {
  const QSize whole = dlg.size() + FrameAllowance(frame);
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - whole.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - whole.height())));
  return at;
}

}  // namespace

QMargins EstimatedFrame(const QMargins& own, const QMargins& owner, Qt::WindowStates ownerState,
                        const QMargins& guess) {
  if (!own.isNull()) return own;
  if (!owner.isNull() && !(ownerState & (Qt::WindowMaximized | Qt::WindowFullScreen))) return owner;
  return {std::max(owner.left(), guess.left()), std::max(owner.top(), guess.top()),
          std::max(owner.right(), guess.right()), std::max(owner.bottom(), guess.bottom())};
}

bool FitToScreen(QDialog& dlg, const QRect& available) {
  if (dlg.layout()) dlg.layout()->activate();
  const QMargins frame = FrameMargins(dlg, available);
  // Where it was placed (by hand, or over its owner as it showed), else the area's middle.
  const QPoint centre =
      dlg.isVisible() || dlg.testAttribute(Qt::WA_Moved) ? dlg.geometry().center() : available.center();
  if (!ShrinkInto(dlg, (available.size() - FrameAllowance(frame)).expandedTo(QSize(1, 1)))) return false;
  const QSize whole = dlg.size() + FrameAllowance(frame);
  dlg.move(InArea(dlg, frame, centre - QPoint(whole.width() / 2, whole.height() / 2), available));
  return true;
}

namespace {

// The screen a dialog is fitted to: its owner's, whichever the dialog stands on
// before it is placed.
const QScreen* FitScreen(const QDialog& dlg) {
  const QWidget* owner = Owner(dlg);
  return owner ? owner->screen() : dlg.screen();
}

// Places dlg's inside at `inside`, telling the window system too: else it
// places the window by rules of its own, on any screen.
void PlaceInside(QDialog& dlg, const QRect& inside) {
  dlg.setGeometry(inside);
  if (QWindow* w = dlg.windowHandle()) w->setGeometry(inside);
}

// Where a dialog is put as it shows over `owner` when left to itself: the
// frame's corner handed to move(), its contents centred over the owner's, the
// frame guessed from the windows shown, kept within `desk`.
QPoint OwnPlacement(const QDialog& dlg, const QWidget& owner, const QRect& desk) {
  int extraw = 0, extrah = 0;
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (qsizetype i = 0; (extraw == 0 || extrah == 0) && i < windows.size(); ++i) {
    const QWidget* w = windows.at(i);
    if (!w->isVisible()) continue;
    extraw = std::max(extraw, w->geometry().x() - w->x());
    extrah = std::max(extrah, w->geometry().y() - w->y());
  }
  if (extraw == 0 || extrah == 0 || extraw >= 10 || extrah >= 40) {
    extraw = 10;
    extrah = 40;
  }
  const QPoint corner = owner.mapToGlobal(QPoint(0, 0));
  QPoint p(corner.x() + owner.width() / 2 - dlg.width() / 2 - extraw,
           corner.y() + owner.height() / 2 - dlg.height() / 2 - extrah);
  if (p.x() + extraw + dlg.width() > desk.x() + desk.width()) p.setX(desk.x() + desk.width() - dlg.width() - extraw);
  if (p.x() < desk.x()) p.setX(desk.x());
  if (p.y() + extrah + dlg.height() > desk.y() + desk.height()) p.setY(desk.y() + desk.height() - dlg.height() - extrah);
  if (p.y() < desk.y()) p.setY(desk.y());
  return p;
}

// Fits dlg as it shows (see FitOnShow), `placed` when the dialog placed itself
// (or was placed) rather than being left to open over its owner, `first` at
// its first showing. True when it shrank.
bool FitAsShown(QDialog& dlg, bool placed, bool first) {
  if (dlg.layout()) dlg.layout()->activate();
  const QWidget* owner = Owner(dlg);
  const QScreen* screen = FitScreen(dlg);
  if (!screen) return false;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameMargins(dlg, area);
  const QSize whole = dlg.size() + FrameAllowance(frame);
  const bool shrunk = ShrinkInto(dlg, (area.size() - FrameAllowance(frame)).expandedTo(QSize(1, 1)));
  // Without an owner, a dialog that fits is left where it opens.
  if (!shrunk && !owner) return false;
  // Where it fits and the place it would open at keeps the whole frame on the
  // owner's screen, it opens there as it always has. A place handed to a
  // window not yet framed is taken for its inside's.
  const bool framed = !ShownFrame(dlg).isNull();
  const auto frameAt = [&](QPoint given) { return framed ? given : given - QPoint(frame.left(), frame.top()); };
  const auto keepsFrameIn = [&](QPoint given) {
    return area.contains(QRect(frameAt(given), dlg.size() + FrameAllowance(frame)));
  };
  if (placed && owner && !area.intersects(QRect(dlg.pos(), whole))) placed = false;
  if (placed && !shrunk && keepsFrameIn(dlg.pos())) return false;
  // Else its frame goes where the dialog placed itself (or was placed), about
  // the same middle when it shrank, unless that is off the owner's screen (the
  // owner moved since); else where it opens over its owner; else in the area's
  // middle; moved in as far as it must.
  QPoint at = area.center() - QPoint(dlg.width() / 2 + frame.left(), dlg.height() / 2 + frame.top());
  if (placed) {
    const QSize now = dlg.size() + FrameAllowance(frame);
    at = dlg.pos() + QPoint(whole.width() - now.width(), whole.height() - now.height()) / 2;
  } else if (owner) {
    // Shown again, it is centred over its owner again, as a dialog is.
    dlg.setAttribute(Qt::WA_Moved, false);
    // Its own placement, unless that would be where a window not shown yet
    // stands already: such a place is never passed on, and the window system
    // would place it by rules of its own.
    const QPoint own = OwnPlacement(dlg, *owner, area);
    if (!shrunk && (!first || own != dlg.pos()) && keepsFrameIn(own)) return false;
    at = frameAt(own);
  }
  at = InArea(dlg, frame, at, area);
  // Its inside is placed, the frame known or estimated around it: a window not
  // yet framed takes a place given for its frame as its inside's. Placed here,
  // it is not centred over its owner again as it shows.
  // Told to the window system even where the dialog stands there already.
  PlaceInside(dlg, QRect(at + QPoint(frame.left(), frame.top()), dlg.size()));
  return shrunk;
}

// Fits the dialog each time it shows. Whether it placed itself is told at its
// first showing, before anything here moves it: a dialog left to open over its
// owner opens over it each time, as a dialog does. Its frame is guessed until
// the window system has drawn one; once it has, a frame larger than the guess
// that leaves the screen is fitted in after all.
class FitFilter final : public QObject {
 public:
  explicit FitFilter(QDialog& dlg) : QObject(&dlg), dlg_(dlg) { dlg.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == &dlg_) {
      switch (e->type()) {
        case QEvent::Show:
          // A window shown again by the system (restored from an icon, say)
          // stays where the user left it, as a dialog does.
          if (!e->spontaneous()) Fit();
          break;
        case QEvent::ShowToParent:
          // Placed now, by the fit or by the dialog itself as it handled its
          // Show, and about to be framed: the places the window system reports
          // while it frames the window are passing ones.
          placedAt_ = dlg_.geometry();
          break;
        case QEvent::Hide:
          checkFrame_ = false;
          break;
        default:
          break;
      }
    }
    if (checkFrame_ && (e->type() == QEvent::Expose || e->type() == QEvent::Move || e->type() == QEvent::Resize))
      CheckFrame();
    return false;
  }

 private:
  void Fit() {
    const bool first = !shown_;
    if (first) {
      shown_ = true;
      placed_ = dlg_.testAttribute(Qt::WA_Moved);
      if (dlg_.layout()) dlg_.layout()->activate();
      own_ = {dlg_.size(), dlg_.minimumSize(), dlg_.maximumSize()};
    } else if (shrunk_ && dlg_.size() == fitted_) {
      // Shrunk for a smaller screen before and shown again as it was left: it
      // opens at its own size wherever there is room for it now.
      dlg_.setMinimumSize(own_.least);
      dlg_.setMaximumSize(own_.most);
      dlg_.resize(own_.size);
    }
    const bool shrunk = FitAsShown(dlg_, placed_, first);
    if (shrunk) {
      shrunk_ = true;
      fitted_ = dlg_.size();
    }
    // Left alone, a dialog without an owner that fits is no concern here.
    checkFrame_ = (shrunk || Owner(dlg_) != nullptr) && dlg_.windowHandle() != nullptr;
    if (checkFrame_) {
      dlg_.windowHandle()->installEventFilter(this);
      CheckFrame();
    }
  }

  // Once the frame is known: where it leaves the owner's screen around the
  // place given, the dialog is shrunk and moved in as far as that frame needs,
  // after the event at hand.
  void CheckFrame() {
    const QMargins frame = dlg_.windowHandle() ? dlg_.windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) return;
    checkFrame_ = false;
    QMetaObject::invokeMethod(
        this,
        [this, frame] {
          const QScreen* screen = FitScreen(dlg_);
          if (!dlg_.isVisible() || !screen) return;
          const QRect area = screen->availableGeometry();
          const QRect whole = placedAt_.marginsAdded(frame);
          if (area.contains(whole)) return;
          if (ShrinkInto(dlg_, (area.size() - FrameAllowance(frame)).expandedTo(QSize(1, 1)))) {
            shrunk_ = true;
            fitted_ = dlg_.size();
          }
          const QPoint at = InArea(dlg_, frame, whole.topLeft(), area);
          PlaceInside(dlg_, QRect(at + QPoint(frame.left(), frame.top()), dlg_.size()));
        },
        Qt::QueuedConnection);
  }

  struct Sizes {
    QSize size, least, most;
  };
  QDialog& dlg_;
  bool shown_ = false;
  bool placed_ = false;
  bool checkFrame_ = false;
  QRect placedAt_;
  Sizes own_;
  bool shrunk_ = false;
  QSize fitted_;
};

}  // namespace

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
