#pragma once
// The two text codecs of the document. Each encodes when its text is empty and
// decodes otherwise, so an empty element never changes anything.
#include <QString>

#include "model/document.h"

namespace kb {

// "极限参数": with an empty text returns the eight teacher day limits joined by
// "|" (TeaMaxKs, TeaMaxZk, TeaMaxSwZk, TeaMaxXwZk, TeaMinKs, TeaMinZk, TeaMinSwZk,
// TeaMinXwZk). Otherwise stores the first eight parts of text into them and
// returns ""; the first part that does not convert (a missing one too) stops the
// decoding with *ok false: it and the limits after it keep their values.
QString JxcsStr(Document& d, const QString& text, bool* ok = nullptr);

// A teacher's "课表": with an empty text returns TeaRec.Kb of teacher tea joined
// by ",". Otherwise replaces that list from text and returns "": the list always
// ends with MaxNjs + 1 entries, parts past the last slot are dropped and slots
// without a converted part are free (-1). A part that does not convert stops the
// decoding with *ok false; the slots before it keep their new values. An index
// outside Tea gives "" and *ok false.
QString TeaKbStr(Document& d, int tea, const QString& text, bool* ok = nullptr);

// The encoding halves of the two codecs.
QString EncodeJxcs(const Document& d);
QString EncodeTeaKb(const TeaRec& t);

}  // namespace kb
