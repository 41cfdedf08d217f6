#pragma once
// Saving: the whole document posted to the store under the school identifier.
#include <QString>

#include "files/store_client.h"
#include "model/document.h"

namespace kb {

// Writes d and posts it to store under d.SchoolID. Returns false when the
// saved form would pass what the store keeps (no request is made), the
// document could not be written (a text XML cannot carry, or memory ran out),
// the store could not be reached, or it did not answer with a 2xx status;
// *error (optional) says why in the user's words (for the store, its client's
// causeText). Never changes d.
bool SaveDocument(const Document& d, StoreClient& store, QString* error = nullptr);

}  // namespace kb
