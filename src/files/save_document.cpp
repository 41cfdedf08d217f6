#include "files/save_document.h"

#include "files/document_writer.h"

namespace kb {

bool SaveDocument(const Document& d, StoreClient& store, QString* error) {
  QByteArray xml;
  DocumentWriter writer;
  if (!writer.write(d, &xml)) {
    if (error) *error = QStringLiteral("课表文件无法生成：") + writer.errorString();
    return false;
  }
  if (!store.post(d.SchoolID, xml)) {
    if (error) *error = store.causeText();
    return false;
  }
  return true;
}

}  // namespace kb
