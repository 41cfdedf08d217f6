/*
 * Rebuild turns the document and the shared state st into a laid-out surface. It first refreshes
 * the class map and title through ReSetAllKbThis, then hides every cell and lays out the frame. In
 * the class view it places the lesson cards and their count texts and sizes the panel and surface.
 * It then places, captions and tooltips each visible cell through CellSlot. Last it writes the
 * count texts and recolours, in that order, because ReColorKb reads the captions the cell loop has
 * just set.
 */
#include "views/kb_grid_model.h"

#include <algorithm>

#include "model/slots.h"
#include "views/grid_colors.h"
#include "views/grid_texts.h"

namespace kb {

namespace {
constexpr int kCardGap = 30;   // between the cards and beside a card
constexpr int kCardLeft = 50;
constexpr int kCellInsetX = 40, kCellInsetY = 60;
constexpr int kWeekOffset = 800;  // expanded weeks stand this far apart whatever Bw is
}  // namespace

// A slot index is (p * 7 + day) * weeks + week. With weeks 2, p 1 and day 3 the weekly cell starts
// at slot 20. Week mode k shows week k - 1, clamped to the last week: DispZou 5 with 2 weeks shows
// offset 1. Mode 0 shows week 0.
int KbGridModel::CellSlot(const Document& d, int p, int day, int week) const {
  const int weeks = WeekDiv(d);
  if (st.DispZou < 0) return (p * 7 + day) * weeks + week;
  const int k = std::min(st.DispZou, weeks);
  return (p * 7 + day) * weeks + (k >= 1 ? k - 1 : 0);
}

void KbGridModel::Rebuild(const Document& d) {
  ReSetAllKbThis(d, st);
  // A size of 0 stands for the default row height and column width.
  if (st.Bh == 0) st.Bh = 360;
  if (st.Bw == 0) st.Bw = 800;
  GridSurface& s = Surface;

  // Hiding every cell first means that cells of slots no longer laid out stay hidden. The list is
  // kept at least one long even when there are no slots.
  for (GridCell& c : s.LabKB) {
    c.Visible = false;
    c.SetBackColoR(kSurfaceWhite);
  }
  EnsureItems(s.LabKB, std::max<size_t>(SlotCount(d), 1));
  Geometry = LayOutFrame(d, st.DispZou, st.Bh, st.Bw, s);
  const FrameGeometry& g = Geometry;

  // The card panel, and the surface, which holds the panel even in the week
  // mode that hides it.
  const bool classView = st.IsClassView();
  for (GridCell& c : s.Labkc) c.Visible = false;
  for (GridText& t : s.LabKC2) t.Visible = false;
  if (classView) {
    // The panel starts 100 right of the grid, at the top of the first frame line, and reaches the
    // grid bottom. The loop below only ever makes it taller.
    const int top = s.LineT[0].Line.y1();
    s.Picture4 = QRect(g.Right + 100, top, s.Picture4.width(), g.Bottom - top);
    if (st.Valid) {
      const std::vector<BanKm>& kms = d.Ban[static_cast<size_t>(st.ban)].Kms;
      for (size_t i = 0; i < kms.size(); ++i) {
        // A nameless lesson kind keeps its card and count hidden. The lists still grow to index i,
        // so card i always belongs to Kms[i].
        if (kms[i].Name.isEmpty()) continue;
        EnsureItems(s.Labkc, i + 1);
        EnsureItems(s.LabKC2, i + 1);
        GridCell& card = s.Labkc[i];
        // Cards stack downwards, each one its height plus the gap below the last. Card 2 sits at 2
        // * (height + 30).
        card.Rect.moveTo(kCardLeft, static_cast<int>(i) * (card.Rect.height() + kCardGap));
        card.SetCaption(kms[i].Name);
        card.Visible = true;
        GridText& count = s.LabKC2[i];
        count.Rect.moveTo(card.Rect.left() + card.Rect.width() + kCardGap, card.Rect.top());
        count.Visible = true;
        // The panel grows to 20 below the last count text when that text would overflow it.
        if (count.Rect.top() + count.Rect.height() + 20 > s.Picture4.height())
          s.Picture4.setHeight(count.Rect.top() + count.Rect.height() + 20);
      }
    }
    // The height is whichever is larger: 400 below the grid, or 300 below the panel.
    s.Size = QSize(g.Right + s.Picture4.width(),
                   std::max(g.Bottom + 400, s.Picture4.top() + s.Picture4.height() + 300));
  } else {
    s.Size = g.PlainSize();
  }

  const bool expanded = st.DispZou < 0;
  s.Picture4Visible = classView && !expanded;
  // In expanded mode each week gets its own cell, kWeekOffset apart. Otherwise one cell stands for
  // the whole weekly position.
  const int weeks = expanded ? WeekDiv(d) : 1;
  if (st.Valid) {
    for (int p = 0; p <= g.LastRow; ++p) {
      for (int c = 0; c <= g.LastDay; ++c) {
        const int day = d.StartWeekDay + c;
        for (int w = 0; w < weeks; ++w) {
          const int slot = CellSlot(d, p, day, w);
          // Slots past the cell list are skipped rather than created here.
          if (slot < 0 || slot >= static_cast<int>(s.LabKB.size())) continue;
          GridCell& cell = s.LabKB[static_cast<size_t>(slot)];
          cell.SetForeColor(kGridBlack);
          cell.Rect.moveTo(g.ColumnX[static_cast<size_t>(c)] + kCellInsetX + kWeekOffset * w,
                           g.RowY[static_cast<size_t>(p)] + kCellInsetY);
          if (expanded) {
            cell.SetCaption(WeekText(d, st, slot));
            // An expanded cell shows a single week, so its tooltip is simply the caption. Folded
            // cells go through GetKbTip so that "..." lists each week.
            cell.Tip = cell.Caption();
          } else {
            cell.SetCaption(st.DispZou == 0 ? GetAllZouText(d, st, p, day) : WeekText(d, st, slot));
            cell.Tip = GetKbTip(d, st, slot, cell.Caption());
          }
          cell.Visible = true;
        }
      }
    }
  }
  WriteKcList(d);
  ReColorKb(d);
}

void KbGridModel::WriteKcList(const Document& d) {
  // LabKC2 only grew up to the last named lesson kind, so the loop stops at the shorter of the two
  // lists.
  if (!st.IsClassView() || !st.Valid) return;
  const size_t n = std::min(d.Ban[static_cast<size_t>(st.ban)].Kms.size(), Surface.LabKC2.size());
  for (size_t i = 0; i < n; ++i) {
    const CountText t = KcListText(d, st.ban, static_cast<int>(i));
    Surface.LabKC2[i].Caption = t.Text;
    Surface.LabKC2[i].ForeColor = t.Color;
  }
}

void KbGridModel::ReColorKb(const Document& d) {
  for (GridCell& card : Surface.Labkc) card.SetBackColoR(kSurfaceWhite);
  for (size_t i = 0; i < Surface.LabKB.size(); ++i) {
    GridCell& cell = Surface.LabKB[i];
    const int slot = static_cast<int>(i);
    // A preview text is recognised only by its colour. It is cleared before the slot's own colour
    // is applied.
    if (cell.ForeColor() == kPreviewText) {
      cell.SetCaption(QString());
      cell.SetForeColor(kGridBlack);
    }
    // Only slots whose period lies below DayKs are recoloured. Other cells keep the black set
    // above.
    if (GetNjsKs(d, slot) < d.DayKs) cell.SetForeColor(CellForeColor(d, slot, cell.Caption()));
  }
}

}  // namespace kb
