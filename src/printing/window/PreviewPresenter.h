#pragma once
// The printouts' presenter in the program: the progress window while the sheet
// is built, then the modal print preview.
#include <QPointer>

#include "model/seams.h"
#include "printing/print_progress.h"
#include "printing/window/PrintKBForm.h"
#include "printing/window/SaveDialog.h"

namespace kb {

class PreviewPresenter final : public PrintPresenter {
 public:
  PreviewPresenter(QWidget* owner, Prompt& prompt, SaveDialog& save);
  ~PreviewPresenter() override;

  void Begin(const QString& text) override;
  void Show(const QString& text) override;
  void Present(sheet::Workbook& wb) override;
  void End() override;

  PrintKBForm* Form() const { return form_; }

 private:
  QWidget* owner_;
  Prompt& prompt_;
  SaveDialog& save_;
  QPointer<PrintKBForm> form_;
};

}  // namespace kb
