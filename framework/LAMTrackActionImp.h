// Appearance controls that act while the mouse is down (little arrows, progress bars,
// scroll bars, sliders): tracking calls the pane's DoTrackAction with the value the control
// shows, and the pane's value follows the control as it moves.
#pragma once

#include "framework/LAMControlImp.h"

class LAMTrackActionImp : public LAMControlImp {
 public:
  explicit LAMTrackActionImp(LStream* stream = nullptr);
  ~LAMTrackActionImp() override;

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
  // The toolbox draws the control whole as its value changes: no update follows.
  void SetValue(SInt32 value) override;
  Boolean TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers,
                       Boolean& outReleasedInside) override;

 protected:
  static void TrackAction(ControlRef control, ControlPartCode part);
  Boolean TracksLive() const override { return true; }
};
