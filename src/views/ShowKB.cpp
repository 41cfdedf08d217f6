/*
 * Shows one class's or teacher's timetable in its own window. ShowKB keeps the cell labels, the
 * frame and a strip of content and week buttons (picture3_) above a ShowKbSurface. The surface
 * paints what ShowKB computed, converting each twips rectangle to pixels. Button clicks,
 * activation and Open all end in ReWrite: TakeOwn fixes the name of the shown record, Clear
 * rebuilds the frame and blank cells, and TimetableWindowTexts fills the text, tip and ink. The
 * DocumentFollower callbacks keep own_, tea and ban in step with deletes and renames, so later
 * rewrites stay on the same record.
 */
#include "views/ShowKB.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <algorithm>

#include "model/lookups.h"
#include "model/slots.h"
#include "platform/bounded_text.h"
#include "platform/twips.h"
#include "views/plain_tip.h"
#include "views/timetable_window_texts.h"

namespace kb {

namespace {
// Each coordinate is converted on its own, so width and height are rounded separately rather than
// derived from the converted corners.
QRect Px(const QRect& t) { return QRect(TwipsToPx(t.x()), TwipsToPx(t.y()), TwipsToPx(t.width()), TwipsToPx(t.height())); }
QFont SongTi(qreal points) {
  // The families are tried in order, so the first installed one is used and the later ones are
  // fallbacks.
  QFont f(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  f.setPointSizeF(points);
  return f;
}
}  // namespace

// The grid area: frame, heads and cells painted on one surface.
class ShowKbSurface final : public QWidget {
 public:
  explicit ShowKbSurface(ShowKB* w) : QWidget(w), w_(w) {
    setFont(SongTi(9));
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Filled first, so places without a shown cell keep the window's background colour.
    p.fillRect(rect(), ShowKB::GridBack());
    const TimetableWindowFrame& f = w_->Frame();
    for (const FrameLine& l : f.lines) {
      // Bold frame lines are drawn 2 px wide, the rest 1 px.
      p.setPen(QPen(Qt::black, l.bold ? 2 : 1));
      p.drawLine(TwipsToPx(l.x1), TwipsToPx(l.y1), TwipsToPx(l.x2), TwipsToPx(l.y2));
    }
    p.setPen(Qt::black);
    for (const FrameText& t : f.texts) {
      QRect r = Px(t.rect);
      if (t.vertical) {
        // One character under the other, blanks dropped.
        QString s = t.text;
        s.remove(u' ');
        // Each character gets a row one font height tall, so a long vertical head can run below
        // its rectangle.
        const int step = fontMetrics().height();
        for (int i = 0; i < s.size(); ++i) p.drawText(QRect(r.x(), r.y() + i * step, r.width(), step), Qt::AlignCenter, s.mid(i, 1));
      } else {
        p.drawText(r, (t.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, t.text);
      }
    }
    for (const ShowKB::CellLabel& c : w_->Cells()) {
      if (!c.shown) continue;
      const QRect r = Px(c.rect);
      p.fillRect(r, c.back);
      p.setPen(c.fore);
      // A text wider than its cell (a class name with a subject) is set
      // smaller rather than cut off.
      const int wide = fontMetrics().horizontalAdvance(c.text);
      // The `wide > 0` test keeps the division safe; for example, a 9 pt font and a 90 px text in
      // a 60 px cell give 9 × 60 / 90 = 6 pt, and nothing goes below 5 pt.
      if (wide > r.width() && wide > 0) {
        QFont small = font();
        small.setPointSizeF(std::max(5.0, font().pointSizeF() * r.width() / wide));
        p.setFont(small);
        p.drawText(r, Qt::AlignCenter, c.text);
        // Restores the widget font so the next cell starts at full size.
        p.setFont(font());
      } else {
        p.drawText(r, Qt::AlignCenter, c.text);
      }
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    // CellAt compares twips rectangles, so the pixel position is converted back before the lookup.
    const int i = w_->CellAt(QPoint(PxToTwips(e->position().toPoint().x()), PxToTwips(e->position().toPoint().y())));
    if (i >= 0) w_->LabKB_Click(i);
  }
  // The tooltip event is answered here with the tip of the cell under the pointer. Returning true
  // stops the default handling, and an empty tip hides any tip already shown.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip) {
      auto* h = static_cast<QHelpEvent*>(e);
      const int i = w_->CellAt(QPoint(PxToTwips(h->pos().x()), PxToTwips(h->pos().y())));
      const QString tip = i >= 0 ? w_->Cells()[static_cast<size_t>(i)].tip : QString();
      if (tip.isEmpty()) {
        QToolTip::hideText();
      } else {
        QToolTip::showText(h->globalPos(), PlainTip(tip), this);
      }
      return true;
    }
    return QWidget::event(e);
  }

