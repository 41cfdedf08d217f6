#include "views/timetable_window_frame.h"

#include <algorithm>

#include "views/timetable_window_texts.h"

namespace kb {

TimetableWindowFrame BuildTimetableWindowFrame(const Document& d, int Bh, int Bw) {
  TimetableWindowFrame f;
  f.Bh = Bh == 0 ? 360 : Bh;
  f.Bw = Bw == 0 ? 800 : Bw;
  const int n = ShownWeekdays(d);
  const int rows = std::max(0, d.DayKs);
  f.columns = n;
  const int bottom = 1080 + rows * f.Bh;
  const int right = 1560 + n * f.Bw;

  // Vertical lines: left border, the half-day band's edge, the period column's
  // edge, one per weekday; the outer ones and the period column's are bold.
  f.lines.push_back({240, 480, 240, bottom, true});
  f.lines.push_back({600, 1080, 600, bottom, false});
  f.lines.push_back({1560, 480, 1560, bottom, true});
  for (int c = 1; c <= n; ++c) f.lines.push_back({1560 + c * f.Bw, 480, 1560 + c * f.Bw, bottom, c == n});
  // Horizontal: top border and head row bold; under each period a line that
  // leaves the band column open unless the half of the day changes there.
  f.lines.push_back({240, 480, right, 480, true});
  f.lines.push_back({240, 1080, right, 1080, true});
  f.lines.push_back({720, 480, 1560, 1080, false});  // the corner's diagonals
  f.lines.push_back({240, 720, 1560, 1080, false});
  int afternoon = -1;
  for (int p = 0; p < rows; ++p) {
    const int y = 1080 + (p + 1) * f.Bh;
    const bool last = p == rows - 1;
    const bool halfChanges = !last && p + 1 < static_cast<int>(d.Ks.size()) &&
                             d.Ks[static_cast<size_t>(p)].Type != d.Ks[static_cast<size_t>(p + 1)].Type;
    if (halfChanges) afternoon = y;
    f.lines.push_back({last || halfChanges ? 240 : 600, y, right, y, last || halfChanges});
  }

  f.texts.push_back({QStringLiteral("时间"), QRect(285, 840, 495, 255), false, false});
  f.texts.push_back({QStringLiteral("课程"), QRect(360, 525, 495, 255), false, false});
  f.texts.push_back({QStringLiteral("星期"), QRect(1080, 600, 495, 255), false, false});
  f.texts.push_back({QStringLiteral("上  午"), QRect(360, 1200, 255, 615), false, true});
  if (afternoon >= 0) f.texts.push_back({QStringLiteral("下  午"), QRect(360, afternoon + 100, 255, 615), false, true});
  for (int c = 0; c < n; ++c) {
    const int day = d.StartWeekDay + c;
    const QString name = day >= 0 && day < d.XqName.size() ? d.XqName[day] : QString();
    f.texts.push_back({name, QRect(1680 + c * f.Bw, 720, 735, 255), false, false});
  }
  for (int p = 0; p < rows && p < static_cast<int>(d.Ks.size()); ++p)
    f.texts.push_back({d.Ks[static_cast<size_t>(p)].Name, QRect(600, 1200 + p * f.Bh, 975, 255), true, false});

  f.cells.assign(static_cast<size_t>(rows * 7), QRect());
  for (int p = 0; p < rows; ++p)
    for (int c = 0; c < n; ++c) {
      const int i = p * 7 + d.StartWeekDay + c;
      if (i >= 0 && i < rows * 7)
        f.cells[static_cast<size_t>(i)] = QRect(1560 + c * f.Bw + 80, 1080 + p * f.Bh + 60, kWindowCellW, kWindowCellH);
    }
  f.width = right + 200;
  f.height = bottom + 100;
  return f;
}

}  // namespace kb
