// The services the program starts before its application object exists and stops after it
// is gone. On this system most of them need no work of their own: each step is here, in one
// place, with what it does or why it does nothing.
#pragma once

namespace application {

// What the start-up steps did; tests read it.
struct ServicesState {
  bool heapReady = false;
  bool toolboxReady = false;
  bool contextualMenusReady = false;
  bool appearanceClient = false;
  bool textEngineReady = false;
};
const ServicesState& GetServicesState();

// The heap (3 blocks of master pointers), the toolbox and the contextual menus, in this
// order. GLUT is not started here but by the first 3D pane.
void InitializeServices();

// Registers the program as a client of the Appearance Manager; only a setting here.
void RegisterAsAppearanceClient();

// The multilingual text engine: no font menu, no default fonts, options 7.
void InitializeTextEngine();
void TerminateTextEngine();

// The open-application Apple event a launched program receives from the desktop, queued for
// the run loop.
void SendOpenApplicationToSelf();

}  // namespace application
