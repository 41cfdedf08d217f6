#pragma once
// The system settings dialog 系统设置: five tabs (basic information, periods,
// preset grid, scheduling options, print options) over the widget-free pages
// state. It reads the document once when opened and writes it only on 确定 and
// 课性质设置, through ApplySettings. Presets loaded naming a subject deleted
// elsewhere follow the delete, one chosen since is refused by name; a replaced
// document closes it, and the windows it owns, unwritten.
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

#include "model/document.h"
#include "model/document_follower.h"
#include "settings/settings_state.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;

namespace kb {

class CellGrid;
class KbMain;
class KeXZForm;
class SetKeShi;

class SystemSet final : public QDialog {
  Q_OBJECT
 public:
  // Shows the one dialog modeless, owned by the main window; while it is open
  // it only comes to the front.
  static SystemSet* Open(Document& d, KbMain& owner);
  // The open dialog, or null.
  static SystemSet* Instance();

  SystemSet(Document& d, KbMain& owner);
  ~SystemSet() override;

  // --- seams tests replace ---
  // The help pop-up.
  std::function<void(const QString&)> ShowHelp;
  // The period row dialog, modal over `owner`: takes a row text and returns it
  // edited (as given when cancelled).
  std::function<QString(QWidget* owner, const QString& jsStr)> EditPeriodRow;

  SystemSetState& State() { return s_; }

  // --- controls ---
  QTabWidget* TabStrip1() const { return tabs_; }
  QWidget* Picture1(int page) const { return pages_.at(static_cast<size_t>(page)); }
  QLineEdit* Text3() const { return text3_; }
  QComboBox* Combo1() const { return combo1_; }
  QLineEdit* Text4() const { return text4_; }
  QTableWidget* ListView1() const { return listView1_; }
  CellGrid* YsGrid() const { return ysGrid_; }
  QScrollBar* VScroll1() const { return vScroll1_; }
  QLineEdit* Text1(int i) const { return text1_.at(static_cast<size_t>(i)); }
  QListWidget* List1() const { return list1_; }
  // Print box `position` (1..12).
  QCheckBox* PrintBox(int position) const { return print_.at(static_cast<size_t>(position - 1)); }
  QGroupBox* Frame3(int i) const { return frame3_.at(static_cast<size_t>(i)); }
  // The lesson-kind grid and the limits table while open (null otherwise).
  KeXZForm* KindForm() const;
  SetKeShi* LimitsForm() const;

  // --- commands ---
  void TabClick(int tab);
  void Command1Click();  // 确定
  void Command3Click();  // 增加
  void Command4Click();  // 减少
  void Command5Click();  // 修改 (and a double click on the list)
  void Command6Click();  // 课时设置
  void Command7Click();  // 课性质设置
  void Command8Click();  // 帮助

  // --- the preset grid ---
  // Rebuilds the grid from the period rows and the buffer.
  void ShowYsGrid();
  // A release of `button` over cell `cell`, row heading `row` or column heading `day`.
  void YsCellClick(int cell, Qt::MouseButton button);
  void YsRowHeadingClick(int row);
  void YsColumnHeadingClick(int day);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QWidget* BuildBasicPage();
  QWidget* BuildPeriodsPage();
  QWidget* BuildPresetsPage();
  QWidget* BuildOptionsPage();
  QWidget* BuildPrintPage();
  void ShowState();
  void ShowOptions();
  void FillPeriodList();
  // False when the pages were refused as a whole (nothing written).
  bool Apply();
  int SelectedPeriodRow() const;
  void PlaceYsGrid();

  Document& d_;
  KbMain& owner_;
  SystemSetState s_;

  QTabWidget* tabs_ = nullptr;
  std::array<QWidget*, 5> pages_{};
  QLineEdit* text3_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QTableWidget* listView1_ = nullptr;
  QWidget* ysArea_ = nullptr;
  CellGrid* ysGrid_ = nullptr;
  QScrollBar* vScroll1_ = nullptr;
  std::array<QLineEdit*, 4> text1_{};
  QListWidget* list1_ = nullptr;
  std::array<QCheckBox*, 12> print_{};
  std::array<QGroupBox*, 4> frame3_{};
  QPointer<KeXZForm> keXZForm_;
  QPointer<SetKeShi> setKeShi_;
  DocumentFollower follow_;
};

}  // namespace kb
