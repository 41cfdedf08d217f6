#pragma once
// Opening a timetable kept in the old workbook form (version "V2.0"): six
// sheets, "系统设置", "教师表" and the four timetable sheets "真实课程表",
// "教师课程表", "预设课程表" and "教室课程表", read as stored values only.
#include <QString>
#include <functional>

#include "model/document.h"

namespace kb {

enum class LegacyOpenResult {
  Opened,        // read into d; tree rebuilt, history cleared, KbFileName = path
  NoFile,        // "没有找到指定文件！"
  NotOurs,       // "打开文件失败，可能这个文件不是本系统生成的。"
  WrongVersion,  // "版本错误！不能读入。", then the NotOurs message
  BadText,       // a text XML cannot carry; the message names its cell
  StrayBreak,    // a timetable cell whose text a line break leaves undivided; named likewise
  TooLarge,      // its shape times its rows passes the document budget, or
                 // its saved form would pass what the store keeps
  NoValue,       // a cell whose value cannot be taken (an error value, a
                 // formula without a readable stored result); the
                 // reader's message, naming the cell, is the detail
  NotRead,       // the readers named what kept them from the file (this
                 // machine, a password, a permission, a limit); their
                 // message is the detail
};

inline const QString kLegacyMarker =
    QStringLiteral("课表专用文件,请别去乱修改，否则可能系统无法读出这个文件。");
inline const QString kLegacyVersion = QStringLiteral("V2.0");

// Reads the workbook at path into d. The workbook is checked first: every
// sheet, the marker and version, every closing row of the lists, the shape the
// document will have (the one a stored document must have) and the memory it
// claims. It is then read into a copy of d that replaces d only when every text
// read can be saved, every timetable cell splits into its weeks and the saved
// form fits the store. Unless
// Opened (and whatever is thrown on the way), d, its tree, KbFileName and the
// move history are untouched.
// The lists are rebuilt in place (the first entry reused); a single value that
// does not convert keeps what d held. progress (optional) gets the progress
// line's texts; *detail (optional) says why on a refusal.
LegacyOpenResult OpenLegacyWorkbook(Document& d, const QString& path,
                                    const std::function<void(const QString&)>& progress = {},
                                    QString* detail = nullptr);

// The messages of a refusal, in the order they are shown; none for Opened.
// cell names the cell of BadText and StrayBreak, and is the whole message of
// NoValue (the refusal's detail).
QStringList LegacyOpenMessages(LegacyOpenResult r, const QString& cell = QString());

}  // namespace kb
