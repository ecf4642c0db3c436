#include "framework/LSlider.h"
#include "framework/LStream.h"

LSlider::LSlider(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LSlider::~LSlider() = default;

SInt32 LSlider::GetPageSize() const {
  ControlRef control = GetMacControl();
  SInt32 page = control ? GetControlViewSize(control) : 0;
  if (page <= 0) page = static_cast<SInt32>((SInt64{mMaxValue} - mMinValue) / 10);
  return page > 0 ? page : 1;
}

void LSlider::DoTrackAction(SInt16 hotSpot, SInt32) {
  switch (hotSpot) {
    case kControlUpButtonPart: IncrementValue(-1); break;
    case kControlDownButtonPart: IncrementValue(1); break;
    case kControlPageUpPart: IncrementValue(-GetPageSize()); break;
    case kControlPageDownPart: IncrementValue(GetPageSize()); break;
    default: break;
  }
}
