#include "framework/LScrollBar.h"
#include "framework/LStream.h"

LScrollBar::LScrollBar(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LScrollBar::~LScrollBar() = default;

SInt32 LScrollBar::GetPageSize() const {
  ControlRef control = GetMacControl();
  SInt32 page = control ? GetControlViewSize(control) : 0;
  if (page <= 0) page = static_cast<SInt32>((SInt64{mMaxValue} - mMinValue) / 10);
  return page > 0 ? page : 1;
}

void LScrollBar::DoTrackAction(SInt16 hotSpot, SInt32) {
  switch (hotSpot) {
    case kControlUpButtonPart: IncrementValue(-1); break;
    case kControlDownButtonPart: IncrementValue(1); break;
    case kControlPageUpPart: IncrementValue(-GetPageSize()); break;
    case kControlPageDownPart: IncrementValue(GetPageSize()); break;
    default: break;
  }
}
