#pragma once
// The memory a document of a given shape takes, so that a file claiming a
// shape the program cannot afford is refused before anything is sized by it.
// The claim counts what the file declares (its shape, its records), not what
// it happens to fill in: every class gets a cell per slot however few it names.
#include <QString>
#include <QtGlobal>

namespace kb {

struct DocumentClaim {
  qint64 slotCount = 0;         // per-slot entries of every class and teacher: DayKs * 7 * WeekNum
  qint64 kinds = 0;        // lesson kinds: entries of every class subject's count array
  qint64 classes = 0;
  qint64 teachers = 0;
  qint64 subjects = 0;     // class subject entries of all classes together
  qint64 merged = 0;       // merged lessons, DayKs * 7 cells each
  qint64 weeklyCells = 0;  // DayKs * 7
  qint64 records = 0;      // periods, subjects and groups, grades and rooms together
  qint64 schoolSlots = 0;  // entries of the school-wide preset and kind lists
};

// The tables of such a document in bytes, by the sizes of the records.
qint64 DocumentBytes(const DocumentClaim& c);

// The most the tables of one document may take. The program holds the document
// being replaced while a new one is built, and saving builds a tree several
// times the size of the tables, so a budget far past the largest school keeps
// both within reach.
constexpr qint64 kDocumentBudget = qint64(256) << 20;

inline bool WithinBudget(const DocumentClaim& c) { return DocumentBytes(c) <= kDocumentBudget; }

// The message of a file refused for its size.
QString MsgTooLarge();

}  // namespace kb
