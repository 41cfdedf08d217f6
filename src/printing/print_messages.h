#pragma once
// Messages of the printing commands, exactly as the user sees them.
#include <QString>

namespace kb {

// A save or print of a printout that failed.
inline QString MsgPrintFailure() { return QStringLiteral("未知原因导致操作失败!"); }

}  // namespace kb
