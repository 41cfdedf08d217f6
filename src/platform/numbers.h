#pragma once
// Number conversions that behave like the original runtime's, so texts stored in
// documents and workbooks read back to the same values.
#include <QString>
#include <cstdint>

namespace kb {

// Integer conversion of a real: rounds half to even (2.5 -> 2, 3.5 -> 4).
int CInt(double v);

// Same as CInt but on a single-precision value, as the cycle rescaling computes.
int CIntSingle(float v);

// The text of a number as the runtime prints it: integers without a fraction,
// other values with up to 15 significant digits ("%.15g").
QString NumStr(double v);

// Lenient parse of the leading number of a text: leading blanks skipped, digits,
// sign and one decimal point read up to the first other character; 0 when none.
double Val(const QString& s);

// Strict parse for document values: true and the integer when the whole text
// (blanks trimmed) is an integer, possibly written with a fraction that rounds.
bool ToInt(const QString& s, int* out);

}  // namespace kb
