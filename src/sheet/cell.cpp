/*
 * Turns a cell value into the text it shows, and maps palette indices to RGB colours.
 */
#include "sheet/cell.h"

#include "platform/numbers.h"

namespace kb::sheet {

QString CellValue::ToText() const {
  switch (type) {
    case Type::Empty:
      return QString();
    case Type::Text:
      return text;
    case Type::Number: {
      const QString shown = DateText(number, date, date1904);
      // A number with no date kind, or with a date DateText cannot show, comes back as the plain
      // number.
      return shown.isEmpty() ? NumStr(number) : shown;
    }
    case Type::Flag:
      return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  }
  return QString();
}

unsigned PaletteColor(int colorIndex) {
  // The first entries of the spreadsheet's default palette.
  switch (colorIndex) {
    case 2: return 0xFFFFFF;
    case 3: return 0xFF0000;
    case 4: return 0x00FF00;
    case 5: return 0x0000FF;
    case 6: return 0xFFFF00;
    case 7: return 0xFF00FF;
    case 8: return 0x00FFFF;
    default: return 0x000000;
  }
}

}  // namespace kb::sheet
