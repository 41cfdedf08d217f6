#pragma once
// The wizard's first page as texts, and its check, which builds the working
// lists every later page works on.
#include <QString>
#include <array>

#include "settings/wizard_state.h"

namespace kb {

constexpr int kWizardGradeRows = 7;

// What the boxes of the first page hold.
struct FirstPageTexts {
  QString Text1;   // timetable name
  QString Text5;   // subjects, separated by "," or line breaks
  QString Text4;   // teachers, likewise
  QString Text12;  // special rooms, separated by ","
  std::array<QString, kWizardGradeRows> Text2;  // grade names
  std::array<QString, kWizardGradeRows> Text3;  // classes of the grade beside
  QString Text6;   // periods per day
  QString Text8;   // morning periods
  QString Text7;   // weeks of the rotation cycle

  // The texts the page opens with.
  static FirstPageTexts Defaults();
};

// A list box's text as the check leaves it: without leading and trailing
// spaces, full-width commas and line breaks (CRLF, CR and LF, each one break)
// turned into ",".
QString NormaliseListText(const QString& text);

// The check of the first page. Normalises the three list boxes in `texts` (the
// page shows them so from then on, pass or not), then builds the working lists
// from the texts. Returns "" and replaces `s` (the later pages' settings start
// afresh, the second page from its defaults) when the page passes; otherwise
// returns the message to show and leaves `s` alone.
QString CheckStep(FirstPageTexts& texts, WizardState& s);

}  // namespace kb
