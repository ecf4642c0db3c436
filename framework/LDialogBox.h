// A window for dialogs: Return and Enter push its default button, Escape and Command-period
// its cancel button (each with the button's flash), and every message its controls broadcast
// is broadcast again by the dialog, so that one listener of the dialog (a dialog handler)
// hears them all.
#pragma once

#include "framework/LBroadcaster.h"
#include "framework/LListener.h"
#include "framework/LWindow.h"

class LControl;

inline constexpr MessageT msg_OK = 900;
inline constexpr MessageT msg_Cancel = 901;

class LDialogBox : public LWindow, public LListener, public LBroadcaster {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("dlog");

  // The window record, then the default button's and the cancel button's pane IDs (SInt32;
  // 0 for none).
  explicit LDialogBox(LStream* inStream);
  LDialogBox(const SWindowInfo& info, LCommander* superCommander, PaneIDT defaultButtonID,
             PaneIDT cancelButtonID);
  ~LDialogBox() override;

  PaneIDT GetDefaultButtonID() const { return mDefaultButtonID; }
  PaneIDT GetCancelButtonID() const { return mCancelButtonID; }
  // Makes the button with this ID the default (drawn with the default ring) or the cancel
  // button; the old one loses the part.
  virtual void SetDefaultButton(PaneIDT buttonID);
  virtual void SetCancelButton(PaneIDT buttonID);

  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  void ListenToMessage(MessageT message, void* param) override;

  // Pushes the button: a flash and its message, when it exists, is visible and enabled.
  // Answers whether it was pushed.
  virtual Boolean PushButton(PaneIDT buttonID);

 protected:
  void FinishCreateSelf() override;
  LControl* FindButton(PaneIDT buttonID);
  // Makes the dialog a listener of every control inside it.
  void ListenToControlsIn(LView* view);

  PaneIDT mDefaultButtonID = 0;
  PaneIDT mCancelButtonID = 0;
};
