#pragma once
// PrintKBClass: the short-lived object of one print command. Requests are
// added, then PrintKB builds one sheet of them and hands it to the presenter
// (the progress window and the print preview in the program).
#include <vector>

#include "model/document.h"
#include "model/print_request.h"
#include "printing/kb_data.h"
#include "printing/print_progress.h"
#include "sheet/workbook.h"

namespace kb {

class PrintKBClass {
 public:
  // presenter: where progress and the finished sheet go; null builds silently.
  explicit PrintKBClass(const Document& d, PrintPresenter* presenter = nullptr);

  // Fills the last request when it is empty (BJ < 0), else appends one.
  void Add(int xz, qint16 BJ, int kblr);
  // Builds the printout of every request and presents it; returns when the
  // preview closes, after the progress window was unloaded.
  void PrintKB();
  // The advanced school overview, presented the same way.
  void printAllKb();

  // The workbooks PrintKB and printAllKb present, built without showing them.
  sheet::Workbook MakePrintout(PrintProgress& progress);
  sheet::Workbook MakeOverview(PrintProgress& progress);

  // Never empty: a new object holds one empty request.
  std::vector<PrintKbRec> PrintList;
  KbData kbData;

 private:
  void Present(sheet::Workbook (PrintKBClass::*make)(PrintProgress&));

  const Document& d_;
  PrintPresenter* presenter_;
};

}  // namespace kb
