/*
 * Handles keys and control messages for a dialog window. FinishCreateSelf makes the dialog a
 * listener of every control in its view tree and marks the default and cancel buttons through
 * toolbox data tags. HandleKeyPress maps Return or Enter, and Escape or Command-period, onto
 * PushButton, which simulates a click on the button. ListenToMessage rebroadcasts each heard
 * message to the dialog's own listeners. A button ID of 0 names no button.
 */
#include "framework/LDialogBox.h"

#include "framework/LControl.h"
#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"

namespace {

constexpr UInt8 kReturnChar = 0x0D;
constexpr UInt8 kEnterChar = 0x03;
constexpr UInt8 kEscapeChar = 0x1B;

// Only controls that are LControlPanes carry the toolbox tag; any other LControl is silently left
// unmarked. Refresh redraws the button so the ring or cancel look changes at once.
void SetButtonTag(LControl* button, ResType tag, Boolean on) {
  if (auto* pane = dynamic_cast<LControlPane*>(button)) {
    Boolean value = on;
    pane->SetDataTag(kControlEntireControl, tag, sizeof value, &value);
    pane->Refresh();
  }
}

}  // namespace

LDialogBox::LDialogBox(LStream* inStream) : LWindow(inStream) {
  SInt32 defaultID = 0;
  SInt32 cancelID = 0;
  *inStream >> defaultID >> cancelID;
  mDefaultButtonID = defaultID;
  mCancelButtonID = cancelID;
}

LDialogBox::LDialogBox(const SWindowInfo& info, LCommander* superCommander,
                       PaneIDT defaultButtonID, PaneIDT cancelButtonID)
    : LWindow(info, superCommander),
      mDefaultButtonID(defaultButtonID),
      mCancelButtonID(cancelButtonID) {}

LDialogBox::~LDialogBox() = default;

void LDialogBox::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  // The HasListener check makes this safe to repeat without a control gaining the dialog twice.
  // The walk recurses into every subview, so a control that is also a view is both listened to and
  // searched.
  ListenToControlsIn(this);
  SetDefaultButton(mDefaultButtonID);
  SetCancelButton(mCancelButtonID);
}

void LDialogBox::ListenToControlsIn(LView* view) {
  for (LPane* pane : view->GetSubPanes()) {
    if (auto* control = dynamic_cast<LControl*>(pane)) {
      if (!control->HasListener(this)) control->AddListener(this);
    }
    if (auto* sub = dynamic_cast<LView*>(pane)) ListenToControlsIn(sub);
  }
}

LControl* LDialogBox::FindButton(PaneIDT buttonID) {
  if (buttonID == 0) return nullptr;
  return dynamic_cast<LControl*>(FindPaneByID(buttonID));
}

void LDialogBox::SetDefaultButton(PaneIDT buttonID) {
  // When the ID is unchanged the old button is not cleared; it is just marked on again.
  if (buttonID != mDefaultButtonID) {
    if (LControl* old = FindButton(mDefaultButtonID)) SetButtonTag(old, kControlPushButtonDefaultTag, false);
  }
  mDefaultButtonID = buttonID;
  if (LControl* button = FindButton(buttonID)) SetButtonTag(button, kControlPushButtonDefaultTag, true);
}

void LDialogBox::SetCancelButton(PaneIDT buttonID) {
  if (buttonID != mCancelButtonID) {
    if (LControl* old = FindButton(mCancelButtonID)) SetButtonTag(old, kControlPushButtonCancelTag, false);
  }
  mCancelButtonID = buttonID;
  if (LControl* button = FindButton(buttonID)) SetButtonTag(button, kControlPushButtonCancelTag, true);
}

Boolean LDialogBox::PushButton(PaneIDT buttonID) {
  LControl* button = FindButton(buttonID);
  // A hidden or disabled button is not pushed, so the key falls through to the window's handling.
  if (button == nullptr || !button->IsVisible() || !button->IsEnabled()) return false;
  button->SimulateHotSpotClick(1);
  return true;
}

Boolean LDialogBox::HandleKeyPress(const EventRecord& keyEvent) {
  // The character code is the low byte of the event message.
  const UInt8 c = static_cast<UInt8>(keyEvent.message & charCodeMask);
  const bool command = (keyEvent.modifiers & cmdKey) != 0;
  // Command-Return and Command-Enter skip the default button and go to LWindow.
  if (!command && (c == kReturnChar || c == kEnterChar)) {
    if (PushButton(mDefaultButtonID)) return true;
  } else if ((!command && c == kEscapeChar) || (command && c == '.')) {
    if (PushButton(mCancelButtonID)) return true;
  }
  return LWindow::HandleKeyPress(keyEvent);
}

void LDialogBox::ListenToMessage(MessageT message, void* param) {
  BroadcastMessage(message, param);
}
