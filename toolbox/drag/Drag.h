// The Drag Manager: drags between the program's own windows, run in the program itself.
// A drag holds items, each with typed flavours of data; TrackDrag follows the mouse in a
// nested loop, tells the tracking handlers of the windows it passes over, shows the drag's
// image or outline over the screen, and on release gives the drag to the receive handlers of
// the window under the mouse. A release over no window is a drop on the desktop, which acts
// as the desktop's file manager would for promised files (see DragDesktop.h). Files dropped
// on the screen by other programs arrive as drags too (DragHostDrop.h).
#pragma once

#include <cstdint>

#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDTypes.h"
#include "toolbox/windows/MacWindows.h"

struct OpaqueDragRef;
using DragRef = OpaqueDragRef*;
using DragReference = DragRef;
// Item references are chosen by the sender; pointer-sized so that they may carry addresses.
using DragItemRef = std::uintptr_t;
using ItemReference = DragItemRef;
using FlavorType = OSType;
using FlavorFlags = UInt32;
using DragAttributes = UInt32;
using DragImageFlags = UInt32;
using DragTrackingMessage = SInt16;

// Flavour flags.
inline constexpr FlavorFlags flavorSenderOnly = 0x0001;        // hidden outside the sender
inline constexpr FlavorFlags flavorSenderTranslated = 0x0002;
inline constexpr FlavorFlags flavorNotSaved = 0x0004;
inline constexpr FlavorFlags flavorSystemTranslated = 0x0100;
inline constexpr FlavorFlags flavorDataPromised = 0x0200;      // data comes from the send proc

// Drag attributes.
inline constexpr DragAttributes kDragHasLeftSenderWindow = 0x0001;
inline constexpr DragAttributes kDragInsideSenderApplication = 0x0002;
inline constexpr DragAttributes kDragInsideSenderWindow = 0x0004;

// Tracking handler messages.
inline constexpr DragTrackingMessage kDragTrackingEnterHandler = 1;
inline constexpr DragTrackingMessage kDragTrackingEnterWindow = 2;
inline constexpr DragTrackingMessage kDragTrackingInWindow = 3;
inline constexpr DragTrackingMessage kDragTrackingLeaveWindow = 4;
inline constexpr DragTrackingMessage kDragTrackingLeaveHandler = 5;

// Drag image flags: the low bits say how translucent the image is drawn (standard 65 %,
// dark 50 %, darker 25 %, opaque 0 % see-through); kDragRegionAndImage also draws the
// outline of the drag region with the image.
inline constexpr DragImageFlags kDragStandardTranslucency = 0;
inline constexpr DragImageFlags kDragDarkTranslucency = 1;
inline constexpr DragImageFlags kDragDarkerTranslucency = 2;
inline constexpr DragImageFlags kDragOpaqueTranslucency = 3;
inline constexpr DragImageFlags kDragRegionAndImage = 1u << 4;

// Flavour types the program and the desktop exchange.
inline constexpr FlavorType flavorTypeHFS = FourCC("hfs ");         // a file, by file spec
inline constexpr FlavorType flavorTypePromiseHFS = FourCC("phfs");  // a file to be made
inline constexpr FlavorType kDragFlavorTypeHFS = flavorTypeHFS;
inline constexpr FlavorType kDragFlavorTypePromiseHFS = flavorTypePromiseHFS;
// A file by its location: the UTF-8 bytes of a "file://" URL (see DragHostDrop.h).
inline constexpr FlavorType kDragFlavorTypeFileURL = FourCC("furl");

// Result codes.
inline constexpr OSErr badDragRefErr = -1850;
inline constexpr OSErr badDragItemErr = -1851;
inline constexpr OSErr badDragFlavorErr = -1852;
inline constexpr OSErr duplicateFlavorErr = -1853;
inline constexpr OSErr cantGetFlavorErr = -1854;
inline constexpr OSErr duplicateHandlerErr = -1855;
inline constexpr OSErr handlerNotFoundErr = -1856;
inline constexpr OSErr dragNotAcceptedErr = -1857;
inline constexpr OSErr unsupportedForPlatformErr = -1858;
inline constexpr OSErr noSuitableDisplaySpaceErr = -1859;
inline constexpr OSErr badImageRgnErr = -1860;
inline constexpr OSErr badImageErr = -1861;

