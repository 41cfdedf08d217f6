#include "files/save_document.h"

#include <new>

#include "files/document_writer.h"
#include "files/saved_size.h"

namespace kb {

bool SaveDocument(const Document& d, StoreClient& store, QString* error) {
  // Counted before the writer builds anything: a document past the store's cap
  // would only be sent to be refused, and one far past it would not fit in
  // memory as a tree. The count is exact, so what the writer gives fits.
  const qint64 size = SavedBytes(d);
  if (size > kStoreMaxBytes) {
    if (error) *error = MsgTooLargeToSave(size);
    return false;
  }
  QByteArray xml;
  DocumentWriter writer;
  try {
    if (!writer.write(d, &xml)) {
      if (error) *error = QStringLiteral("课表文件无法生成：") + writer.errorString();
      return false;
    }
  } catch (const std::bad_alloc&) {
    if (error) *error = MsgNoMemoryToSave();
    return false;
  }
  if (!store.post(d.SchoolID, xml)) {
    if (error) *error = store.causeText();
    return false;
  }
  return true;
}

}  // namespace kb
