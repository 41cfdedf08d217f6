#include "files/open_document.h"

#include "files/document_reader.h"
#include "files/file_messages.h"
#include "model/document_follower.h"
#include "model/move_history.h"
#include "model/tree_rebuild.h"

namespace kb {

namespace {
OpenResult Refuse(OpenResult r, const QString& why, QString* detail) {
  if (detail) *detail = why;
  return r;
}
}  // namespace

OpenResult OpenDocument(Document& d, const QString& FileName, StoreClient& store, QString* detail) {
  QByteArray body;
  if (!store.fetch(FileName, &body)) {
    return Refuse(store.configError() ? OpenResult::Failed : OpenResult::NotTimetable, store.errorString(),
                  detail);
  }
  DocumentReader reader;
  if (!reader.read(d, body)) {
    return Refuse(reader.error() == DocumentReader::Error::VersionTooHigh ? OpenResult::VersionTooHigh
                                                                         : OpenResult::NotTimetable,
                  reader.errorDetail(), detail);
  }
  d.history().Clear();
  WriteTreeview1(d);
  d.KbFileName = FileName;
  TellReplaced(d);
  return OpenResult::Opened;
}

QString OpenResultMessage(OpenResult r) {
  switch (r) {
    case OpenResult::NotTimetable:
      return MsgNotTimetable();
    case OpenResult::VersionTooHigh:
      return MsgVersionTooHigh();
    case OpenResult::Opened:
    case OpenResult::Failed:
      break;
  }
  return QString();
}

}  // namespace kb