// Callbacks. The send proc supplies promised data by calling SetDragItemFlavorData.
using DragSendDataProcPtr = OSErr (*)(FlavorType theType, void* dragSendRefCon,
                                      DragItemRef theItemRef, DragRef theDrag);
using DragTrackingHandlerProcPtr = OSErr (*)(DragTrackingMessage message, WindowRef theWindow,
                                             void* handlerRefCon, DragRef theDrag);
using DragReceiveHandlerProcPtr = OSErr (*)(WindowRef theWindow, void* handlerRefCon,
                                            DragRef theDrag);
using DragSendDataUPP = DragSendDataProcPtr;
using DragTrackingHandlerUPP = DragTrackingHandlerProcPtr;
using DragReceiveHandlerUPP = DragReceiveHandlerProcPtr;
inline DragSendDataUPP NewDragSendDataUPP(DragSendDataProcPtr p) { return p; }
inline void DisposeDragSendDataUPP(DragSendDataUPP) {}
inline DragTrackingHandlerUPP NewDragTrackingHandlerUPP(DragTrackingHandlerProcPtr p) { return p; }
inline void DisposeDragTrackingHandlerUPP(DragTrackingHandlerUPP) {}
inline DragReceiveHandlerUPP NewDragReceiveHandlerUPP(DragReceiveHandlerProcPtr p) { return p; }
inline void DisposeDragReceiveHandlerUPP(DragReceiveHandlerUPP) {}

// ---- Drags, items and flavours --------------------------------------------------------------
OSErr NewDrag(DragRef* theDrag);
// paramErr while the drag is being tracked: it is disposed of once TrackDrag has returned.
OSErr DisposeDrag(DragRef theDrag);
// Adds a flavour to an item, making the item when the reference is new. Null data promises
// the flavour: its data is asked of the send proc when a receiver first reads it.
OSErr AddDragItemFlavor(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                        const void* dataPtr, Size dataSize, FlavorFlags theFlags);
// Replaces the flavour's data from dataOffset on (the data grows to fit); fulfils a promise.
OSErr SetDragItemFlavorData(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                            const void* dataPtr, Size dataSize, UInt32 dataOffset);
OSErr CountDragItems(DragRef theDrag, UInt16* numItems);
OSErr GetDragItemReferenceNumber(DragRef theDrag, UInt16 index, DragItemRef* theItemRef);
OSErr CountDragItemFlavors(DragRef theDrag, DragItemRef theItemRef, UInt16* numFlavors);
OSErr GetFlavorType(DragRef theDrag, DragItemRef theItemRef, UInt16 index, FlavorType* theType);
OSErr GetFlavorFlags(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                     FlavorFlags* theFlags);
OSErr GetFlavorDataSize(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                        Size* dataSize);
// *dataSize: room in the buffer on entry, bytes copied on return.
OSErr GetFlavorData(DragRef theDrag, DragItemRef theItemRef, FlavorType theType, void* dataPtr,
                    Size* dataSize, UInt32 dataOffset);
OSErr SetDragItemBounds(DragRef theDrag, DragItemRef theItemRef, const Rect* itemBounds);
OSErr GetDragItemBounds(DragRef theDrag, DragItemRef theItemRef, Rect* itemBounds);
OSErr SetDragSendProc(DragRef theDrag, DragSendDataUPP sendProc, void* dragSendRefCon);
// The image drawn under the mouse: the pixel map is placed at its bounds moved by the offset
// (global coordinates at the start of the drag); imageRgn, in the pixel map's coordinates,
// masks it when given. The pixel map stays the caller's and must outlive the drag.
OSErr SetDragImage(DragRef theDrag, PixMapHandle imagePixMap, RgnHandle imageRgn,
                   Point imageOffsetPt, DragImageFlags theImageFlags);

