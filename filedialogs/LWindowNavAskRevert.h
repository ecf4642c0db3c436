// The sheet that asks whether to throw a document's changes away and go back to its saved
// file: Cancel (message 1, pane 1) and Revert (2, pane 2, the default). Each answer goes to
// the document of the sheet's parent window; without one the answer stops with 'nilP'.
#pragma once

#include "framework/LListener.h"
#include "toolkit/LWindowSheet.h"

class LWindowNavAskRevert : public LWindowSheet, public LListener {
 public:
  static constexpr ClassIDT class_ID = FourCC("NavR");
  static constexpr ResIDT RidL_NavAskRevert = 5003;

  explicit LWindowNavAskRevert(LStream* stream);
  static void RegisterClass(ClassIDT id = class_ID);

  void ListenToMessage(MessageT message, void* param) override;
  // Return and Enter click Revert, Escape clicks Cancel and activates the parent; no key
  // goes further.
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;

 protected:
  void FinishCreateSelf() override;
};
