/*
 * A radio button control pane that a click turns on; a button that is already on keeps its value
 * unchanged.
 */
#include "framework/LRadioButton.h"
#include "framework/LStream.h"

LRadioButton::LRadioButton(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LRadioButton::~LRadioButton() = default;

void LRadioButton::HotSpotResult(SInt16) {
  if (GetValue() != 1) SetValue(1);
}
