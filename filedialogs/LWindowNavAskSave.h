// The sheet that asks whether to save a document's changes before it closes: Don't save
// (message 1), Cancel (2, pane 2) and Save (3, pane 3, the default). Each answer goes to
// the document of the sheet's parent window; without one the answer stops with 'nilP'.
#pragma once

#include "framework/LListener.h"
#include "toolkit/LWindowSheet.h"

class LWindowNavAskSave : public LWindowSheet, public LListener {
 public:
  static constexpr ClassIDT class_ID = FourCC("NavA");
  static constexpr ResIDT RidL_NavAskSave = 5002;

  explicit LWindowNavAskSave(LStream* stream);
  static void RegisterClass(ClassIDT id = class_ID);

  void ListenToMessage(MessageT message, void* param) override;
  // Return and Enter click Save, Escape clicks Cancel and activates the parent; no key goes
  // further.
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;

 protected:
  void FinishCreateSelf() override;
};
