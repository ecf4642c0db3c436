/*
 * Sets up an Appearance push button from its layout. It reads two flags after the base class's
 * data and stores them on the toolbox control as its default and cancel data tags. The queries
 * read the same tags back.
 */
#include "framework/LAMPushButtonImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StControlFocus.h"
#include "toolbox/controls/StHoldControlDrawing.h"

LAMPushButtonImp::LAMPushButtonImp(LStream* stream) : LAMControlImp(stream) {}

LAMPushButtonImp::~LAMPushButtonImp() = default;

void LAMPushButtonImp::Init(LControlPane* controlPane, LStream* stream) {
  // The base class reads its data first; the two flags follow it in the stream.
  LAMControlImp::Init(controlPane, stream);
  Boolean isDefault = false, isCancel = false;
  *stream >> isDefault >> isCancel;
  // Each flag redraws the button: it is drawn once, with both.
  toolbox::controls::StHoldControlDrawing hold(GetPaneWindow());
  // Both changes happen while drawing is held; the window draws the button once, when the hold
  // ends.
  SetDefaultButton(isDefault);
  SetCancelButton(isCancel);
}

void LAMPushButtonImp::SetDefaultButton(Boolean isDefault) {
  Boolean flag = isDefault;
  SetDataTag(kControlEntireControl, kControlPushButtonDefaultTag, sizeof flag, &flag);
  // Only the default flag refreshes the pane; the cancel flag sets its tag alone.
  if (mControlPane) mControlPane->Refresh();
}

void LAMPushButtonImp::SetCancelButton(Boolean isCancel) {
  Boolean flag = isCancel;
  SetDataTag(kControlEntireControl, kControlPushButtonCancelTag, sizeof flag, &flag);
}

Boolean LAMPushButtonImp::IsDefaultButton() const {
  Boolean flag = false;
  // A tag that can't be read counts as false. The result is true only when the read succeeds and
  // the flag is set.
  return GetDataTag(kControlEntireControl, kControlPushButtonDefaultTag, sizeof flag, &flag) && flag;
}

Boolean LAMPushButtonImp::IsCancelButton() const {
  Boolean flag = false;
  return GetDataTag(kControlEntireControl, kControlPushButtonCancelTag, sizeof flag, &flag) && flag;
}
