#pragma once
// The small school with a third class 一年级三班 (a copy of 二班) and lessons
// written straight into the cells (occupancy reads nothing else):
// - 语文 in all three classes on Monday 第一节, week 1; in 一班 only in week 2;
// - 物理 (room 实验室) of 一班 on Wednesday 第三节, week 1, and of 二班 in week 2;
//   语文 (the class's own room) of 三班 in the same cell, week 1.
#include "fixtures/small_school.h"
#include "model/document.h"

namespace kb::test {

constexpr int kC = 2;  // 一年级三班
constexpr int kMon = 1, kWed = 3;

inline void Lesson(Document& d, int ban, int njs, const QString& km, const QString& tea, const QString& js = QString()) {
  BanSlot& c = d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)];
  c.Km = km;
  c.Tea = tea;
  c.Js = js;
}

inline void MakeOccupancySchool(Document& d) {
  using namespace kb::small;
  MakeSmallSchool(d);
  d.Ban.push_back(d.Ban[kB]);
  d.Ban[kC].Name = QStringLiteral("三班");
  d.Ban[kC].ShortName = QStringLiteral("三");
  for (BanSlot& c : d.Ban[kC].Kb) {
    c.Ban = kC;
    c.Ts = 0;
    c.Km.clear();
    c.Tea.clear();
  }
  const QString yuwen = QStringLiteral("语文"), wuli = QStringLiteral("物理"), lab = QStringLiteral("实验室");
  for (int b : {kA, kB}) Lesson(d, b, Slot(0, kMon, 0), yuwen, QStringLiteral("张老师"));
  Lesson(d, kC, Slot(0, kMon, 0), yuwen, QStringLiteral("赵老师"));
  Lesson(d, kA, Slot(0, kMon, 1), yuwen, QStringLiteral("张老师"));
  Lesson(d, kA, Slot(2, kWed, 0), wuli, QStringLiteral("王老师"), lab);
  Lesson(d, kB, Slot(2, kWed, 1), wuli, QStringLiteral("王老师"), lab);
  Lesson(d, kC, Slot(2, kWed, 0), yuwen, QStringLiteral("赵老师"));
}

}  // namespace kb::test
