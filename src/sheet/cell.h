#pragma once
// One cell of a worksheet: a typed value and the format it is shown with.
#include <QString>

#include "sheet/date_text.h"

namespace kb::sheet {

// The spreadsheet constants the printouts use.
constexpr int kAlignGeneral = 1;
constexpr int kAlignCenter = -4108;
constexpr int kAlignBottom = -4107;
constexpr int kOrientHorizontal = 0;
constexpr int kOrientVertical = -4166;  // stacked: one character below the other
constexpr int kLineNone = 0;
constexpr int kLineContinuous = 1;
constexpr int kColorAutomatic = 0;
constexpr double kDefaultFontSize = 11;
constexpr double kDefaultColumnWidth = 8.43;
constexpr double kDefaultRowHeight = 15;

// A value as a spreadsheet holds it. Texts stay texts: nothing is parsed. A
// number its format makes a date or a time stays a number, with its kind.
struct CellValue {
  enum class Type { Empty, Text, Number, Flag };
  Type type = Type::Empty;
  bool flag = false;
  DateKind date = DateKind::None;  // of a number
  bool date1904 = false;           // its workbook counts days from 1904
  double number = 0;
  QString text;

  static CellValue Text(const QString& s) {
    CellValue v;
    if (!s.isEmpty()) {
      v.type = Type::Text;
      v.text = s;
    }
    return v;
  }
  static CellValue Number(double n) {
    CellValue v;
    v.type = Type::Number;
    v.number = n;
    return v;
  }
  // A number shown as a date or a time (a plain number for DateKind::None).
  static CellValue Dated(double n, DateKind kind, bool date1904) {
    CellValue v = Number(n);
    v.date = kind;
    v.date1904 = kind != DateKind::None && date1904;
    return v;
  }
  static CellValue Flag(bool b) {
    CellValue v;
    v.type = Type::Flag;
    v.flag = b;
    return v;
  }
  bool IsEmpty() const { return type == Type::Empty; }
  // The value as text: numbers as NumStr writes them, or a date or a time as
  // DateText does; flags "TRUE" or "FALSE".
  QString ToText() const;
  bool operator==(const CellValue&) const = default;
};

// The fields are ordered to pack tight: a large printout holds tens of
// thousands of cells and the row heights read them all.
struct CellFormat {
  double fontSize = kDefaultFontSize;
  int colorIndex = kColorAutomatic;  // palette index; 5 is blue
  int hAlign = kAlignGeneral;
  int vAlign = kAlignBottom;
  int orientation = kOrientHorizontal;
  int border = kLineNone;  // line style on every edge
  bool bold = false;
  bool wrap = false;  // set when a text with a line break is written
  QString fontName;   // "" for the workbook's default font
  bool operator==(const CellFormat&) const = default;
};

struct Cell {
  CellValue value;
  CellFormat format;
};

// The colour of a palette index as 0xRRGGBB; automatic (and unknown) is black.
unsigned PaletteColor(int colorIndex);

}  // namespace kb::sheet
