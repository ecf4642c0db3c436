/*
 * Keeps a value pinned between a minimum and a maximum, and turns a mouse-down into hot-spot
 * tracking. The constructors and bound setters all go through StoreValue, which clamps the value
 * and reports whether it changed, so SetValue broadcasts only real changes. ClickSelf finds the
 * hot spot and TrackHotSpot polls the mouse while the button is down, calling HotSpotAction at
 * each crossing of the hot spot's edge. HotSpotResult runs only when the release lands inside. The
 * hooks here do nothing and are left to subclasses to fill in.
 */
#include "framework/LControl.h"

#include "framework/LStream.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"

LControl::LControl() = default;

LControl::LControl(const SPaneInfo& info, MessageT valueMessage, SInt32 value, SInt32 minValue,
                   SInt32 maxValue)
    : LPane(info), mValueMessage(valueMessage), mMinValue(minValue), mMaxValue(maxValue) {
  // A reversed range collapses onto the minimum before anything is stored, so StoreValue always
  // clamps against a valid range; e.g. min 10, max 5 becomes [10, 10] and every value is stored as
  // 10.
  if (mMaxValue < mMinValue) mMaxValue = mMinValue;
  // StoreValue rather than SetValue, so no value message goes out while the control is being
  // built.
  StoreValue(value);
}

LControl::LControl(LStream* stream) : LPane(stream) {
  SInt32 value = 0;
  *stream >> mValueMessage >> value >> mMinValue >> mMaxValue;
  if (mMaxValue < mMinValue) mMaxValue = mMinValue;
  StoreValue(value);
}

LControl::~LControl() = default;

Boolean LControl::StoreValue(SInt32 value) {
  if (value < mMinValue) value = mMinValue;
  if (value > mMaxValue) value = mMaxValue;
  // Returning false for an unchanged value is what lets SetValue skip the broadcast.
  if (value == mValue) return false;
  mValue = value;
  return true;
}

void LControl::SetValue(SInt32 value) {
  if (StoreValue(value)) BroadcastValueMessage();
}

void LControl::SetMinValue(SInt32 minValue) {
  mMinValue = minValue;
  if (mMaxValue < mMinValue) mMaxValue = mMinValue;
  // Goes through the virtual SetValue so the pinned value is broadcast; e.g. value 3 with a new
  // minimum of 5 becomes 5, and the listeners hear it.
  if (mValue < mMinValue) SetValue(mMinValue);
}

void LControl::SetMaxValue(SInt32 maxValue) {
  mMaxValue = maxValue;
  if (mMinValue > mMaxValue) mMinValue = mMaxValue;
  if (mValue > mMaxValue) SetValue(mMaxValue);
}

void LControl::IncrementValue(SInt32 delta) {
  // Summed in 64 bits: a big step from a big value pins instead of wrapping round.
  SInt64 sum = SInt64{GetValue()} + delta;
  // The two pins leave the sum inside [min, max], so the narrowing cast below keeps it exactly.
  if (sum > mMaxValue) sum = mMaxValue;
  if (sum < mMinValue) sum = mMinValue;
  SetValue(static_cast<SInt32>(sum));
}

void LControl::BroadcastValueMessage() {
  if (mValueMessage == msg_Nothing) return;
  SInt32 value = GetValue();
  // Listeners get a pointer to a local copy, which is valid only for the length of the broadcast.
  BroadcastMessage(mValueMessage, &value);
}

// Every point counts as hot spot 1, so any click in the pane is tracked as a single part.
SInt16 LControl::FindHotSpot(Point) const { return 1; }

Boolean LControl::PointInHotSpot(Point point, SInt16) const {
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return false;
  return PtInRect(point, &frame);
}

Boolean LControl::TrackHotSpot(SInt16 hotSpot, Point point, SInt16) {
  Boolean inside = PointInHotSpot(point, hotSpot);
  HotSpotAction(hotSpot, inside, false);
  while (StillDown()) {
    // GetMouse answers in the current port's coordinates, so the pane is refocused on each pass
    // before the sample is compared with its local frame.
    FocusDraw();
    Point mouse;
    GetMouse(&mouse);
    Boolean now = PointInHotSpot(mouse, hotSpot);
    if (now != inside) {
      HotSpotAction(hotSpot, now, inside);
      inside = now;
    }
  }
  // Where the button came up decides.
  FocusDraw();
  Point mouse;
  GetMouse(&mouse);
  Boolean released = PointInHotSpot(mouse, hotSpot);
  // A mouse last seen inside gets a final inside-to-outside call, which clears the highlight
  // whether or not the click counts.
  if (inside) HotSpotAction(hotSpot, false, true);
  return released;
}

void LControl::HotSpotAction(SInt16, Boolean, Boolean) {}

void LControl::HotSpotResult(SInt16) {}

void LControl::DoTrackAction(SInt16, SInt32) {}

void LControl::SimulateHotSpotClick(SInt16 hotSpot) {
  // Zero and negative numbers mean no hot spot, so nothing is simulated.
  if (hotSpot <= 0) return;
  HotSpotAction(hotSpot, true, false);
  HotSpotAction(hotSpot, false, true);
  HotSpotResult(hotSpot);
}

void LControl::ClickSelf(const SMouseDownEvent& mouseDown) {
  SInt16 hotSpot = FindHotSpot(mouseDown.whereLocal);
  if (hotSpot <= 0) return;
  FocusDraw();
  if (TrackHotSpot(hotSpot, mouseDown.whereLocal, mouseDown.macEvent.modifiers))
    HotSpotResult(hotSpot);
}
