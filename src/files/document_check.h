#pragma once
// The checks a fetched document passes before the reader changes anything.
// Internal to the files library.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

#include "files/document_reader.h"
#include "model/document_shape.h"

namespace kb {

// Parses xml into doc and checks it against the document held in d (whose
// values stand in for elements the text lacks). On success the character data
// of doc has its references resolved. On failure *error and *detail say why.
bool CheckDocument(const QByteArray& xml, const Document& d, pugi::xml_document& doc,
                   DocumentReader::Error* error, QString* detail);

}  // namespace kb
