/*
 * Converts between column numbers and letter names, and between row and column pairs and addresses
 * such as "B12". Anything outside the sheet's limits is rejected.
 */
#include "sheet/address.h"

namespace kb::sheet {

QString ColName(int n) {
  if (n < 1 || n > kMaxColumns) return QString();
  // Bijective base 26: the letters run A..Z with no zero digit.
  QString letters;
  // For 28, (28-1)%26 = 1 gives "B" and n becomes 1; then "A" is prepended, giving "AB".
  for (; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters;
}

int ColumnOf(const QString& letters) {
  // Four or more letters are always past "XFD". Three-letter names beyond it are caught by the
  // limit check at the end.
  if (letters.isEmpty() || letters.size() > 3) return 0;
  int n = 0;
  for (QChar ch : letters) {
    const QChar u = ch.toUpper();
    if (u < QLatin1Char('A') || u > QLatin1Char('Z')) return 0;
    n = n * 26 + (u.unicode() - 'A' + 1);
  }
  return n <= kMaxColumns ? n : 0;
}

bool ParseCellAddress(const QString& address, int* row, int* col) {
  const QString a = address.trimmed();
  int i = 0;
  while (i < a.size() && a[i].isLetter()) ++i;
  // Letters and something after them are both required, so "B" and "12" alone fail.
  if (i == 0 || i == a.size()) return false;
  const int c = ColumnOf(a.left(i));
  bool ok = false;
  const QString digits = a.mid(i);
  for (QChar ch : digits) {
    // Only digits may follow the letters, so "B1C" fails.
    if (!ch.isDigit()) return false;
  }
  const int r = digits.toInt(&ok);
  if (!c || !ok || r < 1 || r > kMaxRows) return false;
  *row = r;
  *col = c;
  return true;
}

QString CellAddress(int row, int col) { return ColName(col) + QString::number(row); }

}  // namespace kb::sheet
