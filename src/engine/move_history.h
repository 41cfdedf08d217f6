#pragma once
// The move history: the one undo/redo record of manual changes of the process.
#include <QString>
#include <functional>
#include <vector>

namespace kb {

struct Document;

class TrRecClass {
 public:
  explicit TrRecClass(Document& d) : d_(d) {}

  // Forgets every recorded step.
  void Clear();

  // Recording switch: nothing is recorded while false.
  bool REC = false;

 private:
  Document& d_;
};

}  // namespace kb
