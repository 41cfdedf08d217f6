#pragma once
// The C library's numbers in the form the files use, whatever the user's
// locale.

namespace kb {

// Sets the C library's numeric locale to "C" ("." as the decimal point). Qt
// takes the whole locale from the environment when the application object is
// made, and the libraries that print or read numbers through the C library
// (the .xlsx writer's widths and margins, the XML library) would then write
// "0,7" under a decimal-comma locale. Call it right after the application
// object is made, before anything is read or written.
void KeepCNumbers();

}  // namespace kb
