#pragma once
// What a text of the document may hold so that the stored document can carry
// it: the writer's check, and the one every import and open applies before it
// accepts a text.
#include <QString>

namespace kb {

// False for a control character other than tab, line feed and carriage return,
// an unpaired surrogate, and U+FFFE or U+FFFF: XML cannot carry them.
bool XmlCanCarry(const QString& s);

// The message of an import or open refused for such a text in `cell`
// ("sheet!B5").
QString MsgCannotCarry(const QString& cell);

}  // namespace kb
