/*
 * A control pane whose click result broadcasts the value message, whichever hot spot was hit.
 */
#include "framework/LPictureControl.h"
#include "framework/LStream.h"

LPictureControl::LPictureControl(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LPictureControl::~LPictureControl() = default;

void LPictureControl::HotSpotResult(SInt16) {
  BroadcastValueMessage();
}
