#pragma once
// Messages and captions of the file operations, exactly as the user sees them.
#include <QString>

namespace kb {

// The store's reply is no timetable document.
inline QString MsgNotTimetable() { return QStringLiteral("这不是一个课表文件！"); }
// The document's version is not "V3.0".
inline QString MsgVersionTooHigh() { return QStringLiteral("版本太高，不能打开。"); }
// What a file command shows when the operation ended with an error.
inline QString MsgUnknownFailure() { return QStringLiteral("未知原因导致操作失败!"); }
// The same with its cause, when known, on the line below.
inline QString MsgUnknownFailure(const QString& cause) {
  return cause.isEmpty() ? MsgUnknownFailure() : MsgUnknownFailure() + u'\n' + cause;
}

// The version every document carries.
inline QString DocumentVersion() { return QStringLiteral("V3.0"); }

}  // namespace kb
