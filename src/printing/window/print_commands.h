#pragma once
// The print commands as the program wires them: each makes a PrintKBClass,
// adds its requests, prints once with the progress window over `owner` and
// the print preview, and releases it.
#include <QWidget>
#include <vector>

#include "model/document.h"
#include "model/print_request.h"
#include "printing/window/SaveDialog.h"

namespace kb {

// The requests of a command, printed on one sheet.
void PrintRequests(Document& d, QWidget* owner, const std::vector<PrintKbRec>& requests);
// One request, for the grids' print buttons.
void PrintOne(Document& d, QWidget* owner, int xz, int BJ, int kblr);
// The advanced school overview.
void PrintOverview(Document& d, QWidget* owner);

// The settings workbook import behind 导入设置, with the progress window over
// owner. False when the command is to show "未知原因导致操作失败!" (and
// *detail, the sheet or cell, when known); the import's own messages went
// through d.prompt().
bool ImportSettings(Document& d, QWidget* owner, const QString& path, QString* detail);

// 导出设置: the document's settings workbook in the print preview, unsaved;
// its "另存为..." writes the .xlsx file. A workbook that would not read back
// as it is (SettingsNotExported) is not shown: its message is.
void ExportSettings(Document& d, QWidget* owner);

// Where "另存为..." asks for a file name; null restores Qt's save dialog.
void SetPrintSaveDialog(SaveDialog* dialog);

}  // namespace kb
