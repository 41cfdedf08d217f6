#pragma once
// The navigation tree: grades with their classes, then the folders of teachers,
// classrooms and subjects/groups. Every node carries its NodeKey. The tree only
// reads the document; the main window decides what a click does.
#include <QHash>
#include <QIcon>
#include <QTimer>
#include <QTreeWidget>

#include "model/document.h"

namespace kb {

class NavTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit NavTree(Document& d, QWidget* parent = nullptr);

  // Rebuilds every node from the tables, in the tree's fixed order.
  void Rebuild();

  // The node operations the entity operations keep the tree in step with.
  void Treeview1Add(const QString& InTxt, const QString& Act, const QString& FatherKey);
  void TreeView1Rename(const QString& InTxt, const QString& Act, const QString& newName);
  void TreeView1Remove(const QString& InTxt, const QString& Act);
  void TreeView1Select(const QString& InTxt, const QString& Act);
  void AddGradeNode(const QString& name);
  void AddClassNode(const QString& ljName, const QString& name);
  void RenameClassNode(const QString& oldKey, const QString& newKey, const QString& newName);

  // The node with this key, or null.
  QTreeWidgetItem* Node(const QString& key) const;
  static QString Key(const QTreeWidgetItem* item);
  // Key of the selected node, "" when none.
  QString SelectedKey() const;

  // Teacher type-ahead: the typed prefix and its timer.
  const QString& FindStr() const { return findStr_; }
  void ClearFindStr() { findStr_.clear(); }
  QTimer& Timer1() { return timer1_; }
  // Selects the first teacher whose pinyin code begins with FindStr.
  void SelTeaNodeByPy();

 signals:
  // A mouse button was released over the tree; key is "" when no node is there.
  void NodeReleased(const QString& key, Qt::MouseButton button, const QPoint& globalPos);
  // Enter was pressed; the key of the selected node ("" for none).
  void EnterPressed(const QString& key);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  const QIcon& Icon(int image, int selectedImage);
  QTreeWidgetItem* MakeNode(const QString& key, const QString& text, int image, int selectedImage);
  bool AddChild(const QString& fatherKey, const QString& key, const QString& text);

  Document& d_;
  QString findStr_;
  QTimer timer1_;
  QHash<int, QIcon> icons_;  // by image * 100 + selected image
};

}  // namespace kb
