// The record behind a DragRef and the Drag Manager's shared state, used by its own files.
#pragma once

#include <optional>
#include <vector>

#include "toolbox/drag/Drag.h"

namespace toolbox::drag {

struct Flavor {
  FlavorType type = 0;
  FlavorFlags flags = 0;
  std::vector<UInt8> data;
};

struct Item {
  DragItemRef ref = 0;
  std::vector<Flavor> flavors;
  Rect bounds;
};

// A tracking handler as the drag entered it: the same procedure and reference constant
// installed for two windows is one handler that the drag does not leave between them.
struct HandlerKey {
  DragTrackingHandlerUPP proc = nullptr;
  void* refCon = nullptr;
  friend bool operator==(const HandlerKey&, const HandlerKey&) = default;
};

}  // namespace toolbox::drag

struct OpaqueDragRef {
  std::vector<toolbox::drag::Item> items;
  DragSendDataUPP sendProc = nullptr;
  void* sendRefCon = nullptr;

  // Feedback: the image (the caller's pixel map) or the outline of the drag region.
  PixMapHandle image = nullptr;
  RgnHandle imageRgn = nullptr;  // owned copy, pixel map coordinates; null: the whole map
  Point imageOffset;
  DragImageFlags imageFlags = 0;
  RgnHandle dragRgn = nullptr;   // owned copy, global coordinates at the start
  int feedbackOverlay = 0;

  // The mouse and the keys.
  Point origin;
  Point mouse;
  SInt16 modifiers = 0;
  SInt16 downModifiers = 0;
  SInt16 upModifiers = 0;

  // Where the drag is and has been.
  DragAttributes attributes = 0;
  bool tracking = false;
  bool fromOtherProgram = false;  // files dropped on the screen by another program
  bool seenFromOutside = false;   // the desktop is looking: sender-only flavours are hidden
  WindowRef senderWindow = nullptr;
  WindowRef currentWindow = nullptr;
  std::vector<toolbox::drag::HandlerKey> enteredHandlers;
  AEDesc dropLocation{typeNull, nullptr};

  // The hilite: one framed region of one window, global coordinates.
  WindowRef hiliteWindow = nullptr;
  RgnHandle hiliteRgn = nullptr;
  bool hiliteInside = true;
  int hiliteOverlay = 0;
};

namespace toolbox::drag {

bool IsLiveDrag(DragRef drag);
void RegisterDrag(DragRef drag);
void UnregisterDrag(DragRef drag);
void DisposeAllDrags();

// Tracking shared by TrackDrag and drops from other programs: moves the drag to a global
// point (the window under it gets the enter, in and leave messages), and drops it there.
void MoveDragTo(DragRef drag, Point global);
OSErr DropDragAt(DragRef drag, Point global);

// When the pointer has left the host's window, carries the drag on as a drag of the desktop
// and answers how it ended; nothing while the drag stays the program's.
std::optional<OSErr> CarryDragOutside(DragRef drag);
// Feedback layers: the image or outline under the mouse, and the hilite.
void ShowDragFeedback(DragRef drag);
void HideDragFeedback(DragRef drag);
void RemoveHilite(DragRef drag);

}  // namespace toolbox::drag
