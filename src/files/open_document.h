#pragma once
// Opening a stored document: fetch, check, read, then the tree rebuild.
#include <QString>

#include "files/store_client.h"
#include "model/document.h"

namespace kb {

enum class OpenResult {
  Opened,          // read into d; tree rebuilt, history cleared, KbFileName = FileName
  NotTimetable,    // refused with "这不是一个课表文件！": the store's reply is no timetable document
  VersionTooHigh,  // refused with "版本太高，不能打开。"
  TooLarge,        // refused with "文件太大，不能读入。": its shape times its records passes the
                   // budget, its saved form would pass what the store keeps, or the
                   // store's reply passes the fetch's cap
  Failed,          // the store could not be asked: unusable address, not reached, no answer in
                   // time, an HTTP error. The caller reports "未知原因导致操作失败!" with
                   // *detail below it, the store client's cause line, as a failed save does.
};

// Fetches document FileName from store and reads it into a copy of d, which
// replaces d's content only when the read succeeds. Unless Opened (and whatever
// is thrown on the way), the tables, the tree and KbFileName are untouched. On success the move history is
// cleared (its items addressed the previous document), classes of no grade are
// removed and the observer rebuilds the tree, then KbFileName becomes FileName.
// *detail (optional) says why on any other result: on Failed in the user's
// words (StoreClient::causeText), otherwise for whoever looks further.
OpenResult OpenDocument(Document& d, const QString& FileName, StoreClient& store, QString* detail = nullptr);

// The message a refusal shows; empty for Opened and Failed.
QString OpenResultMessage(OpenResult r);

}  // namespace kb
