/*
 * An icon control whose click result, for any hot spot, broadcasts its value message.
 */
#include "framework/LIconControl.h"
#include "framework/LStream.h"

LIconControl::LIconControl(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LIconControl::~LIconControl() = default;

void LIconControl::HotSpotResult(SInt16) {
  BroadcastValueMessage();
}
