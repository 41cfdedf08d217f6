#pragma once
// Pieces the record sheets share: the report list with grid lines and the
// display-only name box in bold blue.
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace kb {

inline QTreeWidget* NewReportList(QWidget* parent, const QStringList& headers) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setAllColumnsShowFocus(true);
  list->setHeaderLabels(headers);
  list->setStyleSheet(
      QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));
  return list;
}

// The name box: shown only; renaming goes through 改名.
inline QLineEdit* NewNameField(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setReadOnly(true);
  QFont big = box->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 3);
  box->setFont(big);
  box->setStyleSheet(QStringLiteral("color: blue"));
  return box;
}

inline QPushButton* NewSheetButton(QWidget* parent, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setAutoDefault(false);
  return b;
}

}  // namespace kb
