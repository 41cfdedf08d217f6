#pragma once
// Shared by the printing tests: the sheet a list of requests builds, and a
// presenter that records what the print commands show.
#include <QString>
#include <QStringList>
#include <vector>

#include "model/document.h"
#include "model/print_request.h"
#include "printing/print_class.h"
#include "sheet/workbook.h"

namespace kb::test {

// The printout of `requests` on d, built without any window.
inline sheet::Workbook Printout(const Document& d, const std::vector<PrintKbRec>& requests) {
  PrintKBClass job(d);
  for (const PrintKbRec& r : requests) job.Add(r.xz, r.BJ, r.kblr);
  SilentProgress silent;
  return job.MakePrintout(silent);
}

// The merged areas of a sheet as "A1:C1" texts, in the order they were made.
inline QStringList MergeTexts(const sheet::Worksheet& ws) {
  QStringList out;
  for (const sheet::MergeArea& m : ws.Merges())
    out << sheet::CellAddress(m.r1, m.c1) + QLatin1Char(':') + sheet::CellAddress(m.r2, m.c2);
  return out;
}

inline QString Text(const sheet::Worksheet& ws, int r, int c) { return ws.Shown(r, c).text; }

class RecordingPresenter final : public PrintPresenter {
 public:
  QStringList texts;
  int presented = 0, ended = 0;
  QString activeFirstTitle;
  void Begin(const QString& text) override { texts << QStringLiteral("begin:") + text; }
  void Show(const QString& text) override { texts << text; }
  void Present(sheet::Workbook& wb) override {
    ++presented;
    if (wb.ActiveSheet()) activeFirstTitle = wb.ActiveSheet()->Shown(2, 1).text;
  }
  void End() override { ++ended; }
};

}  // namespace kb::test
