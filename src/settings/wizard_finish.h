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

// The size of the saved form of the document ApplyNewKb(d, kb) would leave;
// d is not changed.
qint64 NewKbSavedBytes(const Document& d, const NewKb& kb);

}  // namespace kb
