#include "toolkit/DisclosureButtonControl.h"

#include "framework/URegistrar.h"

DisclosureButtonControl::DisclosureButtonControl(LStream* stream, ClassIDT impID)
    : LControlPane(stream, impID) {
  // The toolbox control was made closed; it shows the pane's value from the start.
  if (ControlRef control = GetMacControl())
    SetControlValue(control, static_cast<SInt16>(GetValue()));
}

DisclosureButtonControl::~DisclosureButtonControl() = default;

void DisclosureButtonControl::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<DisclosureButtonControl>(id);
}
