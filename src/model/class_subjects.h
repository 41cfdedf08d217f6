#pragma once
// The subjects a class takes and their teachers. Placed lessons follow every
// change of teacher through the cell primitives, unrecorded in the history.
// Cells held by a merged lesson belong to the merged lesson and are left alone.
// Names are taken by value: a caller may pass a field the operation changes.
#include <QString>

#include "model/document.h"

namespace kb {

// An unnamed class subject with a count entry for every lesson kind.
BanKm NewBanKm(const Document& d);

// Finds or adds subject km (with room js) in class ban. Returns the entry's index;
// -1 for "自动" or a name that is not a ValidEntityName.
int AddBanKm(Document& d, int ban, QString km, QString js);

// Removes subject km from class ban after clearing its lessons. Returns the index
// the entry had, or the negative result of GetBanKmIndex.
int DelBanKm(Document& d, int ban, QString km);

// Gives subject km of class ban the teacher tea and re-places its lessons so they
// show the teacher. Returns the entry's index; -1 when the class lacks the
// subject, the subject has another teacher or no teacher has that name.
int SetBanKmTea(Document& d, int ban, QString tea, QString km);
// SetBanKmTea for a teacher the caller knows is listed: skips that lookup.
int SetBanKmListedTea(Document& d, int ban, QString tea, QString km);

// Moves subject km of class ban, and its lessons taught by oldTea, to newTea.
// Returns the entry's index; -1 when no entry has that subject and teacher.
int ChangeBanKmTea(Document& d, int ban, QString oldTea, QString km, QString newTea);

// Clears every lesson of subject km in class ban (own preset "自动") and takes the
// teacher off the subject. Returns the entry's index; -1 when no entry has that
// subject and teacher.
int DelBanKmTea(Document& d, int ban, QString tea, QString km);

}  // namespace kb
