#include "framework/LDisclosureTriangle.h"
#include "framework/LStream.h"

LDisclosureTriangle::LDisclosureTriangle(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LDisclosureTriangle::~LDisclosureTriangle() = default;

void LDisclosureTriangle::HotSpotResult(SInt16) {
  // A control that switched itself while tracking has told its listeners already.
  if (ValueChangedWhileTracking()) return;
  SetValue(GetValue() == 1 ? 0 : 1);
}
