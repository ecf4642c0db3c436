#include "framework/LAMTrackActionImp.h"

#include "framework/LControlPane.h"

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

void LAMTrackActionImp::TrackAction(ControlRef control, ControlPartCode part) {
  LControlPane* pane = nullptr;
  UInt32 actual = 0;
  if (GetControlProperty(control, kControlPropertyCreatorFramework, kControlPropertyTagPane,
                         sizeof pane, &actual, &pane) != noErr ||
      !pane)
    return;
  const SInt32 value = GetControl32BitValue(control);
  // The pane hears of every step; its value follows what the control shows.
  pane->DoTrackAction(part, value);
  if (pane->GetValue() != value) pane->SetValue(value);
}

Boolean LAMTrackActionImp::TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers,
                                        Boolean& outReleasedInside) {
  if (!mMacControlH) return LAMControlImp::TrackHotSpot(hotSpot, point, modifiers, outReleasedInside);
  SetControlAction(mMacControlH, &LAMTrackActionImp::TrackAction);
  return LAMControlImp::TrackHotSpot(hotSpot, point, modifiers, outReleasedInside);
}
