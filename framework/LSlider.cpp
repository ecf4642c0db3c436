#include "framework/LSlider.h"

#include <algorithm>

#include "framework/LStream.h"

LSlider::LSlider(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

// The toolbox takes the number of tick marks as the initial value of the control it makes,
// so the pane holds that number until its control is built, then its own value and range.
LSlider::LSlider(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value,
                 SInt32 minValue, SInt32 maxValue, UInt16 numTickMarks, Boolean liveFeedback,
                 Boolean nonDirectional, Boolean reverseDirection, ClassIDT impID)
    : LControlPane(paneInfo, impID,
                   ControlKindFor(numTickMarks, liveFeedback, nonDirectional, reverseDirection),
                   nullptr, 0, valueMessage,
                   numTickMarks ? SInt32{numTickMarks} : value,
                   numTickMarks ? std::min<SInt32>(minValue, numTickMarks) : minValue,
                   numTickMarks ? std::max<SInt32>(maxValue, numTickMarks) : maxValue) {
  if (!numTickMarks) return;
  SetMinValue(minValue);
  SetMaxValue(maxValue);
  SetValue(value);
}

LSlider::~LSlider() = default;

SInt16 LSlider::ControlKindFor(UInt16 numTickMarks, Boolean liveFeedback,
                               Boolean nonDirectional, Boolean reverseDirection) {
  SInt16 kind = kControlSliderProc;
  if (liveFeedback) kind |= kControlSliderLiveFeedback;
  if (numTickMarks) kind |= kControlSliderHasTickMarks;
  if (reverseDirection) kind |= kControlSliderReverseDirection;
  if (nonDirectional) kind |= kControlSliderNonDirectional;
  return kind;
}

void LSlider::DoTrackAction(SInt16 hotSpot, SInt32) { StepForPart(hotSpot); }