 private:
  ShowKB* w_;
};

ShowKB::ShowKB(Document& d, QWidget* owner, bool shared)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      d_(d),
      follow_(d) {
  setObjectName(QStringLiteral("ShowKB"));
  // After the window closes, a non-shared window is also deleted, because WA_DeleteOnClose is set
  // below.
  follow_.Replaced = [this] { close(); };
  follow_.Removed = [this](RecordKind kind, const QString& name) { Removed(kind, name); };
  follow_.Renamed = [this](RecordKind kind, const QString& from, const QString& to) {
    // Only a rename of the window's own record, matched by its current name, changes own_; the
    // indices stay as they are.
    if (kind == OwnKind() && !gone_ && from == own_) own_ = to;
  };
  // Shared windows are only hidden on close, so they can be opened again later.
  setAttribute(Qt::WA_DeleteOnClose, !shared);
  setWindowTitle(QStringLiteral("的课表"));
  picture1_ = new ShowKbSurface(this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture3_ = new QWidget(this);
  picture3_->setObjectName(QStringLiteral("Picture3"));
  picture3_->setAutoFillBackground(true);
  QPalette pal = picture3_->palette();
  pal.setColor(QPalette::Window, GridBack());
  picture3_->setPalette(pal);
  picture3_->setFixedHeight(TwipsToPx(380));
  const char16_t* captions[5] = {u"课程", u"教师", u"教室", u"班级", u"预设"};
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(QString::fromUtf16(captions[i]), picture3_);
    b->setObjectName(QStringLiteral("Command2_%1").arg(i));
    // The buttons sit 480 twips apart and are 495 wide, so neighbours overlap by 15 twips. The
    // "全部" week button at 2880 = 6 × 480 follows the five content buttons.
    b->setGeometry(Px(QRect(i * 480, 0, 495, 300)));
    connect(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    command2_[static_cast<size_t>(i)] = b;
    Paint(b, i == DispLR);
  }
  auto* all = new QPushButton(QStringLiteral("全部"), picture3_);
  all->setObjectName(QStringLiteral("ComZou_0"));
  all->setGeometry(Px(QRect(2880, 0, 495, 300)));
  connect(all, &QPushButton::clicked, this, [this] { ComZou_Click(0); });
  // comZou_[0] is the all-weeks button. Button k selects week index k − 1, because ComZou_Click
  // sets DispZou to index − 1.
  comZou_.push_back(all);
}

void ShowKB::Paint(QPushButton* b, bool yellow) {
  b->setStyleSheet(yellow ? QStringLiteral("QPushButton { background-color: rgb(255, 255, 0); }") : QString());
}

// Week buttons are created only when missing and are never deleted. Each one is placed right after
// the previous one, at the same size.
void ShowKB::SetZouButtons() {
  for (int k = 1; k <= d_.WeekNum; ++k) {
    if (k >= static_cast<int>(comZou_.size())) {
      auto* b = new QPushButton(picture3_);
      b->setObjectName(QStringLiteral("ComZou_%1").arg(k));
      connect(b, &QPushButton::clicked, this, [this, k] { ComZou_Click(k); });
      comZou_.push_back(b);
    }
    QPushButton* b = comZou_[static_cast<size_t>(k)];
    const QPushButton* before = comZou_[static_cast<size_t>(k - 1)];
    b->setGeometry(before->x() + before->width(), before->y(), before->width(), before->height());
    b->setText(QStringLiteral("%1周").arg(k));
    b->show();
  }
  // Buttons of a longer cycle that has since been shortened name no week.
  for (size_t k = static_cast<size_t>(std::max(d_.WeekNum, 0)) + 1; k < comZou_.size(); ++k) comZou_[k]->hide();
  comZou_[0]->setText(QStringLiteral("全部"));
  const bool teacher = tea >= 0;
  // In a teacher's window, button 1 reads "全部" and button 3 reads "班级"; in a class window, button
  // 3 reads "全部".
  command2_[1]->setText(teacher ? QStringLiteral("全部") : QStringLiteral("教师"));
  command2_[3]->setText(teacher ? QStringLiteral("班级") : QStringLiteral("全部"));
  // Highlights the week button that matches DispZou (offset by one) and the content button that
  // matches DispLR. This repaints whatever the click handlers cleared.
  for (size_t k = 0; k < comZou_.size(); ++k) Paint(comZou_[k], static_cast<int>(k) == DispZou + 1);
  for (size_t i = 0; i < command2_.size(); ++i) Paint(command2_[i], static_cast<int>(i) == DispLR);
}

void ShowKB::Clear() {
  setWindowTitle(QString());
  // A week left from a longer cycle falls back to all weeks.
  if (DispZou < -1 || DispZou >= d_.WeekNum) DispZou = -1;
  SetZouButtons();
  // Bh and Bw go in and come back out, so sizes chosen by the frame are reused on the next
  // rebuild.
  frame_ = BuildTimetableWindowFrame(d_, Bh, Bw);
  Bh = frame_.Bh;
  Bw = frame_.Bw;
  // Every cell is reset to no text, no tip and not shown; only ReWrite fills them.
  cells_.assign(frame_.cells.size(), CellLabel{});
  for (size_t i = 0; i < cells_.size(); ++i) {
    cells_[i].back = GridBack();
    cells_[i].rect = frame_.cells[i];
  }
  const int w = TwipsToPx(frame_.width);
  const int h = TwipsToPx(frame_.height);
  picture1_->setGeometry(0, 0, w, h);
  picture3_->setGeometry(0, 0, w, TwipsToPx(380));
  // Both children sit at 0,0, so raising the strip keeps the buttons above the grid.
  picture3_->raise();
  setFixedSize(w, h);
  ReColorKb();
}

// Without `afresh`, nothing changes while tea and ban still equal the indices last taken. Removed
// updates those indices, so a shift caused by a delete is not mistaken for a new target.
void ShowKB::TakeOwn(bool afresh) {
  if (!afresh && tea == ownTea_ && ban == ownBan_) return;
  ownTea_ = tea;
  ownBan_ = ban;
  gone_ = false;
  own_.clear();
  if (tea >= 0) {
    // A teacher index out of range leaves own_ empty, which Removed treats as nothing to follow.
    if (tea < static_cast<int>(d_.Tea.size())) own_ = d_.Tea[static_cast<size_t>(tea)].Name;
  } else if (ban >= 0 && ban < static_cast<int>(d_.Ban.size())) {
    own_ = BanKey(d_.Ban[static_cast<size_t>(ban)]);
  }
}

void ShowKB::Removed(RecordKind kind, const QString& name) {
  if (kind != OwnKind() || gone_ || own_.isEmpty()) return;
  // Told after the list closed up: the own record is looked up again by name.
  const int at = name == own_ ? -1 : (tea >= 0 ? FindTea(d_, own_) : FindBan(d_, own_));
  if (at < 0) {
    gone_ = true;
    return;
  }
  (tea >= 0 ? tea : ban) = at;
  ownTea_ = tea;
  ownBan_ = ban;
}

void ShowKB::ReWrite() {
  TakeOwn(false);
  Clear();
  // No other record's name or cells once its own is gone.
  if (gone_) {
    picture1_->update();
    return;
  }
  const TimetableWindowTexts texts(d_, tea, ban);
  // The caption is cut to twice kShownNameChars.
  setWindowTitle(BoundedText(texts.Caption(), 2 * kShownNameChars));
  for (size_t i = 0; i < cells_.size(); ++i) {
    CellLabel& c = cells_[i];
    // Cells without a rectangle stay hidden and blank.
    if (c.rect.isEmpty()) continue;
    c.text = texts.CellText(static_cast<int>(i), DispZou, DispLR);
    c.tip = texts.GetKbTip(static_cast<int>(i), DispLR, c.text);
    c.shown = true;
  }
  // The ink depends on the text just written, so colouring comes after it.
  ReColorKb();
  picture1_->update();
}

// Sets only the text colour; the backgrounds set by LabKB_Click stay until the next Clear.
void ShowKB::ReColorKb() {
  const TimetableWindowTexts texts(d_, tea, ban);
  for (size_t i = 0; i < cells_.size(); ++i) {
    switch (texts.CellInk(static_cast<int>(i), cells_[i].text)) {
      case TimetableWindowTexts::Ink::Grey: cells_[i].fore = QColor(192, 192, 192); break;
      case TimetableWindowTexts::Ink::Blue: cells_[i].fore = QColor(0, 0, 255); break;
      case TimetableWindowTexts::Ink::Black: cells_[i].fore = Qt::black; break;
    }
  }
}

void ShowKB::Open() {
  if (isHidden()) DispZou = -1;
  // The caller has just set tea and ban, perhaps to the index a deleted record had.
  TakeOwn(true);
  ReWrite();
  show();
  raise();
  activateWindow();
}

void ShowKB::Command2_Click(int index) {
  // Clears every highlight; the rewrite's SetZouButtons then paints the chosen buttons.
  for (QPushButton* b : command2_) Paint(b, false);
  DispLR = index;
  ReWrite();
}

void ShowKB::ComZou_Click(int index) {
  for (QPushButton* b : comZou_) Paint(b, false);
  DispZou = index - 1;
  ReWrite();
}

void ShowKB::LabKB_Click(int index) {
  if (index < 0 || index >= static_cast<int>(cells_.size())) return;
  const QString t = cells_[static_cast<size_t>(index)].text;
  // Cells with the same non-empty text turn green. Clicking a blank cell clears all highlights.
  for (CellLabel& c : cells_) c.back = !t.isEmpty() && c.text == t ? QColor(0, 255, 0) : GridBack();
  picture1_->update();
}

// Returns the first shown cell containing the point; hidden cells are never hit.
int ShowKB::CellAt(QPoint twips) const {
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i].shown && cells_[i].rect.contains(twips)) return static_cast<int>(i);
  return -1;
}

bool ShowKB::event(QEvent* e) {
  // Every activation re-reads the document, including the activateWindow call made by Open.
  if (e->type() == QEvent::WindowActivate) ReWrite();
  return QWidget::event(e);
}

ShowKB* OpenTimetableWindow(Document& d, QWidget* owner, int tea, int ban) {
  // Created as non-shared, so the window is deleted when closed.
  auto* w = new ShowKB(d, owner);
  w->tea = tea;
  w->ban = ban;
  w->Open();
  return w;
}

GridHooks WithTimetableWindow(Document& d, GridHooks hooks) {
  // The lambda holds a reference to `d`, so the document must outlive the hooks. Each title click
  // opens a new window.
  hooks.TitleClick = [&d](QWidget* grid, int tea, int ban) { OpenTimetableWindow(d, grid, tea, ban); };
  return hooks;
}

}  // namespace kb
