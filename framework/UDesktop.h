// The desktop of the framework's windows: which window is in front of each layer (modal
// over floating over regular), making, selecting, showing, hiding and dragging windows
// with those layers in mind, and the program's going to the background and coming back
// (floating windows stay active while the program is in front).
#pragma once

#include "framework/FrameworkTypes.h"
#include "toolbox/windows/MacWindows.h"

class LWindow;
struct SWindowTemplate;

// What NewDeskWindow makes of a window's attribute word and template: the window class,
// the Carbon attributes and whether the definition procedure number asks for a textured
// window. Kept apart so that the choice can be read without making a window.
struct SDeskWindowKind {
  WindowClass windowClass = kDocumentWindowClass;
  WindowAttributes carbonAttributes = 0;
  Boolean metal = false;
  Boolean modalCloseBoxRefused = false;
  Boolean modalZoomBoxRefused = false;
};

namespace UDesktop {

// ---- Finding windows (front to back, visible framework windows only) --------------------
LWindow* FetchTopRegular();
LWindow* FetchTopModal();
LWindow* FetchTopFloater();
LWindow* FetchBottomFloater();
Boolean FrontWindowIsModal();  // the front window is a framework window with windAttr_Modal
// The window is in front of its own layer.
Boolean WindowIsSelected(const LWindow* window);

// ---- Making -----------------------------------------------------------------------------
// The class and Carbon attributes for a window attribute word and definition procedure
// number (no assertions are raised here; the result says which boxes a modal window lost).
SDeskWindowKind CalcDeskWindowKind(UInt32 windAttributes, SInt16 procID);
// Makes the Mac window of `window` from template `WINDid`: class, attributes and definition
// procedure by the kind tables, the title, the place behind `behind` (when not -1), the
// template's positioning and the 'wctb' content colour. Throws on failure.
WindowRef NewDeskWindow(LWindow* window, ResIDT WINDid, WindowRef behind);
// Applies a template's positioning code (parent: the front non-floating window).
void PositionWindow(WindowRef window, UInt16 positioning);
// The Window Manager's positioning method for a code, with or without a front window;
// 0 when the code does not reposition.
WindowPositionMethod PositionMethodFor(UInt16 positioning, Boolean hasFrontWindow);

// Definition procedures by procID. With none registered a window gets our standard frame
// for its class; the toolkit registers its own procedures here.
void SetWindowDefinition(SInt16 procID, WindowDefUPP definition);
WindowDefUPP GetWindowDefinition(SInt16 procID);
// Makes a window of the class with the procID's definition (standard frame when none).
OSStatus CreateWindowForProcID(SInt16 procID, WindowClass windowClass,
                               WindowAttributes attributes, const Rect& bounds,
                               WindowRef* outWindow);

// ---- Order and visibility ---------------------------------------------------------------
void SelectDeskWindow(LWindow* window);
void ShowDeskWindow(LWindow* window);
void HideDeskWindow(LWindow* window);
// Drags by the title bar; a Command-drag moves the window without selecting it.
void DragDeskWindow(LWindow* window, const EventRecord& mouseDown);

// ---- Background and foreground ----------------------------------------------------------
void Suspend();
void Resume();
Boolean IsInForeground();
// Every active window lets go of its activation (while another program is brought to the
// front by a script, say), and the front window and floaters take it back.
void Deactivate();
void Activate();
void SetInForeground(Boolean inFront);  // for tests and the host's start

}  // namespace UDesktop
