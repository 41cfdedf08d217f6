#pragma once
// The status bar's exchange sentence: may the lesson of the selected cell and the
// hovered lesson of the same class trade places, and if not, why.
#include <QString>
#include <functional>

#include "model/document.h"

namespace kb {

// The placement check (ban, njs, km, oldNjs, skipCode, level) -> CheckCode; it
// leaves its reason in d.ReasonStr. The program binds the engine's CheckKe.
using CheckKeFn = std::function<int(Document& d, int ban, int njs, int km, int oldNjs, int skipCode, int level)>;

// The sentence for the pointer over slot njs of class ban, taken against the
// selected slot SelNjs (a negative SelNjs names a weekly cell: both slots then
// move to week 0). "" for a negative class, a slot outside the class's timetable,
// or no check to ask.
QString GetSwapTxt(Document& d, const CheckKeFn& check, int ban, int njs);

}  // namespace kb
