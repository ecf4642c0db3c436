/*
 * Makes the toolbox's disclosure button for DisclosureButtonControl. Init reads the auto-toggle
 * byte before the framework's Init runs, because that Init makes the control, and MakeMacControl
 * needs mAutoToggle when it creates the button. The control starts closed, and the pane then sets
 * its value.
 */
#include "toolkit/DisclosureButtonControlimp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/UDebugging.h"
#include "framework/UEnvironment.h"
#include "framework/URegistrar.h"
#include "toolkit/UToolboxControl.h"

namespace {
constexpr const char* kSource = "DisclosureButtonControlimp";
}  // namespace

DisclosureButtonControlimp::DisclosureButtonControlimp(LStream* stream)
    : LAMControlImp(stream) {}

DisclosureButtonControlimp::~DisclosureButtonControlimp() = default;

void DisclosureButtonControlimp::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<DisclosureButtonControlimp>(id);
}

void DisclosureButtonControlimp::Init(LControlPane* controlPane, LStream* stream) {
  UInt8 autoToggle = 1;
  *stream >> autoToggle;
  // Any nonzero byte turns auto-toggle on; only 0 turns it off.
  mAutoToggle = autoToggle != 0;
  // This comes after the byte is read: the framework's Init reads the rest of the stream and makes
  // the control through MakeMacControl.
  LAMControlImp::Init(controlPane, stream);
}

void DisclosureButtonControlimp::MakeMacControl(ConstStringPtr, SInt32) {
  const Rect bounds = toolkit::ToolboxControlBounds(mControlPane);
  toolkit::StFocusAndClipIfHidden focus(mControlPane);
  WindowRef window = toolkit::WindowOrCurrentPort(GetPaneWindow());
  toolkit::EnsureRootControl(window, kSource, 180);
  ControlRef control = nullptr;
  // The initial value 0 makes the button closed; the pane's constructor applies the layout's value
  // afterwards.
  const OSStatus err = CreateDisclosureButtonControl(window, &bounds, 0, mAutoToggle, &control);
  if (err != noErr) UDebugging::DebugThrowAt(err, "MakeMacControl", kSource, 192);
  if (!control) UDebugging::DebugThrowAt(err_NilPointer, "MakeMacControl", kSource, 193);
  AttachMacControl(control);  // inactive until the pane is, with the framework's links
  // Without Appearance 1.1 the control keeps the theme's plain background.
  SetControlColorProc(control, UEnvironment::HasFeature(env_HasAppearance11)
                                   ? &CustomControlColorProcDisclosure
                                   : nullptr);
}

OSStatus DisclosureButtonControlimp::CustomControlColorProcDisclosure(ControlRef control,
                                                                      SInt16 message,
                                                                      SInt16 depth,
                                                                      Boolean isColorDevice) {
  // Delegates to the framework's textured colour procedure, with colour set C as the background.
  return ColorProcWithTexturedSet(control, message, depth, isColorDevice,
                                  framework::textured::kSetC);
}
