#pragma once
// The limits table (课时和连堂设置): one row per weekly lesson count 1..40 with
// MaxDay, MaxAm, MaxPm, MaxLt and MaxJg as text, the AllKindsInWeek tick and
// the selected row the edit boxes write into.
#include <QString>
#include <array>

#include "model/document.h"

namespace kb {

constexpr int kKeShiRows = 40;
constexpr int kKeShiColumns = 5;

struct LimitsTable {
  bool AllKinds = false;
  // Rows[n - 1] is weekly count n; its five values in column order.
  std::array<std::array<QString, kKeShiColumns>, kKeShiRows> Rows;
  int SelRow = 0;  // weekly count of the selected row, 0 before any
};

// Fills the table from the document and selects row 1.
LimitsTable LoadKeShi(const Document& d);

// Selects the row of weekly count `row` (1..40); anything else does nothing.
void SelectKeShiRow(LimitsTable& t, int row);

// Edit box k (0..4) changed: its text goes into the selected row at once.
void EditKeShiCell(LimitsTable& t, int k, const QString& text);

// 计算: the defaults are written into the document at once, then reloaded.
void ComputeKeShi(Document& d, LimitsTable& t);

// 确定: every cell must hold a whole number within 16 bits (a fraction rounds
// half to even, "2.5" 2, "3.5" 4). A bad cell is reported through d.prompt(),
// its row selected and nothing written; the result is its weekly count, else 0.
// Entry 0 of each table is never touched.
int SaveKeShi(Document& d, LimitsTable& t);

}  // namespace kb
