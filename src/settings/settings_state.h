#pragma once
// What the pages of the system settings dialog hold between loading and
// applying: the texts of its boxes, the rows of the period list, the preset
// buffer and the ticks of the option lists. Nothing here reaches the document
// until ApplySettings.
#include <QString>
#include <array>
#include <vector>

namespace kb {

// The most periods a day the dialog (its preset buffer and grid) holds.
constexpr int kMaxPeriods = 30;

// One row of the period list, as its columns show it.
struct PeriodRow {
  QString Name;   // "名称"
  QString Time;   // "时间": "上午课" or "下午课"
  QString Lt;     // "连堂标志": "True" or "False"
  QString Start;  // "上课时间": carried only through the period row dialog
  QString End;    // "下课时间"
};

struct SystemSetState {
  // Basic information.
  QString KbName;  // the timetable's name
  QString Weeks;   // weeks per cycle, as typed or chosen
  QString Kinds;   // lesson-kind names joined by ","

  // Periods.
  std::vector<PeriodRow> Rows;

  // Presets: WeekNum x 210 entries for the cycle of YsWeeks weeks, indexed like
  // YsKb: entry (weekday + 7 * period) * YsWeeks + week.
  std::vector<QString> YsBuf;
  // The buffer as the document held it when built or last applied: an entry
  // still equal to it is no choice of the user's.
  std::vector<QString> YsLoaded;
  int YsWeeks = 1;
  // Rows of cell buttons the preset grid has created so far; a column heading
  // reaches these even after their rows were removed.
  int YsRowsBuilt = 0;

  // Teacher day limits (TeaMaxKs, TeaMaxZk, TeaMaxSwZk, TeaMaxXwZk) as typed.
  std::array<QString, 4> Limits;
  // The six scheduling options.
  std::array<bool, 6> Options{};
  // The twelve print boxes, positions 1..12 at indexes 0..11; 0, 3, 6 and 9
  // (the subject) are always ticked.
  std::array<bool, 12> Print{};
};

}  // namespace kb
