#include "framework/LSlider.h"
#include "framework/LStream.h"

LSlider::LSlider(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LSlider::~LSlider() = default;

void LSlider::DoTrackAction(SInt16 hotSpot, SInt32) { StepForPart(hotSpot); }
