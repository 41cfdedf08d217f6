// The wizard's third page: each grade's lessons per subject and the room each
// needs, with the line of what one class can hold and the grade's totals.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/NewSystemForm.h"
#include "settings/wizard_lessons.h"

namespace kb {

namespace {

// Columns of the rows and of their headers, in pixels.
constexpr int kSubjectX = 4, kSubjectW = 120;
constexpr int kRoomX = 130, kRoomW = 120;
constexpr int kCountX[3] = {260, 330, 400};
constexpr int kCountW = 62;
constexpr int kRowH = 30, kBoxH = 24;
constexpr int kBottomMargin = 7;
constexpr int kRowsW = kCountX[2] + kCountW + kSubjectX;  // the right of the last column

QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

QWidget* NewSystemForm::BuildLessonsPage() {
  auto* page = new QWidget;
  Combo1 = new QComboBox(page);
  Combo1->setMinimumWidth(120);
  connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  Label13 = PlainLabel(QString(), page);
  Label14 = PlainLabel(QString(), page);
  Label13->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 255); }"));

  auto* headers = new QWidget(page);
  headers->setFixedHeight(20);
  const std::array<const char*, 4> names = {"正课", "早自习", "晚自习", "教室"};
  for (size_t k = 0; k < 4; ++k) {
    Label10[k] = PlainLabel(QString::fromUtf8(names[k]), headers);
    Label10[k]->setAlignment(Qt::AlignCenter);
    if (k < 3)
      Label10[k]->setGeometry(kCountX[k] + 1, 0, kCountW, 20);
    else
      Label10[k]->setGeometry(kRoomX + 1, 0, kRoomW, 20);
  }

  Picture3 = new QScrollArea(page);
  Picture4 = new QWidget;
  Picture3->setWidget(Picture4);
  Picture3->setWidgetResizable(false);
  Picture3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto* top = new QHBoxLayout;
  top->addWidget(Combo1);
  top->addWidget(PlainLabel(QStringLiteral("的周课时安排"), page));
  top->addStretch(1);
  top->addWidget(Label13);
  auto* lay = new QVBoxLayout(page);
  lay->addLayout(top);
  lay->addWidget(Label14);
  lay->addWidget(headers);
  lay->addWidget(Picture3, 1);
  return page;
}

NewSystemForm::LessonRow& NewSystemForm::RowAt(int k) {
  while (static_cast<int>(Rows.size()) <= k) {
    const int row = static_cast<int>(Rows.size());
    LessonRow r{};
    r.Label11 = PlainLabel(QString(), Picture4);
    r.Label11->setGeometry(kSubjectX, row * kRowH + 3, kSubjectW, kBoxH);
    r.Combo2 = new QComboBox(Picture4);
    r.Combo2->setGeometry(kRoomX, row * kRowH + 3, kRoomW, kBoxH);
    // Only the user's own choice is stored: a room shown as "本班" because
    // none was chosen stays unchosen.
    connect(r.Combo2, &QComboBox::activated, this, [this, row](int i) {
      StoreRoom(state_, row, Rows[static_cast<size_t>(row)].Combo2->itemText(i));
    });
    QLineEdit* boxes[3];
    for (int kind = 0; kind < 3; ++kind) {
      auto* e = new QLineEdit(Picture4);
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
      e->setGeometry(kCountX[kind], row * kRowH + 3, kCountW, kBoxH);
      connect(e, &QLineEdit::textChanged, this, [this, row, kind](const QString& t) { CountEdited(row, kind, t); });
      boxes[kind] = e;
    }
    r.Text9 = boxes[0];
    r.Text10 = boxes[1];
    r.Text11 = boxes[2];
    Rows.push_back(r);
  }
  return Rows[static_cast<size_t>(k)];
}

void NewSystemForm::InitKsStep() {
  kb::InitKsStep(state_);
  Label13->setText(CapacityLine(state_));
  filling_ = true;
  Combo1->clear();
  for (const LjKsRec& g : state_.LjList) Combo1->addItem(g.Name);
  Combo1->setCurrentIndex(0);
  filling_ = false;
  Combo1_Click();
}

void NewSystemForm::Combo1_Click() {
  Label10[1]->setVisible(state_.HasZzx);
  Label10[2]->setVisible(state_.HasWzx);
  for (LessonRow& r : Rows)
    for (QWidget* w : std::initializer_list<QWidget*>{r.Label11, r.Combo2, r.Text9, r.Text10, r.Text11}) w->hide();
  if (ShowGrade(state_, Combo1->currentText()) < 0) return;
  ShowLessonRows();
}

void NewSystemForm::ShowLessonRows() {
  const auto& kms = state_.LjList[static_cast<size_t>(state_.CurLj)].Kms;
  const QStringList rooms = RoomChoices(state_);
  filling_ = true;
  for (int k = 0; k < static_cast<int>(kms.size()); ++k) {
    LessonRow& r = RowAt(k);
    const LjKmRec& km = kms[static_cast<size_t>(k)];
    r.Combo2->clear();
    r.Combo2->addItems(rooms);
    r.Combo2->setCurrentIndex(std::max(0, static_cast<int>(rooms.indexOf(RoomShown(state_, k)))));
    r.Text9->setText(QString::number(km.ZkKs));
    r.Text10->setText(QString::number(km.ZzxKs));
    r.Text11->setText(QString::number(km.WzxKs));
    r.Label11->setText(km.Km);
    r.Label11->show();
    r.Combo2->show();
    r.Text9->show();
    r.Text10->setVisible(state_.HasZzx);
    r.Text11->setVisible(state_.HasWzx);
  }
  filling_ = false;
  // The rows are never narrower than their own columns: before the page is
  // first shown the viewport still has its default width, which would cut
  // the room and count boxes off.
  Picture4->setFixedSize(std::max(Picture3->viewport()->width(), kRowsW),
                         static_cast<int>(kms.size()) * kRowH + kBottomMargin);
  Label14->setText(SumLjKs(state_));
}

void NewSystemForm::CountEdited(int row, int kind, const QString& text) {
  // While the rows are filled the boxes only show what is stored.
  if (filling_) return;
  StoreCount(state_, row, kind, text);
  Label14->setText(SumLjKs(state_));
}

}  // namespace kb
