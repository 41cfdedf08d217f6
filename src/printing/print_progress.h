#pragma once
// Where the printouts report their progress and hand their sheet over: the
// progress window and the preview in the program, fakes in tests.
#include <QString>

namespace kb {
namespace sheet {
class Workbook;
}

class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
  // A new progress line, on screen before the work goes on.
  virtual void Show(const QString& text) = 0;
};

class PrintPresenter : public PrintProgress {
 public:
  // Shows the progress window with its first text.
  virtual void Begin(const QString& text) = 0;
  // Shows the active sheet of the finished workbook; returns when it closes.
  virtual void Present(sheet::Workbook& wb) = 0;
  // Unloads the progress window.
  virtual void End() = 0;
};

class SilentProgress final : public PrintProgress {
 public:
  void Show(const QString&) override {}
};

}  // namespace kb
