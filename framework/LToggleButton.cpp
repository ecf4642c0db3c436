#include "framework/LToggleButton.h"
#include "framework/LStream.h"

LToggleButton::LToggleButton(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LToggleButton::~LToggleButton() = default;

void LToggleButton::HotSpotResult(SInt16) {
  // A control that switched itself while tracking has told its listeners already.
  if (ValueChangedWhileTracking()) return;
  SetValue(GetValue() == 1 ? 0 : 1);
}
