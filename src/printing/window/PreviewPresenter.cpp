/*
 * Adapts a print job's presenter calls to the program's windows: the progress form for Begin, Show
 * and End, and the modal sheet preview for Present.
 */
#include "printing/window/PreviewPresenter.h"

#include "printing/window/SheetPreview.h"

namespace kb {

PreviewPresenter::PreviewPresenter(QWidget* owner, Prompt& prompt, SaveDialog& save)
    : owner_(owner), prompt_(prompt), save_(save), form_(new PrintKBForm(owner)) {}

PreviewPresenter::~PreviewPresenter() { delete form_.data(); }

void PreviewPresenter::Begin(const QString& text) {
  form_->ShowTxt = text;
  form_->Load();
}

void PreviewPresenter::Show(const QString& text) { form_->SetText(text); }

void PreviewPresenter::Present(sheet::Workbook& wb) {
  SheetPreview preview(wb, prompt_, save_, owner_);
  SheetPreview::ShowHook()(preview);
}

void PreviewPresenter::End() {
  // form_ becomes null if its owner widget destroyed it first.
  if (form_) form_->Unload();
}

}  // namespace kb
