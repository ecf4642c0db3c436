#include "framework/LCheckBox.h"
#include "framework/LStream.h"

LCheckBox::LCheckBox(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LCheckBox::~LCheckBox() = default;

void LCheckBox::HotSpotResult(SInt16) {
  // A control that switched itself while tracking has told its listeners already.
  if (ValueChangedWhileTracking()) return;
  SetValue(GetValue() == 1 ? 0 : 1);
}
