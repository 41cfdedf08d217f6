#pragma once
// The checks a fetched document passes before the reader changes anything.
// Internal to the files library.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

#include "files/document_reader.h"

namespace kb {

// Parses xml into doc and checks it against the document held in d (whose
// values stand in for elements the text lacks). On success the character data
// of doc has its references resolved. On failure *error and *detail say why.
bool CheckDocument(const QByteArray& xml, const Document& d, pugi::xml_document& doc,
                   DocumentReader::Error* error, QString* detail);

// The shape every opened document must have, on the values it will hold after
// the read: 日课时 1..30, 周数 1..4, 上课天数 0..7, 开始星期 0..6, at least
// one lesson kind. The stored document and the old workbook share it.
bool CheckShapeValues(int dayKs, int weekNum, int weekDays, int startWeekDay, bool haveKinds, QString* detail);

}  // namespace kb
