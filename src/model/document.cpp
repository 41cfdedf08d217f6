/*
 * Resolves the document's seams to their injected objects or to shared silent defaults, and
 * creates the move history on first use. It also moves whole content between documents: StartFrom
 * copies only the DocumentContent part, and ReplaceDocument swaps it and then empties the history.
 */
#include "model/document.h"

#include <utility>

#include "model/document_follower.h"
#include "model/move_history.h"

namespace kb {

namespace {
DocumentObserver& NullObserver() {
  static DocumentObserver o;
  return o;
}
Prompt& NullPrompt() {
  static SilentPrompt p;
  return p;
}
}  // namespace

Document::Document() = default;
// Followers still registered get a null document, so their own destructors skip unregistering.
Document::~Document() {
  // A follower outliving the document stops listening.
  for (DocumentFollower* f : Followers) f->d_ = nullptr;
}

DocumentObserver& Document::observer() { return Observer ? *Observer : NullObserver(); }

Prompt& Document::prompt() { return Asker ? *Asker : NullPrompt(); }

// There is one fallback per thread, shared by every document on that thread that has no Random
// set.
RandomSource& Document::random() {
  if (Random) return *Random;
  // Without an injected source the document keeps its own clock-seeded one.
  static thread_local SeededRandom fallback(SeededRandom::ClockSeed());
  return fallback;
}

TrRecClass& Document::history() {
  if (!MoveRec) MoveRec = std::make_unique<TrRecClass>(*this);
  return *MoveRec;
}

void StartFrom(const Document& d, Document& fresh) {
  static_cast<DocumentContent&>(fresh) = static_cast<const DocumentContent&>(d);
}

void ReplaceDocument(Document& d, Document& fresh) {
  std::swap(static_cast<DocumentContent&>(d), static_cast<DocumentContent&>(fresh));
  d.history().Clear();
}

}  // namespace kb
