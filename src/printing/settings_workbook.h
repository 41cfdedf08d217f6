#pragma once
// The settings workbook ("课表配置文件", version "V2.0"): the basic settings,
// the periods with the week-0 preset and lesson-kind grids, and the teaching
// tasks, on the sheets "系统设置", "作息时间" and "课程任务".
#include <QString>

#include "model/document.h"
#include "printing/print_progress.h"
#include "sheet/workbook.h"

namespace kb {

inline const QString kSettingsMarker = QStringLiteral("课表配置文件");
inline const QString kSettingsVersion = QStringLiteral("V2.0");
inline const QString kSheetSettings = QStringLiteral("系统设置");
inline const QString kSheetPeriods = QStringLiteral("作息时间");
inline const QString kSheetTasks = QStringLiteral("课程任务");

// The morning periods: the leading run of periods in period 0's half of the day.
int MorningPeriods(const Document& d);

// Adds the three sheets of d's settings to wb, ending in the order "课程任务",
// "作息时间", "系统设置". Texts are text cells that keep their carriage returns
// in the file; B4 to B6 and counts numbers. The placeholder class and teacher
// (empty names) write no row.
void MakeSettingsWorkbook(const Document& d, sheet::Workbook& wb);

// Why the settings workbook wb cannot be exported, naming the cell ("" when it
// can): a cell the file cannot hold whole, such as a name past a cell's 32767
// characters, would read back changed, and two names that differ only past
// the cut would come back as one.
QString SettingsNotExported(const sheet::Workbook& wb);

// Writes d's settings workbook to path (temporary file, then renamed). False
// with *error on failure, or with SettingsNotExported's message.
bool OutKbSet(const Document& d, const QString& path, QString* error = nullptr);

// The outcome of an import.
enum class ImportResult {
  Imported,
  NoFile,       // "没有找到文件!" was shown: nothing at the path, or no regular file
                // (a folder, a fifo, a device), which is never opened
  NotSettings,  // "这不是一个课表配置文件！" was shown: the signature in A1 or B1 is wrong
  Refused,      // a message of its own was shown: a number or lesson kind the
                // document cannot take (naming its cell and what is wrong), a
                // text a saved document cannot carry, a name holding "," or "|" or a cell whose value cannot be
                // read (an error value, a formula without a readable stored
                // result; naming its cell), two different grade or
                // class texts that would become one (naming both cells), or a
                // workbook too large to import
  Failed,       // the caller shows "未知原因导致操作失败!" and `detail`
};

// Reads the settings workbook at path, checks every value the import uses (every
// text one a saved document can carry, the memory its rows and kinds claim),
// and only then builds a reset copy of d from the workbook, with a progress
// line per task row; the copy, in the shape a stored document has, replaces d
// at the end, unless its saved form would pass what the store keeps ("文件太大，
// 不能读入。"). A file that fails a check, or anything thrown on the way, leaves
// d as it was. Messages of its own go through d.prompt(); on Failed, *detail
// names the sheet or cell when known, or gives the reader's message for a file
// that does not read as a workbook.
ImportResult InPutSet(Document& d, const QString& path, PrintPresenter* presenter = nullptr, QString* detail = nullptr);

}  // namespace kb
