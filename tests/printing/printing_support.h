#pragma once
// Shared by the printing tests: the sheet a list of requests builds, and a
// presenter that records what the print commands show.
#include <QString>
#include <QStringList>
#include <vector>

#include "fixtures/template_school.h"
#include "model/document.h"
#include "model/document_shape.h"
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

// The template school at `classes` classes and `weeks` weeks, each class
// having 语文 (the first group) at Monday's first period and the room 微机室
// (the first room) at its second, with another teacher and subject each
// week: those cells hold one line per class and week, each line its own.
inline void MakeCrowdedSchool(Document& d, int classes, int weeks) {
  fixtures::MakeTemplateSchool(d);
  d.WeekNum = weeks;
  d.Ban.resize(static_cast<size_t>(classes), d.Ban[0]);
  CompleteToShape(d);
  const QString subjects[] = {QStringLiteral("音乐"), QStringLiteral("数学"), QStringLiteral("电脑"), QStringLiteral("语文")};
  for (int b = 0; b < classes; ++b) {
    BanRec& ban = d.Ban[static_cast<size_t>(b)];
    ban.ShortName = QString::number(b + 1);
    for (int w = 0; w < weeks; ++w) {
      BanSlot& group = ban.Kb[static_cast<size_t>((0 * 7 + d.StartWeekDay) * d.WeekNum + w)];
      group.Km = QStringLiteral("语文");
      group.Tea = QStringLiteral("甲乙丙丁").mid(w % 4, 1);
      BanSlot& room = ban.Kb[static_cast<size_t>((1 * 7 + d.StartWeekDay) * d.WeekNum + w)];
      room.Km = subjects[w % 4];
      room.Js = QStringLiteral("微机室");
    }
  }
}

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
