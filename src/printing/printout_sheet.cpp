/*
 * Lays out the printout sheet one request at a time. BlockTextsOf checks each request and makes
 * its progress line and title. A builder then fills kbData, SetValues writes it at the block's
 * rows and columns, and the matching Format function styles it. Requests that BlockTextsOf rejects
 * are skipped and take no rows. Each builder call overwrites the shared kbData, so each block is
 * written before the next request is built.
 */
#include "printing/printout_sheet.h"

#include "printing/class_teacher_block.h"
#include "printing/grade_table.h"
#include "printing/room_group_table.h"

namespace kb {

using namespace sheet;

namespace {
template <class List>
bool InList(const List& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size());
}
}  // namespace

bool BlockTextsOf(const Document& d, const PrintKbRec& req, BlockTexts* out) {
  const int i = req.BJ;
  if (i < 0) return false;
  // at indexes the given list with BJ; each case calls it only after its bound check, or, for
  // grades, only when the index is a grade.
  const auto at = [i](const auto& list) -> const auto& { return list[static_cast<size_t>(i)]; };
  switch (req.xz) {
    case kPrintBan:
      if (!InList(d.Ban, i)) return false;
      out->progress = QStringLiteral("正在生成") + at(d.Ban).LjName + at(d.Ban).Name + QStringLiteral("的课表...");
      out->title = d.SchoolName + QLatin1Char(' ') + at(d.Ban).LjName + at(d.Ban).Name + QStringLiteral("的课表");
      return true;
    case kPrintTea:
      if (!InList(d.Tea, i)) return false;
      out->progress = QStringLiteral("正在生成") + at(d.Tea).Name + QStringLiteral(" 的课表...");
      out->title = at(d.Tea).Name + QStringLiteral(" 的课表");
      return true;
    case kPrintLj:
      // A grade index past the grades is accepted as the whole school, so kPrintLj never fails on
      // a high index.
      if (IsWholeSchool(d, i)) {
        out->progress = QStringLiteral("正在生成") + d.SchoolName + QStringLiteral("的全校总课表...");
        out->title = d.SchoolName + QStringLiteral("的全校总课表");
      } else {
        out->progress = QStringLiteral("正在生成") + at(d.Lj).Name + QStringLiteral("的总课表...");
        out->title = d.SchoolName + at(d.Lj).Name + QStringLiteral("的总课表");
      }
      return true;
    case kPrintJs:
      if (!InList(d.Js, i)) return false;
      out->progress = QStringLiteral("正在生成") + at(d.Js).Name + QStringLiteral(" 的课表...");
      out->title = at(d.Js).Name + QStringLiteral(" 的课表");
      return true;
    case kPrintGp:
      if (!InList(d.Gp, i)) return false;
      out->progress = QStringLiteral("正在生成") + at(d.Gp).Name + QStringLiteral("组 的课表...");
      out->title = at(d.Gp).Name + QStringLiteral("组 的课表");
      return true;
    default:
      return false;
  }
}

void PrintoutPageSetup(Worksheet& ws) {
  ws.Setup.PrintGridlines = false;
  ws.Setup.CenterHorizontally = true;
  ws.Setup.CenterVertically = false;
  ws.Setup.Draft = false;
  ws.Setup.PaperSize = 9;
  ws.Setup.BlackAndWhite = false;
  ws.Setup.Zoom = 100;
}

void MakePrintout(const Document& d, const std::vector<PrintKbRec>& requests, Workbook& wb, KbData& kbData,
                  PrintProgress& progress) {
  const int swKsEnd = SwKsEnd(d);
  Worksheet& ws = wb.AddWorksheet();
  PrintoutPageSetup(ws);
  // Example: a first class request with DayKs 7 puts its title in row 2, header row H at 3 and
  // last row L at 10; the next title goes in row 12, after one blank row.
  int row = 2;
  for (const PrintKbRec& req : requests) {
    BlockTexts texts;
    if (!BlockTextsOf(d, req, &texts)) continue;
    // Grade and whole-school blocks get one extra blank row above their title.
    if (req.xz == kPrintLj) ++row;
    progress.Show(texts.progress);
    ws.Cells(row, 1).SetValue(texts.title);
    const int H = ++row;
    int first = 1, last = 1, n = 0;
    switch (req.xz) {
      case kPrintBan:
        n = MakeBanKb(d, kbData, req.BJ, req.kblr);
        first = BanTeaFirstColumn();
        last = BanTeaLastColumn(d);
        break;
      case kPrintTea:
        n = MakeTeaKb(d, kbData, req.BJ, req.kblr);
        first = BanTeaFirstColumn();
        last = BanTeaLastColumn(d);
        break;
      case kPrintLj:
        n = MakeLjKb(d, kbData, req.BJ, req.kblr);
        first = LjFirstColumn(d, req.BJ);
        last = LjLastColumn(d);
        break;
      case kPrintJs:
        // BlockTextsOf has already checked that BJ is in Js here, and in Gp below.
        n = MakeGpJsKb(d, kbData, d.Js[static_cast<size_t>(req.BJ)].Name, req.kblr, 0);
        last = GpJsLastColumn(d);
        break;
      case kPrintGp:
        n = MakeGpJsKb(d, kbData, d.Gp[static_cast<size_t>(req.BJ)].Name, req.kblr, -1);
        last = GpJsLastColumn(d);
        break;
    }
    const int L = H + n - 1;
    ws.Area(H, first, L, last).SetValues(kbData);
    switch (req.xz) {
      case kPrintBan:
      case kPrintTea:
        FormatBanTeaBlock(d, ws, H, L, swKsEnd);
        break;
      case kPrintLj:
        FormatLjTable(d, ws, req.BJ, H, L, progress);
        break;
      default:
        FormatGpJsTable(d, ws, H, L);
        break;
    }
    row = L + 2;
  }
}

}  // namespace kb
