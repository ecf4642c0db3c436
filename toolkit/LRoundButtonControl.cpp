/*
 * Pushes the pane's stored value into the toolbox control once it exists, and broadcasts the value
 * message with the pane as its parameter after each tracked click.
 */
#include "toolkit/LRoundButtonControl.h"

#include "framework/URegistrar.h"

LRoundButtonControl::LRoundButtonControl(LStream* stream, ClassIDT impID)
    : LControlPane(stream, impID) {
  if (ControlRef control = GetMacControl())
    SetControlValue(control, static_cast<SInt16>(GetValue()));
}

LRoundButtonControl::~LRoundButtonControl() = default;

void LRoundButtonControl::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LRoundButtonControl>(id);
}

void LRoundButtonControl::HotSpotResult(SInt16) {
  BroadcastMessage(GetValueMessage(), this);
}
