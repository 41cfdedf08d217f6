#pragma once
// Shared by the wizard tests: the working state after the first pages have
// passed on given texts.
#include <gtest/gtest.h>

#include <functional>

#include "settings/wizard_first_page.h"
#include "settings/wizard_lessons.h"
#include "settings/wizard_schedule.h"
#include "settings/wizard_state.h"

namespace kb::test {

// The state on the first page's default texts, edited by `edit`, after the
// checks of the first three pages (schedule edits go in between, through
// `schedule`).
inline WizardState WizardAfterPages(const std::function<void(FirstPageTexts&)>& edit = {},
                                    const std::function<void(WizardState&)>& schedule = {}) {
  FirstPageTexts t = FirstPageTexts::Defaults();
  if (edit) edit(t);
  WizardState s;
  const QString msg = CheckStep(t, s);
  EXPECT_EQ(msg, QString()) << "first page refused";
  if (schedule) schedule(s);
  SetKindFlags(s);
  InitKsStep(s);
  return s;
}

}  // namespace kb::test
