// The wizard's fourth page: choose a teacher, then a subject, then the classes
// the teacher teaches it in; the teacher's list of assignments can be pruned.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "settings/NewSystemForm.h"
#include "settings/wizard_assignments.h"
#include "settings/wizard_texts.h"

namespace kb {

namespace {

// Runs `pick` on the user's own choices in a list, a click or a move by the
// keyboard, never on a change the program makes.
void OnUserPick(QListWidget* list, QObject* context, const std::function<void()>& pick) {
  QObject::connect(list, &QListWidget::itemClicked, context, [pick](QListWidgetItem*) { pick(); });
  QObject::connect(list, &QListWidget::currentRowChanged, context, [list, pick](int) {
    // A click changes the row on the press and reports the click on release.
    if (list->hasFocus() && QApplication::mouseButtons() == Qt::NoButton) pick();
  });
}

QString SelectedText(const QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? QString() : items.front()->text();
}

QStringList ListRows(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

void AddAssignment(QListWidget* list, const QString& text) {
  auto* item = new QListWidgetItem(text);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  list->addItem(item);  // the list keeps itself sorted
}

}  // namespace

QWidget* NewSystemForm::BuildTeachersPage() {
  auto* page = new QWidget;
  List1 = new QListWidget(page);
  List2 = new QListWidget(page);
  List3 = new QListWidget(page);
  List4 = new QListWidget(page);
  for (QListWidget* l : {List1, List2, List3, List4}) l->setSelectionMode(QAbstractItemView::SingleSelection);
  List2->setSortingEnabled(true);
  Command5 = new QPushButton(QStringLiteral("删除选中"), page);
  Command5->setAutoDefault(false);
  OnUserPick(List1, this, [this] { List1_Click(); });
  OnUserPick(List3, this, [this] { List3_Click(); });
  OnUserPick(List4, this, [this] { List4_Click(); });
  connect(Command5, &QPushButton::clicked, this, &NewSystemForm::Command5_Click);

  auto* frame2 = new QGroupBox(QStringLiteral("1、选择教师"), page);
  (new QVBoxLayout(frame2))->addWidget(List1);
  auto* frame1 = new QGroupBox(QStringLiteral("2、选择任课班级及课目"), page);
  auto* f1 = new QHBoxLayout(frame1);
  f1->addWidget(List3);
  f1->addWidget(List4);
  auto* frame3 = new QGroupBox(QStringLiteral("3、修改任课情况"), page);
  auto* f3 = new QVBoxLayout(frame3);
  f3->addWidget(List2, 1);
  f3->addWidget(Command5);
  auto* lay = new QHBoxLayout(page);
  lay->addWidget(frame2, 2);
  lay->addWidget(frame1, 4);
  lay->addWidget(frame3, 4);
  return page;
}

void NewSystemForm::InitTeaStep() {
  const QSignalBlocker b1(List1), b2(List2), b3(List3), b4(List4);
  for (QListWidget* l : {List1, List2, List3, List4}) l->clear();
  for (const TeaRkRec& t : state_.TeaList) List1->addItem(t.Name);
  List3->addItems(state_.KmList);
  List4->addItems(ClassRows(state_));
}

void NewSystemForm::List1_Click() {
  List4->clearSelection();
  List2->clear();
  const QString teacher = SelectedText(List1);
  if (teacher.isEmpty()) return;
  for (const QString& r : TeacherAssignments(state_, teacher)) AddAssignment(List2, r);
}

void NewSystemForm::List3_Click() {
  // A subject is chosen after a teacher only.
  if (List1->selectedItems().isEmpty()) List3->clearSelection();
}

void NewSystemForm::List4_Click() {
  if (List3->selectedItems().isEmpty()) {
    d_.prompt().Message(wizard_msg::PickSubject());
    return;
  }
  const QString cls = SelectedText(List4);
  if (cls.isEmpty() || IsHeaderRow(cls)) return;
  const QString text = AssignmentText(SelectedText(List3), cls);
  if (ListRows(List2).contains(text)) return;
  AddAssignment(List2, text);
  SaveTeaRk();
}

void NewSystemForm::Command5_Click() {
  for (int i = List2->count() - 1; i >= 0; --i)
    if (List2->item(i)->checkState() == Qt::Checked) delete List2->takeItem(i);
  SaveTeaRk();
}

void NewSystemForm::SaveTeaRk() { kb::SaveTeaRk(state_, SelectedText(List1), ListRows(List2)); }

}  // namespace kb
