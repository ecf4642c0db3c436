// A pane with a value within a range that tells its listeners when the value changes, and
// that tracks the mouse over its hot spots (numbered parts; 0 is none).
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/LBroadcaster.h"
#include "framework/LPane.h"

class LStream;


class LControl : public LPane, public LBroadcaster {
 public:
  LControl();
  LControl(const SPaneInfo& info, MessageT valueMessage, SInt32 value, SInt32 minValue,
           SInt32 maxValue);
  // The pane record, then the control record: value message, value, minimum, maximum.
  explicit LControl(LStream* stream);
  ~LControl() override;

  SInt32 GetValue() const override { return mValue; }
  // Pins the value to [minimum, maximum]; broadcasts the value message when it changed.
  void SetValue(SInt32 value) override;
  virtual SInt32 GetMinValue() const { return mMinValue; }
  virtual SInt32 GetMaxValue() const { return mMaxValue; }
  // A new bound pulls the value (and, for a minimum above the maximum, the other bound)
  // along with it.
  virtual void SetMinValue(SInt32 minValue);
  virtual void SetMaxValue(SInt32 maxValue);
  virtual void IncrementValue(SInt32 delta);

  MessageT GetValueMessage() const { return mValueMessage; }
  virtual void SetValueMessage(MessageT message) { mValueMessage = message; }
  // Tells the listeners the value message with a pointer to the value (nothing for
  // msg_Nothing).
  virtual void BroadcastValueMessage();

  // Hot spots, in the pane's local coordinates.
  virtual SInt16 FindHotSpot(Point point) const;
  virtual Boolean PointInHotSpot(Point point, SInt16 hotSpot) const;
  // Follows the mouse while the button is down; true when it was released inside.
  virtual Boolean TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers);
  // Called while tracking when the mouse enters or leaves the hot spot.
  virtual void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside);
  // Called after a click released inside the hot spot; a plain control does nothing.
  virtual void HotSpotResult(SInt16 hotSpot);
  // Called repeatedly while a live control tracks, with the value it shows.
  virtual void DoTrackAction(SInt16 hotSpot, SInt32 value);
  // A click on the hot spot without the mouse: highlight, result.
  virtual void SimulateHotSpotClick(SInt16 hotSpot);

 protected:
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  // The value itself, pinned, without broadcasting; true when it changed.
  Boolean StoreValue(SInt32 value);

  MessageT mValueMessage = msg_Nothing;
  SInt32 mValue = 0;
  SInt32 mMinValue = 0;
  SInt32 mMaxValue = 0;
};
