/*
 * Colours the cells of a class or teacher grid after a press. ShowChange and ShowPut both start by
 * clearing every colour and preview. They then walk the labels TestedCells picks and mark the
 * pressed cell or cells with matching text. Every other cell gets a code from the exchange or
 * placement check, which ColourByCode turns into a background and, for codes 0 and 30, a preview.
 * ShowPreview writes only into free teacher-grid cells, and it uses the preview colour so that the
 * next clearing can find and erase that text.
 */
#include "views/grid_colouring.h"

#include "engine/exchange.h"
#include "engine/placement_check.h"
#include "model/slots.h"
#include "views/grid_colors.h"
#include "views/grid_texts.h"

namespace kb {

namespace {

// Step 1 of both colourings: previews lose their text, every cell turns white.
void ClearColours(KbGridModel& m) {
  for (GridCell& c : m.Surface.LabKB) {
    // Previews are recognised by their fore colour alone; the caption is erased but the colour is
    // left as it is.
    if (c.ForeColor() == kPreviewText) c.SetCaption(QString());
    c.SetBackColoR(kSurfaceWhite);
  }
}

// A code other than 0 or 30 leaves the cell white from ClearColours, with no preview.
void ColourByCode(const Document& d, KbGridModel& m, int c, int code) {
  GridCell& cell = m.Surface.LabKB[static_cast<size_t>(c)];
  if (code == 0) {
    cell.SetBackColoR(kAllowedCell);
    ShowPreview(d, m, c);
  } else if (code == 30) {
    cell.SetBackColoR(kDisplacingCell);
    ShowPreview(d, m, c);
  }
}

// A slot outside the map reads as no class (-1).
int KbBanAt(const KbGridState& st, int s) {
  return s >= 0 && s < static_cast<int>(st.KbBan.size()) ? st.KbBan[static_cast<size_t>(s)] : -1;
}

}  // namespace

std::vector<int> TestedCells(const Document& d, const KbGridState& st) {
  std::vector<int> out;
  // The last label of the whole cycle, for example DayKs 8 and WeekNum 2 give 8 x 7 x 2 - 1 = 111.
  const int last = d.DayKs * 7 * d.WeekNum - 1;
  // With every week folded, only the first label of each weekly group is tested; a WeekDiv of 2
  // tests 0, 2, 4 and so on.
  const int step = st.DispZou == 0 ? WeekDiv(d) : 1;
  for (int c = 0; c <= last; c += step) out.push_back(c);
  return out;
}

void ShowChange(Document& d, KbGridModel& m, int s) {
  ClearColours(m);
  auto& cells = m.Surface.LabKB;
  // The colours are cleared before this check, so a press outside the cells leaves the whole grid
  // white.
  if (s < 0 || s >= static_cast<int>(cells.size())) return;
  const QString selected = cells[static_cast<size_t>(s)].Caption();
  // Empty cells and folded cells showing "..." are never highlighted as having the same text.
  const bool comparable = !selected.isEmpty() && selected != QLatin1String("...");
  const int ban = KbBanAt(m.st, s);
  for (int c : TestedCells(d, m.st)) {
    // Tested indices only grow, so the first label not yet created ends the walk.
    if (c >= static_cast<int>(cells.size())) break;
    GridCell& cell = cells[static_cast<size_t>(c)];
    if (c == s) {
      cell.SetBackColoR(kSelectedCell);
    } else if (comparable && cell.Caption() == selected) {
      cell.SetBackColoR(kSameTextCell);
    } else {
      // The check is chosen by week mode, matching the stride TestedCells used.
      const int code = m.st.DispZou == 0 ? CheckSwapAllZou(d, ban, c, s, -1, -1) : CheckSwapKe(d, ban, c, s, -1, -1);
      ColourByCode(d, m, c, code);
    }
  }
}

void ShowPreview(const Document& d, KbGridModel& m, int c) {
  // A class view never previews; only a teacher grid shows class SelBan's lesson in its free
  // cells.
  if (m.st.IsClassView() || c < 0 || c >= static_cast<int>(m.Surface.LabKB.size())) return;
  GridCell& cell = m.Surface.LabKB[static_cast<size_t>(c)];
  // A cell that already shows a lesson keeps it.
  if (!cell.Caption().isEmpty()) return;
  const int sel = m.st.SelBan;
  if (!ValidCell(d, sel, c)) return;
  const BanRec& b = d.Ban[static_cast<size_t>(sel)];
  const QString& km = b.Kb[static_cast<size_t>(c)].Km;
  if (km.isEmpty()) return;
  // Same form as the teacher view's mode 1 text: grade and class short names, a space, and the
  // subject's first character.
  cell.SetCaption(b.LjShort + b.ShortName + QStringLiteral(" ") + FirstChar(km));
  cell.SetForeColor(kPreviewText);
}

void ShowPut(Document& d, KbGridModel& m, int i) {
  ClearColours(m);
  // Lesson cards belong only to a valid class view.
  if (!m.st.IsClassView() || !m.st.Valid) return;
  const std::vector<BanKm>& kms = d.Ban[static_cast<size_t>(m.st.ban)].Kms;
  if (i < 0 || i >= static_cast<int>(kms.size())) return;
  const QString name = kms[static_cast<size_t>(i)].Name;
  auto& cells = m.Surface.LabKB;
  for (int c : TestedCells(d, m.st)) {
    if (c >= static_cast<int>(cells.size())) break;
    if (cells[static_cast<size_t>(c)].Caption() == name) {
      cells[static_cast<size_t>(c)].SetBackColoR(kSameTextCell);
      continue;
    }
    // The card index i takes the place that the pressed slot holds in ShowChange's check.
    const int code = m.st.DispZou == 0 ? CheckKeAllZou(d, m.st.ban, c, i, -99, -1, -1)
                                       : CheckKe(d, m.st.ban, c, i, -99, -1, -1);
    ColourByCode(d, m, c, code);
  }
}

}  // namespace kb
