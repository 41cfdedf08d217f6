#pragma once
// A number format's code without what only prints itself: quoted texts
// ("..."), characters escaped by a backslash and those after '_' (a space as
// wide) or '*' (fill), and bracketed sections other than elapsed times ([Red],
// [$-409], [>100]). An elapsed time ([h], [mm], [ss]) keeps its letters. The
// letters left are the ones that tell a date or a time from a number: a unit
// such as 0" mins" holds an 'm' and an 's' and is still a number. Free of Qt:
// the .xls reader child rewrites its copy's formats with it. *elapsed
// (optional) tells whether the code holds an elapsed time.
#include <string>

namespace kb::sheet {

template <class Char>
std::basic_string<Char> FormatCodeWithoutLiterals(const Char* code, size_t n, bool* elapsed = nullptr) {
  if (elapsed) *elapsed = false;
  std::basic_string<Char> out;
  const auto lower = [](Char c) { return c >= Char('A') && c <= Char('Z') ? Char(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < n; ++i) {
    const Char c = code[i];
    if (c == Char('"')) {
      while (++i < n && code[i] != Char('"')) {
      }
    } else if (c == Char('\\') || c == Char('_') || c == Char('*')) {
      ++i;
    } else if (c == Char('[')) {
      size_t end = i + 1;
      while (end < n && code[end] != Char(']')) ++end;
      // One letter repeated, h, m or s: an elapsed time.
      const Char first = end > i + 1 ? lower(code[i + 1]) : Char(0);
      bool time = first == Char('h') || first == Char('m') || first == Char('s');
      for (size_t k = i + 1; time && k < end; ++k) time = lower(code[k]) == first;
      if (time) out.append(code + i + 1, end - i - 1);
      if (time && elapsed) *elapsed = true;
      i = end;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace kb::sheet
