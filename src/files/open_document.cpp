#include "files/open_document.h"

#include "files/document_reader.h"
#include "files/file_messages.h"
#include "files/saved_size.h"
#include "model/document_budget.h"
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
  // A store that could not be asked says nothing about the document: the cause
  // goes to the caller, in the words a failed save uses. A reply past the fetch
  // cap does: the document is more than the store keeps, so too large to hold.
  if (!store.fetch(FileName, &body)) {
    return Refuse(store.replyTooLarge() ? OpenResult::TooLarge : OpenResult::Failed, store.causeText(), detail);
  }
  // Read into a copy, so that nothing thrown on the way (out of memory
  // included) reaches the held document.
  Document fresh;
  StartFrom(d, fresh);
  DocumentReader reader;
  if (!reader.read(fresh, body)) {
    const DocumentReader::Error e = reader.error();
    return Refuse(e == DocumentReader::Error::VersionTooHigh ? OpenResult::VersionTooHigh
                  : e == DocumentReader::Error::TooLarge     ? OpenResult::TooLarge
                                                             : OpenResult::NotTimetable,
                  reader.errorDetail(), detail);
  }
  PurgeOrphanClasses(fresh);
  // Texts and what the read kept from d count too: only the whole can tell.
  const qint64 saved = SavedBytes(fresh);
  if (saved > kStoreMaxBytes) return Refuse(OpenResult::TooLarge, QStringLiteral("%1 bytes saved").arg(saved), detail);
  ReplaceDocument(d, fresh);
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
    case OpenResult::TooLarge:
      return MsgTooLarge();
    case OpenResult::Opened:
    case OpenResult::Failed:
      break;
  }
  return QString();
}

}  // namespace kb
