#include "views/grid_frame.h"

#include <algorithm>

namespace kb {

// 0 stands for the designed size.
int RowHeight(int Bh) { return Bh == 0 ? 360 : Bh; }
int ColumnWidth(int Bw) { return Bw == 0 ? 800 : Bw; }

FrameGeometry LayOutFrame(const Document& d, int dispZou, int Bh, int Bw, GridSurface& s) {
  FrameGeometry g;
  const int bh = RowHeight(Bh);
  const int bw = ColumnWidth(Bw);
  // Side by side weeks widen each day column; bw 800 with WeekNum 2 gives U 1600.
  g.U = dispZou < 0 ? static_cast<qint16>(bw * d.WeekNum) : bw;
  g.LastRow = d.DayKs - 1;
  g.LastDay = d.WeekDays - 1;
  // Days stop at Saturday: StartWeekDay 2 with WeekDays 6 gives LastDay 4, showing days 2 to 6.
  if (d.StartWeekDay + g.LastDay >= 7) g.LastDay = 6 - d.StartWeekDay;

  // Everything optional is hidden first, so a shape smaller than the last one leaves no stale
  // items shown.
  s.Label3[1].Visible = false;
  for (GridText& t : s.LabXQ) t.Visible = false;
  for (GridText& t : s.LabJS) t.Visible = false;
  for (size_t i = 3; i < s.LineL.size(); ++i) s.LineL[i].Visible = false;
  for (size_t i = 2; i < s.LineT.size(); ++i) s.LineT[i].Visible = false;

  // Column c's left line is LineL(c + 2) and row p's top is LineT(p + 1); so LastDay 4 gives the
  // right border R 7, and LastRow 7 gives the bottom border B 9.
  g.R = g.LastDay + 3;
  g.B = g.LastRow + 2;
  EnsureItems(s.LineL, static_cast<size_t>(std::max(g.R + 1, 3)));
  EnsureItems(s.LineT, static_cast<size_t>(std::max(g.B + 1, 3)));

  const int x2 = s.LineL[2].Line.x1();
  const int top2 = s.LineL[2].Line.y1();
  const int y1 = s.LineT[1].Line.y1();
  const int bottom = y1 + d.DayKs * bh;
  for (int i = 3; i <= g.R; ++i) {
    const int x = x2 + (i - 2) * g.U;
    s.LineL[static_cast<size_t>(i)] = {QLine(x, top2, x, bottom), true};
  }
  for (int i = 0; i <= 2; ++i) {
    QLine& l = s.LineL[static_cast<size_t>(i)].Line;
    l.setP2(QPoint(l.x2(), bottom));
  }

  const int left0 = s.LineL[0].Line.x1();
  const int left1 = s.LineL[1].Line.x1();
  const int fullRight = x2 + (g.LastDay + 1) * g.U;
  for (int i = 2; i <= g.B; ++i) {
    const int y = y1 + (i - 1) * bh;
    int from = left0;
    if (i < g.B) {
      // Line i separates rows i - 2 and i - 1: across the band column only where
      // the half of the day changes, the last change carrying "下  午".
      const auto a = static_cast<size_t>(i - 2), b = static_cast<size_t>(i - 1);
      const bool differ = a < d.Ks.size() && b < d.Ks.size() && d.Ks[a].Type != d.Ks[b].Type;
      if (differ) {
        // Each change of half day moves the one afternoon caption, so it ends 100 twips under the
        // last change.
        s.Label3[1].Rect.moveTop(y + 100);
        s.Label3[1].Visible = true;
      } else {
        from = left1;
      }
    }
    s.LineT[static_cast<size_t>(i)] = {QLine(from, y, fullRight, y), true};
  }
  const int right = s.LineT[2].Line.x2();
  for (int i = 0; i <= 1; ++i) {
    QLine& l = s.LineT[static_cast<size_t>(i)].Line;
    l.setP2(QPoint(right, l.y2()));
  }

  // With no days or no rows the indices fall back to the designed borders.
  g.Right = s.LineL[static_cast<size_t>(std::max(g.R, 2))].Line.x1();
  g.Bottom = s.LineT[static_cast<size_t>(std::max(g.B, 1))].Line.y1();
  for (int p = 0; p <= g.LastRow; ++p) g.RowY.push_back(s.LineT[static_cast<size_t>(p + 1)].Line.y1());
  for (int c = 0; c <= g.LastDay; ++c) g.ColumnX.push_back(s.LineL[static_cast<size_t>(c + 2)].Line.x1());

  // Weekday heads keep their designed top and width, also when expanded.
  EnsureItems(s.LabXQ, static_cast<size_t>(std::max(g.LastDay + 1, 1)));
  // Heads step right from the designed first head by one column width each.
  const int xq0 = s.LabXQ[0].Rect.left();
  for (int c = 0; c <= g.LastDay; ++c) {
    GridText& t = s.LabXQ[static_cast<size_t>(c)];
    t.Rect.moveLeft(xq0 + g.U * c);
    t.Visible = true;
    const int day = d.StartWeekDay + c;
    // A weekday outside XqName gets an empty caption.
    t.Caption = day >= 0 && day < d.XqName.size() ? d.XqName[day] : QString();
  }
  EnsureItems(s.LabJS, static_cast<size_t>(std::max(g.LastRow + 1, 1)));
  const int js0 = s.LabJS[0].Rect.top();
  for (int p = 0; p <= g.LastRow; ++p) {
    GridText& t = s.LabJS[static_cast<size_t>(p)];
    t.Rect.moveTop(js0 + bh * p);
    t.Visible = true;
    t.Caption = static_cast<size_t>(p) < d.Ks.size() ? d.Ks[static_cast<size_t>(p)].Name : QString();
  }
  return g;
}

}  // namespace kb
