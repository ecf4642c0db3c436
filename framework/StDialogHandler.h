// A modal dialog for the time it is needed: builds the dialog window from its layout, hears
// the messages of its controls, and runs one pass of a modal event loop at a time. Deleting
// the handler deletes the dialog, so a command that fails half-way leaves no dialog behind.
#pragma once

#include "framework/LListener.h"

class LCommander;
class LWindow;

class StDialogHandler : public LListener {
 public:
  // A layout that cannot be built leaves the handler without a dialog (GetDialog is null);
  // the caller reports it.
  StDialogHandler(ResIDT layoutID, LCommander* superCommander);
  ~StDialogHandler() override;
  StDialogHandler(const StDialogHandler&) = delete;
  StDialogHandler& operator=(const StDialogHandler&) = delete;

  LWindow* GetDialog() const { return mDialog; }

  // One pass of the modal loop: waits briefly for an event, dispatches it (or gives idle
  // time), lets the repeaters run and shows the screen. Answers the last message heard
  // during the pass, msg_Nothing when none.
  MessageT DoDialog();

  void ListenToMessage(MessageT message, void* param) override;

 private:
  LWindow* mDialog = nullptr;  // owned
  MessageT mMessage = msg_Nothing;
};
