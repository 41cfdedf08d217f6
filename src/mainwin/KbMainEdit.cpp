// The Edit menu's clear commands. None asks first or redraws the visible view;
// each empties the move history, since its steps name cells by place and
// subject and would bring back lessons the clearing took away.
#include <algorithm>

#include "mainwin/KbMain.h"
#include "model/cell_primitives.h"
#include "model/merged_lessons.h"
#include "model/move_history.h"
#include "model/subject_group_ops.h"

namespace kb {

void KbMain::Menu_E_ClearaAuto_Click() {
  for (int i = 0; i < static_cast<int>(d_.Ban.size()); ++i) ClearBanKb(d_, i, 0);
  d_.history().Clear();
}

void KbMain::Menu_E_ClearAll_Click() {
  for (int i = 0; i < static_cast<int>(d_.Ban.size()); ++i) ClearBanKb(d_, i, -1);
  // Then the merged lessons: first the teachers' slots, then the classes'
  // cells, last the merged lessons' own times.
  for (TeaRec& t : d_.Tea) {
    for (size_t s = 0; s < t.Dk.size(); ++s) {
      if (t.Dk[s] != 1) continue;
      t.Dk[s] = 0;
      if (s < t.Kb.size()) t.Kb[s] = -1;
    }
  }
  for (BanRec& b : d_.Ban) {
    for (BanSlot& c : b.Kb) {
      if (c.Ts != 1) continue;
      c.Ts = 0;
      c.Km.clear();
      c.Lt = 0;
      c.Js.clear();
      c.Tea.clear();
    }
  }
  for (HbRec& h : d_.Hb) std::fill(h.Kb.begin(), h.Kb.end(), 0);
  d_.history().Clear();
}

void KbMain::Menu_E_ClearTS_Click() {
  for (BanRec& b : d_.Ban) {
    for (BanKm& k : b.Kms) k.Ts.clear();
  }
  for (TeaRec& t : d_.Tea) t.TsStr.clear();
  for (GpRec& g : d_.Gp) {
    g.TsStr.clear();
    g.TsKm.clear();
  }
  // The classrooms keep theirs. With no time left, re-applying the merged
  // lessons takes every one of them out of the timetables.
  for (HbRec& h : d_.Hb) std::fill(h.Kb.begin(), h.Kb.end(), 0);
  ReSetHb(d_);
  d_.history().Clear();
}

void KbMain::Menu_E_RestTgp_Click() {
  ReSetTeaGp(d_);
  d_.prompt().Message(QStringLiteral("设置完毕！"));
}

}  // namespace kb
