/*
 * HotSpotResult broadcasts the value message and ignores which hot spot it is given.
 */
#include "framework/LBevelButton.h"
#include "framework/LStream.h"

LBevelButton::LBevelButton(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LBevelButton::~LBevelButton() = default;

void LBevelButton::HotSpotResult(SInt16) {
  BroadcastValueMessage();
}
