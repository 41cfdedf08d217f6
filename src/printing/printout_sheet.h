#pragma once
// The printout: one block per print request on one new worksheet, one below
// the other, each with a merged title row and a bordered table.
#include <vector>

#include "model/document.h"
#include "model/print_request.h"
#include "printing/kb_data.h"
#include "printing/print_progress.h"
#include "sheet/workbook.h"

namespace kb {

// The texts of a request's block: progress line and title. False when the
// request prints nothing: a negative index, an unknown kind, or an index past
// its list (a grade index past the grades is the whole school).
struct BlockTexts {
  QString progress;
  QString title;
};
bool BlockTextsOf(const Document& d, const PrintKbRec& req, BlockTexts* out);

// Adds a worksheet to wb with the page setup of a printout and lays out every
// request of `requests` on it, in order. kbData is the builders' table.
void MakePrintout(const Document& d, const std::vector<PrintKbRec>& requests, sheet::Workbook& wb, KbData& kbData,
                  PrintProgress& progress);

// The page setup every printout and the overview share: A4, centred
// horizontally, zoom 100, no grid lines.
void PrintoutPageSetup(sheet::Worksheet& ws);

}  // namespace kb
