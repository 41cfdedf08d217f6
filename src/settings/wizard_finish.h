#pragma once
// The wizard's fifth page and its finish: the summary of the new timetable, and
// the new document built from the working state, then put in place of the one
// held.
#include <QString>
#include <QStringList>
#include <vector>

#include "model/document.h"
#include "model/records.h"
#include "settings/wizard_state.h"

namespace kb {

// The summary of the fifth page, its lines joined by CRLF, none after the last.
QString MakeNewKbInfo(const WizardState& s, const QString& schoolName);

// Everything the finish writes into the document; every other setting (limits,
// options, print options, installation settings) stays as the document held it.
struct NewKb {
  QString KbName;
  bool ShortBanName = true;
  int DayKs = 0;
  int StartWeekDay = 6;
  int WeekDays = 0;
  int WeekNum = 1;
  QStringList KeXZ;
  std::vector<KsRec> Ks;
  std::vector<QString> YsKb;
  std::vector<int> KbXZ;
  std::vector<LjRec> Lj;
  std::vector<BanRec> Ban;
  std::vector<GpRec> Gp;
  std::vector<TeaRec> Tea;
  std::vector<JsRec> Js;
  std::vector<HbRec> Hb;
};

// The new document described by a state that passed the first page's check.
NewKb MakeNewKb(const WizardState& s);

// The finish on the document: no document name, the document reset, then the
// new tables and settings moved in.
void ApplyNewKb(Document& d, NewKb&& kb);

// The fewest bytes the saved form of the document MakeNewKb(s) describes can
// have, counted from the state's shape alone.
qint64 NewKbLeastSavedBytes(const WizardState& s);

// Builds in fresh the document the finish leaves on d: d's kept settings with
// the tables described by s. Returns "" when fresh holds it, else why the
// finish is refused: the saved form is past the store's cap (one whose shape
// alone passes it is refused before anything is built), or memory ran out
// while building. d is not changed.
QString MakeNewDocument(const Document& d, const WizardState& s, Document& fresh);

// Puts fresh, built by MakeNewDocument, in place of d: the move history
// emptied and recording, the tree rebuilt, the followers told.
void PutNewDocument(Document& d, Document& fresh);

}  // namespace kb
