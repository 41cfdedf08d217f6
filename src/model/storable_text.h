#pragma once
// What a text of the document may hold so that the stored document can carry
// it: the writer's check, and the one every import, open and box that puts a
// text into the document applies before it accepts the text.
#include <QString>

namespace kb {

class Prompt;

// False for a control character other than tab, line feed and carriage return,
// an unpaired surrogate, and U+FFFE or U+FFFF: XML cannot carry them.
bool XmlCanCarry(const QString& s);

// The message of an import or open refused for such a text in `cell`
// ("sheet!B5").
QString MsgCannotCarry(const QString& cell);

// The refusal of a text typed or pasted into `field` (its caption: "名字",
// "拼音码", ...) when XmlCanCarry refuses it, "" when the document can carry
// it. Every box that puts a text into the document asks this first and, on a
// refusal, says so and changes nothing: the character is invisible in the
// boxes, and the save would otherwise fail later with no word of where.
QString UncarriedRefusal(const QString& text, const QString& field);
// Such a box's check: says UncarriedRefusal through prompt; true when it refused.
bool TellUncarried(Prompt& prompt, const QString& text, const QString& field);

}  // namespace kb