// ---- Tracking ----------------------------------------------------------------------------
// Follows the mouse from theEvent's mouse-down until the button is released, then drops.
// noErr: a receiver took the drop; dragNotAcceptedErr: the window under the mouse refused
// it (or has no receiver); userCanceledErr: dropped where nothing took it (menu bar, or the
// desktop when it had no use for the drag). theDragRgn is global; it is drawn as the drag's
// outline when there is no image.
OSErr TrackDrag(DragRef theDrag, const EventRecord* theEvent, RgnHandle theDragRgn);
OSErr GetDragAttributes(DragRef theDrag, DragAttributes* flags);
OSErr GetDragMouse(DragRef theDrag, Point* mouse, Point* globalPinnedMouse);
OSErr GetDragOrigin(DragRef theDrag, Point* globalInitialMouse);
OSErr GetDragModifiers(DragRef theDrag, SInt16* modifiers, SInt16* mouseDownModifiers,
                       SInt16* mouseUpModifiers);
// Where the drag was dropped: a null descriptor over the program's windows (a receiver may
// set one), the desktop folder (DragDesktop.h) on the desktop.
OSErr GetDropLocation(DragRef theDrag, AEDesc* dropLocation);
OSErr SetDropLocation(DragRef theDrag, const AEDesc* dropLocation);

// Handlers of a window, or of every window with a null window. A window's own handlers are
// called before those of every window.
OSErr InstallTrackingHandler(DragTrackingHandlerUPP trackingHandler, WindowRef theWindow,
                             void* handlerRefCon);
OSErr RemoveTrackingHandler(DragTrackingHandlerUPP trackingHandler, WindowRef theWindow);
OSErr InstallReceiveHandler(DragReceiveHandlerUPP receiveHandler, WindowRef theWindow,
                            void* handlerRefCon);
OSErr RemoveReceiveHandler(DragReceiveHandlerUPP receiveHandler, WindowRef theWindow);

// ---- Feedback ----------------------------------------------------------------------------
// Frames hiliteFrame (local coordinates of the current port, a window's) inside or outside
// its edge, over the window as it shows on the screen; one hilite per drag.
OSErr ShowDragHilite(DragRef theDrag, RgnHandle hiliteFrame, Boolean inside);
OSErr HideDragHilite(DragRef theDrag);
// Around scrolling the hilited content: the hilite moves with the content by (dH, dV).
OSErr DragPreScroll(DragRef theDrag, SInt16 dH, SInt16 dV);
OSErr DragPostScroll(DragRef theDrag);
// Whether the mouse, still down, has moved more than a few pixels from initialMouse
// (global); false as soon as the button is up.
Boolean WaitMouseMoved(Point initialMouse);

namespace toolbox::drag {

// How far the mouse must move from the press before WaitMouseMoved answers true.
inline constexpr int kDragSlop = 4;
// The frame ShowDragHilite draws: its width and colour (0xAARRGGBB).
inline constexpr int kDragHiliteWidth = 2;
inline constexpr UInt32 kDragHiliteColor = 0xFF3875D7;
// Screen layer of the hilite: just below the drag image.
inline constexpr int kOverlayOrderDragHilite = 199;

// The drag TrackDrag is following, or null.
DragRef TrackingDrag();
// The image alpha (0 to 255) a translucency flag gives.
UInt8 ImageAlpha(DragImageFlags flags);
// Live drags and handlers, for tests: ResetDragManager disposes of every drag and removes
// every handler.
int LiveDragCount();
void ResetDragManager();
// The handlers installed for exactly this window (not those of every window), for tests.
int TrackingHandlerCount(WindowRef window);
int ReceiveHandlerCount(WindowRef window);

}  // namespace toolbox::drag
