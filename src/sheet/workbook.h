#pragma once
// A workbook held in memory: its worksheets in tab order and the active one.
// A new workbook has no sheet of its own.
#include <QString>
#include <memory>
#include <vector>

#include "sheet/worksheet.h"

namespace kb::sheet {

class Workbook {
 public:
  // Adds a worksheet before the active one (the first sheet of an empty
  // workbook) and makes it active. Named "Sheet<n>", n counting every sheet
  // ever added.
  Worksheet& AddWorksheet();
  // Adds a worksheet after the last one, as a reader lays a file's sheets out;
  // it becomes active only in an empty workbook.
  Worksheet& AppendWorksheet(const QString& name);
  // The sheet of that name, null when there is none.
  Worksheet* Sheet(const QString& name);
  const Worksheet* Sheet(const QString& name) const;
  // Null while the workbook has no sheet.
  Worksheet* ActiveSheet();
  const Worksheet* ActiveSheet() const;
  int Count() const { return static_cast<int>(sheets_.size()); }
  Worksheet& At(int i) { return *sheets_.at(static_cast<size_t>(i)); }
  const Worksheet& At(int i) const { return *sheets_.at(static_cast<size_t>(i)); }

 private:
  std::vector<std::unique_ptr<Worksheet>> sheets_;
  int active_ = -1;
  int added_ = 0;
};

}  // namespace kb::sheet
