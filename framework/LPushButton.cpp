/*
 * A push button control pane. A click broadcasts the value message, and the default and cancel
 * roles are stored as data tags on the whole control.
 */
#include "framework/LPushButton.h"
#include "framework/LStream.h"

LPushButton::LPushButton(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LPushButton::~LPushButton() = default;

void LPushButton::HotSpotResult(SInt16) {
  BroadcastValueMessage();
}

void LPushButton::SetDefaultButton(Boolean isDefault) {
  Boolean flag = isDefault;
  SetDataTag(kControlEntireControl, kControlPushButtonDefaultTag, sizeof flag, &flag);
  // Refresh redraws the button so that its default state shows.
  Refresh();
}

void LPushButton::SetCancelButton(Boolean isCancel) {
  Boolean flag = isCancel;
  SetDataTag(kControlEntireControl, kControlPushButtonCancelTag, sizeof flag, &flag);
}

Boolean LPushButton::IsDefaultButton() const {
  Boolean flag = false;
  // A zero answer from GetDataTag gives false, and so does a stored false.
  return GetDataTag(kControlEntireControl, kControlPushButtonDefaultTag, sizeof flag, &flag) && flag;
}

Boolean LPushButton::IsCancelButton() const {
  Boolean flag = false;
  return GetDataTag(kControlEntireControl, kControlPushButtonCancelTag, sizeof flag, &flag) && flag;
}
