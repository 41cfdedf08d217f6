/*
 * Maps lesson kinds to and from their names, counts the real entries of never-empty lists, and
 * reads number boxes digit by digit.
 */
#include "settings/wizard_state.h"

namespace kb {

const QString& WizardKindName(int kind) {
  static const std::array<QString, 3> names = {QStringLiteral("正课"), QStringLiteral("早自习"),
                                               QStringLiteral("晚自习")};
  // An index outside 0..2 falls back to the first name, so a bad kind never reads past the array.
  return names[static_cast<size_t>(kind >= 0 && kind < 3 ? kind : 0)];
}

int WizardKindIndex(const QString& kind) {
  if (kind == WizardKindName(kKindZzx)) return kKindZzx;
  if (kind == WizardKindName(kKindWzx)) return kKindWzx;
  return kKindZk;
}

int RealCount(const QStringList& list) {
  return (list.size() == 1 && list.front().isEmpty()) ? 0 : static_cast<int>(list.size());
}

int BoxNumber(const QString& text) {
  // The leading "0" makes a blank box read 0; the loop stops at the first non-digit, so "12a"
  // gives 12 and "-5" gives 0.
  const QString t = QStringLiteral("0") + TrimSpaces(text);
  int v = 0;
  for (QChar c : t) {
    if (c < u'0' || c > u'9') break;
    v = v * 10 + (c.unicode() - u'0');
    // Checked after each digit, so "99999" stops at 32767 before int can overflow.
    if (v > 32767) return 32767;
  }
  return v;
}

int WeeksNumber(const WizardState& s) { return BoxNumber(s.WeeksText); }

}  // namespace kb
