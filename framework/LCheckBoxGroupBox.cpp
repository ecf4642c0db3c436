#include "framework/LCheckBoxGroupBox.h"
#include "framework/LStream.h"

LCheckBoxGroupBox::LCheckBoxGroupBox(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LCheckBoxGroupBox::~LCheckBoxGroupBox() = default;

void LCheckBoxGroupBox::HotSpotResult(SInt16) {
  // A control that switched itself while tracking has told its listeners already.
  if (ValueChangedWhileTracking()) return;
  SetValue(GetValue() == 1 ? 0 : 1);
}
