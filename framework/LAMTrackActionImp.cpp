#include "framework/LAMTrackActionImp.h"

#include "framework/LControlPane.h"
#include "framework/StControlFocus.h"

LAMTrackActionImp::LAMTrackActionImp(LStream* stream) : LAMControlImp(stream) {}

LAMTrackActionImp::~LAMTrackActionImp() = default;

void LAMTrackActionImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (!mMacControlH) return;
  // Scroll bars and sliders follow the thumb as it moves.
  Boolean live = true;
  SetControlData(mMacControlH, kControlEntireControl, kControlScrollBarLiveTag, sizeof live,
                 &live);
}

void LAMTrackActionImp::SetValue(SInt32 value) {
  if (!mMacControlH || GetControl32BitValue(mMacControlH) == value) return;
  // A track and its indicator are all these controls draw, and the toolbox draws them over
  // their own background: an update of the pane would only draw the same pixels again (a
  // progress bar stepping while idle would draw twice a step, and on a textured window
  // retile the window's background besides).
  StControlFocus focus(mControlPane);
  SetControl32BitValue(mMacControlH, value);
}

void LAMTrackActionImp::TrackAction(ControlRef control, ControlPartCode part) {
  LControlPane* pane = nullptr;
  UInt32 actual = 0;
  if (GetControlProperty(control, kControlPropertyCreatorFramework, kControlPropertyTagPane,
                         sizeof pane, &actual, &pane) != noErr ||
      !pane)
    return;
  // A moving thumb carries the pane's value with it; the arrows and pages leave the step
  // to the pane's DoTrackAction.
  if (part == kControlIndicatorPart) {
    const SInt32 value = GetControl32BitValue(control);
    if (pane->GetValue() != value) pane->SetValue(value);
  }
  pane->DoTrackAction(part, GetControl32BitValue(control));
}

Boolean LAMTrackActionImp::TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers,
                                        Boolean& outReleasedInside) {
  if (!mMacControlH) return LAMControlImp::TrackHotSpot(hotSpot, point, modifiers, outReleasedInside);
  SetControlAction(mMacControlH, &LAMTrackActionImp::TrackAction);
  return LAMControlImp::TrackHotSpot(hotSpot, point, modifiers, outReleasedInside);
}
