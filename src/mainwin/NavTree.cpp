#include "mainwin/NavTree.h"

#include "model/lookups.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

#include "mainwin/Icons.h"

namespace kb {

namespace {
constexpr int kKeyRole = Qt::UserRole;

QIcon NodeIcon(int image, int selectedImage) {
  QIcon icon(TreeImage(image));
  if (selectedImage > 0) icon.addPixmap(TreeImage(selectedImage), QIcon::Selected);
  return icon;
}
}  // namespace

NavTree::NavTree(Document& d, QWidget* parent) : QTreeWidget(parent), d_(d) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setIconSize(QSize(16, 16));
  // Own context menu: the main window pops it up on the right button's release.
  setContextMenuPolicy(Qt::NoContextMenu);
  timer1_.setInterval(1000);
  timer1_.setSingleShot(true);
  connect(&timer1_, &QTimer::timeout, this, [this] { findStr_.clear(); });
}

const QIcon& NavTree::Icon(int image, int selectedImage) {
  // Painted once per kind: every node of a kind shares its icon.
  auto it = icons_.find(image * 100 + selectedImage);
  if (it == icons_.end()) it = icons_.insert(image * 100 + selectedImage, NodeIcon(image, selectedImage));
  return *it;
}

QTreeWidgetItem* NavTree::MakeNode(const QString& key, const QString& text, int image, int selectedImage) {
  auto* item = new QTreeWidgetItem(QStringList{text});
  item->setData(0, kKeyRole, key);
  item->setIcon(0, Icon(image, selectedImage));
  return item;
}

QString NavTree::Key(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }

QTreeWidgetItem* NavTree::Node(const QString& key) const {
  for (QTreeWidgetItemIterator it(const_cast<NavTree*>(this)); *it; ++it) {
    if (Key(*it) == key) return *it;
  }
  return nullptr;
}

QString NavTree::SelectedKey() const {
  const QList<QTreeWidgetItem*> sel = selectedItems();
  return sel.isEmpty() ? QString() : Key(sel.first());
}

bool NavTree::AddChild(const QString& fatherKey, const QString& key, const QString& text) {
  QTreeWidgetItem* father = Node(fatherKey);
  if (!father || Node(key)) return false;
  father->addChild(MakeNode(key, text, 2, 3));
  return true;
}

void NavTree::Rebuild() {
  clear();
  // The nodes are put together outside the tree and go in at once, each
  // checked against the keys taken so far rather than a walk of the tree: the
  // same rules as the single node operations (a key stays unique, a class
  // needs its grade), in time linear in the records.
  QHash<QString, QTreeWidgetItem*> byKey;
  QList<QTreeWidgetItem*> top;
  auto add = [&](QTreeWidgetItem* father, const QString& key, const QString& text, int image, int selectedImage) {
    if (byKey.contains(key)) return static_cast<QTreeWidgetItem*>(nullptr);
    QTreeWidgetItem* item = MakeNode(key, text, image, selectedImage);
    byKey.insert(key, item);
    if (father) father->addChild(item);
    else top << item;
    return item;
  };
  for (const LjRec& lj : d_.Lj) {
    if (!lj.Name.isEmpty()) add(nullptr, QStringLiteral("Mlj") + lj.Name, lj.Name, 6, 0);
  }
  for (const BanRec& b : d_.Ban) {
    if (b.LjName.isEmpty() || b.Name.isEmpty()) continue;
    if (QTreeWidgetItem* grade = byKey.value(QStringLiteral("Mlj") + b.LjName))
      add(grade, QStringLiteral("Sba") + b.LjName + b.Name, b.Name, 2, 3);
  }
  auto folder = [&](const QString& key, const QString& text, int image, const auto& records, const QString& act) {
    QTreeWidgetItem* f = add(nullptr, key, text, image, 0);
    for (const auto& r : records) {
      if (!r.Name.isEmpty()) add(f, act + r.Name, r.Name, 2, 3);
    }
  };
  folder(QStringLiteral("Mte"), QStringLiteral("教师"), 6, d_.Tea, QStringLiteral("Ste"));
  folder(QStringLiteral("Mjs"), QStringLiteral("教室"), 5, d_.Js, QStringLiteral("Sjs"));
  folder(QStringLiteral("Mgp"), QStringLiteral("教学组"), 5, d_.Gp, QStringLiteral("Sgp"));
  addTopLevelItems(top);
}

