/*
 * An image well that broadcasts its value message for any hot-spot result.
 */
#include "framework/LImageWell.h"
#include "framework/LStream.h"

LImageWell::LImageWell(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LImageWell::~LImageWell() = default;

void LImageWell::HotSpotResult(SInt16) {
  BroadcastValueMessage();
}
