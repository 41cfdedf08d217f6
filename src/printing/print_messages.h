#pragma once
// Messages of the printing commands, exactly as the user sees them.
#include <QString>

#include "files/file_messages.h"

namespace kb {

// A save or print of a printout that failed.
inline QString MsgPrintFailure() { return MsgUnknownFailure(); }
// The same with its cause on the line below.
inline QString MsgPrintFailure(const QString& cause) { return MsgUnknownFailure(cause); }

}  // namespace kb
