#pragma once
// The size of a document's saved form, counted without building it: the store
// keeps no document past its cap, and the writer's tree of a document far past
// it may not fit in memory, so both the ways in and the save check the size
// first.
#include <QString>
#include <QtGlobal>

#include "model/document.h"

namespace kb {

// The most the store keeps of one document; it answers a larger one with 413.
constexpr qint64 kStoreMaxBytes = qint64(64) << 20;

// The bytes DocumentWriter::write gives for d, whose texts XML can carry.
qint64 SavedBytes(const Document& d);

// The counts a document will have once read, brought to its shape.
struct SavedShape {
  qint64 slotCount = 0;     // DayKs * 7 * WeekNum
  qint64 weeklyCells = 0;   // DayKs * 7
  qint64 kinds = 0;         // lesson kinds
  qint64 classes = 0;
  qint64 subjects = 0;      // class subjects of all classes together, at least one a class
  qint64 teachers = 0;
  qint64 freeTeachers = 0;  // teachers whose every slot is free (-1)
  qint64 merged = 0;
};

// The fewest bytes the saved form of a document of that shape can have: every
// text empty, every number and flag at its shortest, the small lists left out.
qint64 LeastSavedBytes(const SavedShape& s);

// The cause of a save refused for its size, bytes being the saved form's size:
// "课表太大，存储服务器不能保存。" with that size and the cap; atLeast when
// bytes is only the least the saved form can have.
QString MsgTooLargeToSave(qint64 bytes, bool atLeast = false);
// The cause of a save that ran out of memory while writing the document.
QString MsgNoMemoryToSave();

}  // namespace kb
