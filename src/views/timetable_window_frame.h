#pragma once
// The frame of the timetable window's grid, in twips: its lines, head texts,
// the place of every weekly cell and the size of the grid area. Widget-free.
#include <QRect>
#include <QString>
#include <vector>

#include "model/document.h"

namespace kb {

struct FrameLine {
  int x1, y1, x2, y2;
  bool bold;
};

struct FrameText {
  QString text;
  QRect rect;     // twips
  bool centred;   // else left-aligned
  bool vertical;  // the half-day bands: one character under the other
};

struct TimetableWindowFrame {
  int Bh = 360, Bw = 800;
  int columns = 0;  // shown weekdays
  std::vector<FrameLine> lines;
  std::vector<FrameText> texts;
  // Per weekly cell i (period * 7 + weekday), 0 .. DayKs * 7 - 1: its place, or
  // an empty rect when its weekday is not shown.
  std::vector<QRect> cells;
  int width = 0, height = 0;  // the grid area
};

// Cell labels are 615 x 225, 80 right of and 60 below their lines.
constexpr int kWindowCellW = 615, kWindowCellH = 225;

// Bh and Bw of 0 stand for 360 and 800.
TimetableWindowFrame BuildTimetableWindowFrame(const Document& d, int Bh, int Bw);

}  // namespace kb
