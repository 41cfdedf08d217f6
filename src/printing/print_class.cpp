/*
 * PrintKBClass holds the print requests of one command and turns them into a workbook through
 * MakePrintout or MakeOverview. Present runs either builder between the presenter's Begin and End,
 * then hands the result to the presenter's Present.
 */
#include "printing/print_class.h"

#include "printing/printout_sheet.h"
#include "printing/school_overview.h"

namespace kb {

PrintKBClass::PrintKBClass(const Document& d, PrintPresenter* presenter)
    : PrintList(1), d_(d), presenter_(presenter) {}

void PrintKBClass::Add(int xz, qint16 BJ, int kblr) {
  // A new object's single record counts as empty while its BJ is negative; after that, each Add
  // appends a record.
  if (PrintList.back().BJ >= 0) PrintList.emplace_back();
  PrintList.back() = PrintKbRec{xz, BJ, kblr};
}

sheet::Workbook PrintKBClass::MakePrintout(PrintProgress& progress) {
  sheet::Workbook wb;
  kb::MakePrintout(d_, PrintList, wb, kbData, progress);
  return wb;
}

sheet::Workbook PrintKBClass::MakeOverview(PrintProgress& progress) {
  sheet::Workbook wb;
  kb::MakeOverview(d_, wb, progress);
  return wb;
}

void PrintKBClass::Present(sheet::Workbook (PrintKBClass::*make)(PrintProgress&)) {
  if (!presenter_) {
    // Without a presenter, the workbook is built and then dropped.
    SilentProgress silent;
    (this->*make)(silent);
    return;
  }
  // The progress window goes however the preview ends.
  struct Unload {
    PrintPresenter* p;
    ~Unload() { p->End(); }
  } unload{presenter_};
  presenter_->Begin(QStringLiteral("请稍候，正在生成课表..."));
  sheet::Workbook wb = (this->*make)(*presenter_);
  presenter_->Present(wb);
}

void PrintKBClass::PrintKB() { Present(&PrintKBClass::MakePrintout); }

void PrintKBClass::printAllKb() { Present(&PrintKBClass::MakeOverview); }

}  // namespace kb
