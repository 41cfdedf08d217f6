/*
 * Forces the C library's numeric locale to "C" so files always use "." as the decimal point.
 */
#include "platform/numeric_locale.h"

#include <clocale>

namespace kb {

void KeepCNumbers() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace kb
