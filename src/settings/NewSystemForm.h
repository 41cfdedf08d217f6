#pragma once
// NewSystemForm: the five-step wizard that describes a new school and builds a
// new timetable document from it. Modal, fixed, centred on the main window. It
// keeps what the user types in its working state; the document changes only on
// 完成, which builds the new document, closes the wizard, puts the document in
// place, saves it to the store and rebuilds the tree.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "editors/CellGrid.h"
#include "model/document.h"
#include "settings/wizard_first_page.h"
#include "settings/wizard_state.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QWidget;

namespace kb {

class NewSystemForm final : public QDialog {
  Q_OBJECT
 public:
  // owner: the main window, which the save's progress window is centred on too.
  explicit NewSystemForm(Document& d, QWidget* owner = nullptr);

  // Shows a fresh wizard modally over owner and returns when it has closed,
  // finished or been cancelled.
  static void Run(Document& d, QWidget* owner);

  // Where 帮助 sends the help text of the page shown; the help pop-up by default.
  std::function<void(const QString&)> ShowHelp;

  // --- navigation ---
  int Page() const;
  // Shows page 0..4 and its header.
  void ShowStep(int page);
  void SetStepHead(int page);
  // The check of the page shown, which prepares the next page; false after a
  // refusal of the first page (its message shown).
  bool CheckStep();
  void Command1_Click();  // 上一步
  void Command2_Click();  // 下一步
  void Command3_Click();  // 取消, or 完成 on the fifth page
  void Command8_Click();  // 帮助

  // --- pages 2 to 4 (the handlers of the user's clicks and choices) ---
  void InitZxStep();
  void InitKsStep();
  void InitTeaStep();
  void InitSaveStep();
  void OnGridReleased(const CellGrid::Click& click);
  void Combo1_Click();
  void List1_Click();
  void List3_Click();
  void List4_Click();
  void Command5_Click();
  void SaveTeaRk();

  // The working state and the first page's texts as the boxes hold them.
  WizardState& State() { return state_; }
  FirstPageTexts PageTexts() const;

  // --- controls ---
  QStackedWidget* Picture1 = nullptr;  // the five pages
  QLabel* LabHead = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command8 = nullptr;
  // Page 1.
  QLineEdit* Text1 = nullptr;
  QPlainTextEdit* Text5 = nullptr;
  QPlainTextEdit* Text4 = nullptr;
  QLineEdit* Text12 = nullptr;
  std::array<QLineEdit*, kWizardGradeRows> Text2{};
  std::array<QLineEdit*, kWizardGradeRows> Text3{};
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text8 = nullptr;
  QLineEdit* Text7 = nullptr;
  // Page 2: kind buttons as row headers, weekday buttons as column headers.
  CellGrid* Grid = nullptr;
  // Page 3.
  QComboBox* Combo1 = nullptr;
  QLabel* Label13 = nullptr;  // what one class can hold
  QLabel* Label14 = nullptr;  // what the grade shown holds
  std::array<QLabel*, 4> Label10{};  // 正课, 早自习, 晚自习, 教室
  struct LessonRow {
    QLabel* Label11;
    QComboBox* Combo2;
    QLineEdit* Text9;
    QLineEdit* Text10;
    QLineEdit* Text11;
  };
  std::vector<LessonRow> Rows;
  QScrollArea* Picture3 = nullptr;
  QWidget* Picture4 = nullptr;
  // Page 4.
  QListWidget* List1 = nullptr;  // teachers
  QListWidget* List2 = nullptr;  // the teacher's assignments, sorted, with check boxes
  QListWidget* List3 = nullptr;  // subjects
  QListWidget* List4 = nullptr;  // grade headers and classes
  QPushButton* Command5 = nullptr;
  // Page 5.
  QLabel* Label15 = nullptr;
  QLineEdit* Text13 = nullptr;
  QPushButton* Command7 = nullptr;
  QPlainTextEdit* Text14 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QWidget* BuildBasicPage();
  QWidget* BuildSchedulePage();
  QWidget* BuildLessonsPage();
  QWidget* BuildTeachersPage();
  QWidget* BuildSavePage();
  void ShowPageTexts(const FirstPageTexts& t);
  void DrawSchedule();
  void ShowLessonRows();
  LessonRow& RowAt(int k);
  void CountEdited(int row, int kind, const QString& text);
  void Finish();
  void UpdateCommand3();

  Document& d_;
  QWidget* owner_;
  WizardState state_;
  bool filling_ = false;  // the program is writing the boxes
};

}  // namespace kb
