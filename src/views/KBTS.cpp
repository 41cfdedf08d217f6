/*
 * Builds and refreshes the slot detail panel: a title, four fixed column heads and a growing list
 * of label rows, one per row of the detail that BuildSlotDetail derives from the document for ban_
 * and njs_. SetBan and SetNjs feed ReWrite, which empties every row, grows the list if needed,
 * fills and shows only the rows in use and places the merged note under the last one. The title
 * and each teacher label are watched by eventFilter, which passes a released button to
 * Label1_MouseUp or LabTea_MouseUp. Those either switch the main window to the class or teacher
 * view or open a timetable window.
 */
#include "views/KBTS.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "mainwin/KbMain.h"
#include "mainwin/ViewControl.h"
#include "model/lookups.h"
#include "platform/bounded_text.h"
#include "platform/twips.h"
#include "views/ShowKB.h"
#include "views/plain_tip.h"
#include "views/slot_detail.h"

namespace kb {

namespace {

// Converts a rectangle given in twips to pixels, converting each of the four values separately.
QRect TwipRect(int left, int top, int width, int height) {
  return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

// A 9-point font with a list of family names, so a system without the first family falls back to
// the next one; bold and underline are set as asked.
QFont SongTi(bool bold, bool underline) {
  QFont f(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  f.setPointSizeF(9);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

// Changes only the text colour and keeps the rest of the label's palette.
void SetInk(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

// Left and width of each column, in twips; rows are 375 high from 480 down.
struct ColumnPlace {
  int left, width;
};
// Indexed by KBTS::Column, so the order must match the enum, LabLock first and LabXZ last. For
// example, row 2 of LabTea is placed at left 2760, top 480 + 2*375 = 1230, width 1215.
constexpr ColumnPlace kPlaces[KBTS::kColumns] = {{120, 375}, {720, 615}, {1560, 975}, {2760, 1215},
                                                 {4200, 975}, {5400, 855}, {6480, 855}};
constexpr int kRowTop = 480, kRowHeight = 375;

const QColor kLinkBlue(0, 0, 255);

}  // namespace

// Lays out a white panel of 9210 by 1800 twips with the title, the heads, the hidden merged-note
// label and one empty row; nothing is filled until ReWrite runs.
KBTS::KBTS(Document& d, QWidget* parent) : QWidget(parent), d_(d) {
  setObjectName(QStringLiteral("KBTS1"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  resize(TwipsToPx(9210), TwipsToPx(1800));

  label1_ = new QLabel(this);  // no title until a slot is shown
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setTextFormat(Qt::PlainText);
  label1_->setFont(SongTi(true, true));
  SetInk(label1_, kLinkBlue);
  label1_->setToolTip(QStringLiteral("可以在这里击左键或者右键"));
  label1_->setGeometry(TwipRect(0, 120, 2655, 255));
  label1_->setCursor(Qt::PointingHandCursor);
  // The filter sends this label's button releases to Label1_MouseUp.
  label1_->installEventFilter(this);

  const struct {
    const char16_t* text;
    int left, width;
  } heads[4] = {{u"性质", 6480, 855}, {u"教师", 2760, 1215}, {u"教室", 4200, 975}, {u"预设", 5400, 855}};
  for (int i = 0; i < 4; ++i) {
    heads_[i] = new QLabel(QString::fromUtf16(heads[i].text), this);
    heads_[i]->setObjectName(QStringLiteral("Labhead_%1").arg(i));
    heads_[i]->setFont(SongTi(true, false));
    heads_[i]->setGeometry(TwipRect(heads[i].left, 120, heads[i].width, 255));
  }

  label2_ = new QLabel(this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setTextFormat(Qt::PlainText);
  label2_->setFont(SongTi(false, false));
  label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetInk(label2_, QColor(128, 128, 128));
  label2_->setGeometry(TwipRect(120, 1080, 7335, 1575));
  label2_->hide();
  // One row exists from the start, so Lab(c, 0) is never null for a valid column.
  EnsureRows(1);
}

// Only grows: it creates whole rows of kColumns labels until rows_ holds n and never removes any,
// so an n at or below the current count does nothing.
void KBTS::EnsureRows(int n) {
  while (static_cast<int>(rows_.size()) < n) {
    const int r = static_cast<int>(rows_.size());
    Row row;
    for (int c = 0; c < kColumns; ++c) {
      auto* l = new QLabel(this);
      l->setTextFormat(Qt::PlainText);
      l->setFont(SongTi(false, c == LabTea));
      l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      l->setGeometry(TwipRect(kPlaces[c].left, kRowTop + r * kRowHeight, kPlaces[c].width, kRowHeight));
      // Only the teacher column can be a link: it starts blue and underlined and is watched by the
      // filter, and ReWrite recolours it for each row.
      if (c == LabTea) {
        SetInk(l, kLinkBlue);
        l->installEventFilter(this);
      }
      l->show();
      row.labels[c] = l;
    }
    rows_.push_back(row);
  }
}

QLabel* KBTS::Lab(Column c, int r) const {
  // Returns null for any row or column outside what exists.
  if (r < 0 || r >= static_cast<int>(rows_.size()) || c < 0 || c >= kColumns) return nullptr;
  return rows_[static_cast<size_t>(r)].labels[c];
}

// A row index outside rows_ is never treated as a link.
bool KBTS::TeaIsLink(int r) const { return r >= 0 && r < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(r)].link; }

void KBTS::SetBan(int v) {
  // An unchanged value does not trigger a redraw.
  if (v == ban_) return;
  ban_ = v;
  ReWrite();
}

void KBTS::SetNjs(int v) {
  if (v == njs_) return;
  njs_ = v;
  ReWrite();
}

void KBTS::ReWrite() {
  // Every column is emptied first, lock marks too, so nothing of the last
  // cell survives in a row this redraw does not fill.
  for (Row& row : rows_)
    for (QLabel* l : row.labels) {
      l->clear();
      l->setToolTip(QString());
    }
  label2_->hide();
  label2_->clear();

  // When the detail has no title, the title keeps its last text; Label1_MouseUp depends on this to
  // still reach the class it names.
  const SlotDetail detail = BuildSlotDetail(d_, ban_, njs_);
  if (detail.HasTitle) label1_->setText(BoundedText(detail.Title, kShownLabelChars));

  const int n = static_cast<int>(detail.Rows.size());
  // Rows only grow, so after a shorter detail the extra rows stay in rows_ and are hidden in the
  // loop below.
  EnsureRows(n);
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    Row& row = rows_[static_cast<size_t>(r)];
    // Rows of a longer cycle that has since been shortened are hidden.
    for (QLabel* l : row.labels) l->setVisible(r < n);
    if (r >= n) continue;
    const SlotDetailRow& dr = detail.Rows[static_cast<size_t>(r)];
    row.labels[LabLock]->setText(dr.Lock);
    row.labels[LabZou]->setText(dr.Zou);
    row.labels[LabKM]->setText(BoundedText(dr.Km, kShownLabelChars));
    row.labels[LabTea]->setText(BoundedText(dr.Tea, kShownLabelChars));
    row.labels[LabRoom]->setText(BoundedText(dr.Room, kShownLabelChars));
    row.labels[LabSet]->setText(BoundedText(dr.Set, kShownLabelChars));
    row.labels[LabXZ]->setText(BoundedText(dr.XZ, kShownLabelChars));
    // Stored per row so LabTea_MouseUp ignores clicks on teacher text that is not a link.
    row.link = dr.TeaLink;
    QLabel* tea = row.labels[LabTea];
    // Colour, underline and cursor are reset each time because a reused row may have been a link
    // for the previous cell and not for this one, or the other way round.
    SetInk(tea, dr.TeaLink ? kLinkBlue : QColor(Qt::black));
    QFont f = tea->font();
    f.setUnderline(dr.TeaLink);
    tea->setFont(f);
    tea->setCursor(dr.TeaLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    tea->setToolTip(PlainTip(dr.TeaTip));
  }
  // The note goes just below the last filled row; for n = 3 its top is 480 + 2*375 + 375 + 20 =
  // 1625 twips, and its x stays where the constructor put it.
  if (detail.ShowMerged && n > 0) {
    label2_->setText(BoundedText(detail.Merged, kShownLabelChars));
    label2_->move(label2_->x(), TwipsToPx(kRowTop + (n - 1) * kRowHeight + kRowHeight + 20));
    label2_->show();
  }
}

// A main window set by SetMain takes precedence; otherwise the panel's top-level window is used,
// which gives null when it is not a KbMain.
KbMain* KBTS::Main() const { return main_ ? main_ : qobject_cast<KbMain*>(window()); }

// The parent for the shared timetable window: the main window if there is one, else the panel's
// top-level window.
QWidget* KBTS::Owner() const {
  KbMain* m = Main();
  return m ? static_cast<QWidget*>(m) : window();
}

// Searches only the direct children of owner for the name and creates the window only when none is
// found, so repeated calls on one owner reuse a single window.
ShowKB* KBTS::SharedShowKB(Document& d, QWidget* owner) {
  const QString name = QStringLiteral("SharedShowKB");
  auto* w = owner->findChild<ShowKB*>(name, Qt::FindDirectChildrenOnly);
  if (!w) {
    w = new ShowKB(d, owner, true);
    w->setObjectName(name);
  }
  return w;
}

// A left button shows the class view in the main window; any other button opens the shared
// timetable window on that class.
void KBTS::Label1_MouseUp(Qt::MouseButton button) {
  // The class the title names: after a free teacher slot the panel's own class
  // is -1 while the title still names the class last shown.
  const int cls = TitleClass(d_, label1_->text());
  // When the title text matches no class, nothing happens.
  if (cls < 0) return;
  const QString key = BanKey(d_.Ban[static_cast<size_t>(cls)]);
  if (button == Qt::LeftButton) {
    KbMain* m = Main();
    if (!m) return;
    // Not ViewSwitch: that would empty the move history.
    m->CleaScr();
    // Selecting the tree node and setting czStr to "Sba" plus the class key before ReWrite makes
    // the class view draw that class.
    m->TreeView1Select(key, QStringLiteral("Sba"));
    ViewControl* view = m->ViewOf(KbMain::View::BanKB1);
    view->czStr = QStringLiteral("Sba") + key;
    view->ReWrite();
    view->show();
    return;
  }
  ShowKB* w = SharedShowKB(d_, Owner());
  // Both fields are set before Open, so a window reused after a teacher request no longer carries
  // that teacher.
  w->ban = cls;
  w->tea = -1;
  w->Open();
}

// Only rows marked as links with non-empty text react. A left click shows the teacher view, keyed
// by "Ste" plus the name, and any other button opens a timetable window on the teacher.
void KBTS::LabTea_MouseUp(int r, Qt::MouseButton button) {
  if (!TeaIsLink(r)) return;
  // The label's displayed text is the name used as the key for both actions.
  const QString name = rows_[static_cast<size_t>(r)].labels[LabTea]->text();
  if (name.isEmpty()) return;
  if (button == Qt::LeftButton) {
    KbMain* m = Main();
    if (!m) return;
    m->CleaScr();
    m->TreeView1Select(name, QStringLiteral("Ste"));
    ViewControl* view = m->ViewOf(KbMain::View::TeaKB1);
    view->czStr = QStringLiteral("Ste") + name;
    view->ReWrite();
    view->show();
    return;
  }
  // A cell's teacher that no teacher record has (an opened document may hold
  // one) would make a window on class 0: nothing opens.
  const int tea = FindTea(d_, name);
  if (tea < 0) return;
  OpenTimetableWindow(d_, this, tea, -1);
}

// Consumes button releases on the title and on every teacher label, whatever the button; all other
// events go on to QWidget.
bool KBTS::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    const auto button = static_cast<QMouseEvent*>(e)->button();
    if (watched == label1_) {
      Label1_MouseUp(button);
      return true;
    }
    // A linear search over the rows maps the watched label back to its row index.
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
      if (watched == rows_[static_cast<size_t>(r)].labels[LabTea]) {
        LabTea_MouseUp(r, button);
        return true;
      }
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace kb