void NavTree::Treeview1Add(const QString& InTxt, const QString& Act, const QString& FatherKey) {
  if (InTxt.isEmpty()) return;
  AddChild(FatherKey, Act + InTxt, InTxt);
}

void NavTree::TreeView1Rename(const QString& InTxt, const QString& Act, const QString& newName) {
  for (QTreeWidgetItemIterator it(this); *it; ++it) {
    QTreeWidgetItem* item = *it;
    if (item->text(0) == InTxt && Key(item).left(3) == Act) {
      const QString newKey = Act + newName;
      // A key already in the tree stays unique: the node keeps its old text and key.
      if (Node(newKey) && Node(newKey) != item) return;
      item->setText(0, newName);
      item->setData(0, kKeyRole, newKey);
      return;
    }
  }
}

void NavTree::TreeView1Remove(const QString& InTxt, const QString& Act) {
  if (InTxt.isEmpty()) return;
  delete Node(Act + InTxt);
}

void NavTree::TreeView1Select(const QString& InTxt, const QString& Act) {
  const QString key = Act + InTxt;
  if (key.isEmpty()) return;
  if (QTreeWidgetItem* item = Node(key)) {
    setCurrentItem(item);
    scrollToItem(item);
  }
}

void NavTree::AddGradeNode(const QString& name) {
  const QString key = QStringLiteral("Mlj") + name;
  if (name.isEmpty() || Node(key)) return;
  // After the last grade, before the folders, as a rebuild would place it.
  int at = 0;
  while (at < topLevelItemCount() && Key(topLevelItem(at)).startsWith(QStringLiteral("Mlj"))) ++at;
  insertTopLevelItem(at, MakeNode(key, name, 6, 0));
}

void NavTree::AddClassNode(const QString& ljName, const QString& name) {
  AddChild(QStringLiteral("Mlj") + ljName, QStringLiteral("Sba") + ljName + name, name);
}

void NavTree::RenameClassNode(const QString& oldKey, const QString& newKey, const QString& newName) {
  QTreeWidgetItem* item = Node(QStringLiteral("Sba") + oldKey);
  if (!item) return;
  const QString key = QStringLiteral("Sba") + newKey;
  if (QTreeWidgetItem* other = Node(key); other && other != item) return;
  item->setText(0, newName);
  item->setData(0, kKeyRole, key);
}

void NavTree::SelTeaNodeByPy() {
  const int t = FindTeaPyPrefix(d_, findStr_);
  if (t >= 0) TreeView1Select(d_.Tea[static_cast<size_t>(t)].Name, QStringLiteral("Ste"));
}

void NavTree::mousePressEvent(QMouseEvent* e) {
  // The right button only opens the context menu: the selection stays where it was.
  if (e->button() == Qt::RightButton) {
    e->accept();
    return;
  }
  QTreeWidget::mousePressEvent(e);
}

void NavTree::mouseReleaseEvent(QMouseEvent* e) {
  QTreeWidget::mouseReleaseEvent(e);
  const QPoint pos = e->position().toPoint();
  QTreeWidgetItem* item = itemAt(pos);
  emit NodeReleased(Key(item), e->button(), e->globalPosition().toPoint());
}

void NavTree::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit EnterPressed(SelectedKey());
    return;
  }
  const QString text = e->text();
  if (!text.isEmpty() && text.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // Every key (re)starts the second after which the prefix is forgotten.
    timer1_.start();
    findStr_ += text;
    SelTeaNodeByPy();
    return;
  }
  QTreeWidget::keyPressEvent(e);
}

}  // namespace kb
