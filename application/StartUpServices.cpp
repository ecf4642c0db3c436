#include "application/StartUpServices.h"

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/controls/Appearance.h"

namespace application {
namespace {
ServicesState gState;
}  // namespace

const ServicesState& GetServicesState() { return gState; }

void InitializeServices() {
  // Handles and pointers come from the C++ allocator, which needs no master-pointer blocks.
  gState.heapReady = true;
  // The toolbox's managers set themselves up on first use (the screen, the fonts, the
  // ports), so there is nothing to initialise ahead.
  gState.toolboxReady = true;
  // Contextual menus are part of the Menu Manager here and always present.
  gState.contextualMenusReady = true;
  // GLUT, which draws the demonstration torus, starts with the first 3D pane
  // (toolbox::agl::GlutAvailable): loading it here would cost every start the OpenGL
  // libraries.
}

void RegisterAsAppearanceClient() {
  gState.appearanceClient = RegisterAppearanceClient() == noErr;
}

void InitializeTextEngine() {
  // The text engine is the framework's own text pane, which needs no global state.
  gState.textEngineReady = true;
}

void TerminateTextEngine() { gState.textEngineReady = false; }

void SendOpenApplicationToSelf() {
  ProcessSerialNumber self{0, kCurrentProcess};
  AEAddressDesc address;
  if (AECreateDesc(typeProcessSerialNumber, &self, sizeof self, &address) != noErr) return;
  AppleEvent event;
  if (AECreateAppleEvent(kCoreEventClass, kAEOpenApplication, &address, kAutoGenerateReturnID,
                         kAnyTransactionID, &event) == noErr) {
    AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
    AEDisposeDesc(&event);
  }
  AEDisposeDesc(&address);
}

}  // namespace application
