// The file browser pane: clicks, cursor, keys, commands, target and drops; the rest is
// the implementation's.
#include "filedialogs/LDataNAVBrowser.h"

#include <cstring>

#include "filedialogs/LAMNAVDataBrowserimp.h"
#include "framework/LControlImp.h"
#include "framework/LTabGroup.h"
#include "framework/LWindow.h"
#include "framework/StControlFocus.h"
#include "framework/UDesktop.h"
#include "framework/URegistrar.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace {

// The window being built: the current port's.
WindowPtr CurrentPortWindow() {
  // A null port gives a null window, and the pane then registers as a drop area with no window.
  GrafPtr port = nullptr;
  GetPort(&port);
  return port ? GetWindowFromPort(port) : nullptr;
}

// Goes from the pane's port to its toolbox window to the framework window object. Null is returned
// if any of these steps yields nothing.
LWindow* WindowOf(const LPane* pane) {
  GrafPtr port = pane->GetMacPort();
  WindowRef window = port ? GetWindowFromPort(port) : nullptr;
  return window ? LWindow::FetchWindowObject(window) : nullptr;
}

}  // namespace

// The drop area is tied to whatever window owns the current port at construction, so the pane must
// be built while its window's port is current.
LDataNAVBrowser::LDataNAVBrowser(LStream* stream, ClassIDT impID)
    : LControlPane(stream, impID), LDragAndDrop(CurrentPortWindow(), this) {}

LDataNAVBrowser::~LDataNAVBrowser() = default;

// The creator ignores the implementation ID passed at creation and always builds with
// imp_class_ID. The made object is tagged with the registered id.
void LDataNAVBrowser::RegisterClass(ClassIDT id) {
  URegistrar::RegisterCreator(
      id,
      [id](LStream* stream, ClassIDT) {
        return SStreamObject::Of(new LDataNAVBrowser(stream, imp_class_ID), id);
      },
      imp_class_ID);
}

// Null both when there is no implementation and when it is of another class.
LAMNAVDataBrowserimp* LDataNAVBrowser::GetNavImp() const {
  return dynamic_cast<LAMNAVDataBrowserimp*>(GetControlImp());
}

void LDataNAVBrowser::FinishCreateSelf() { LControlPane::FinishCreateSelf(); }

// ---- Forwarded operations ---------------------------------------------------------------

ControlRef LDataNAVBrowser::GetMacControl() const { return LControlPane::GetMacControl(); }

// Every forwarder below does nothing when GetNavImp returns null.
void LDataNAVBrowser::EnableFocusRing(Boolean on) {
  if (LAMNAVDataBrowserimp* imp = GetNavImp()) imp->EnableFocusRing(on);
}

void LDataNAVBrowser::Toogle() {
  if (LAMNAVDataBrowserimp* imp = GetNavImp()) imp->Toogle();
}

void LDataNAVBrowser::SetVRefNum(SInt32 volume) {
  if (LAMNAVDataBrowserimp* imp = GetNavImp()) imp->SetVRefNum(volume);
}

void LDataNAVBrowser::DelRefNum(SInt16 volume) {
  if (LAMNAVDataBrowserimp* imp = GetNavImp()) imp->DelRefNum(volume);
}

void LDataNAVBrowser::SetFSSpec(FSSpec spec) {
  if (LAMNAVDataBrowserimp* imp = GetNavImp()) imp->SetFSSpec(spec);
}

void LDataNAVBrowser::TheNextSpec() {
  if (LAMNAVDataBrowserimp* imp = GetNavImp()) imp->TheNextSpec();
}

void LDataNAVBrowser::ThePreviousSpec() {
  if (LAMNAVDataBrowserimp* imp = GetNavImp()) imp->ThePreviousSpec();
}

// ---- Clicks and cursor ----------------------------------------------------------------------

void LDataNAVBrowser::ClickSelf(const SMouseDownEvent& mouseDown) {
  ControlRef control = GetMacControl();
  if (control) {
    Point where = mouseDown.whereLocal;
    // The control tracks in port coordinates, so the local click point is converted first.
    LocalToPortPoint(where);
    // The control tracks and redraws itself in the window's coordinates, whatever view
    // holds the browser.
    StControlFocus focus(this);
    // The control handles contextual-menu clicks itself. This path returns before the target
    // switch, so the browser does not become the keyboard target.
    if (IsShowContextualMenuClick(&mouseDown.macEvent)) {
      Boolean shown = false;
      HandleControlContextualMenuClick(control, where, &shown);
      return;
    }
    LWindow* window = WindowOf(this);
    // Read before tracking, so that the decision uses the window's state at mouse-down and not
    // after the control's own handling.
    const bool wasSelected = window && UDesktop::WindowIsSelected(window);
    const ControlPartCode part =
        HandleControlClick(control, where, mouseDown.macEvent.modifiers, nullptr);
    // A click that became a drag of items leaves the window where it is.
    if (part != kControlNoPart && part != kControlDataBrowserDraggedPart && !wasSelected &&
        window)
      window->Select();
  }
  // Runs even when there is no control, so an active pane still takes the keyboard target on a
  // click.
  if (IsActive()) LCommander::SwitchTarget(this);
}

void LDataNAVBrowser::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) {
  // The data browser sets no cursor of its own.
  SetThemeCursor(kThemeArrowCursor);
}

// ---- Commander ------------------------------------------------------------------------------

// The focus ring is redrawn at once: the pane is focused for it, since the target may change
// while another pane (the places list, say) is focused.
void LDataNAVBrowser::BeTarget() {
  // Without a control there is nothing to focus. With one, the window's keyboard focus moves to
  // the browser part, which draws its focus ring.
  ControlRef control = GetMacControl();
  if (!control) return;
  StControlFocus focus(this);
  SetKeyboardFocus(GetControlOwner(control), control, kControlDataBrowserPart);
}

void LDataNAVBrowser::DontBeTarget() {
  ControlRef control = GetMacControl();
  if (!control) return;
  StControlFocus focus(this);
  // kControlFocusNoPart clears the focus so the ring is erased when the target leaves.
  SetKeyboardFocus(GetControlOwner(control), control, kControlFocusNoPart);
}

Boolean LDataNAVBrowser::HandleKeyPress(const EventRecord& keyEvent) {
  // Keys the implementation declines, such as Tab, Return, Enter, Escape and Command keys, go to
  // LCommander, which passes them up the chain.
  if (LAMNAVDataBrowserimp* imp = GetNavImp(); imp && imp->HandleKeyPress(keyEvent)) return true;
  return LCommander::HandleKeyPress(keyEvent);
}

void LDataNAVBrowser::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                        UInt16& mark, Str255 name) {
  // Adds nothing to the commander's answer. The override exists only to complete the pane's
  // commander interface.
  LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
}

Boolean LDataNAVBrowser::ObeyCommand(CommandT command, void* param) {
  switch (command) {
    case cmd_SelectAll:
      // Swallowed so that Select All does not reach the window; at most one item is ever selected.
      return true;
    case msg_TabSelect:
      // The tab group may give the target to the browser only while it is both enabled and
      // visible.
      return IsEnabled() && IsVisible();
    default:
      return LCommander::ObeyCommand(command, param);
  }
}

// ---- Drops ----------------------------------------------------------------------------------

Boolean LDataNAVBrowser::ItemIsAcceptable(DragReference inDragRef, ItemReference) {
  DragAttributes attributes = 0;
  if (GetDragAttributes(inDragRef, &attributes) != noErr) return false;
  // Drags started in this same window, such as the browser's own items, are refused.
  if (attributes & kDragInsideSenderWindow) return false;
  UInt16 count = 0;
  // Exactly one item is accepted; a drag of two or more files is refused as a whole.
  if (CountDragItems(inDragRef, &count) != noErr || count != 1) return false;
  // Only the first item counts, whatever item the framework asks about.
  ItemReference first = 0;
  if (GetDragItemReferenceNumber(inDragRef, 1, &first) != noErr) return false;
  FlavorFlags flags = 0;
  const OSErr hfs = GetFlavorFlags(inDragRef, first, flavorTypeHFS, &flags);
  if (hfs == noErr) return true;
  // Any failure other than a missing flavour refuses the drag. Only a missing 'hfs ' flavour lets
  // the promise flavour be tried.
  if (hfs != badDragFlavorErr) return false;
  return GetFlavorFlags(inDragRef, first, flavorTypePromiseHFS, &flags) == noErr;
}

void LDataNAVBrowser::DoDragReceive(DragReference inDragRef) {
  ItemReference first = 0;
  if (GetDragItemReferenceNumber(inDragRef, 1, &first) != noErr) return;
  // A flavour of another size than its record is not read: it comes from outside.
  Size size = 0;
  const OSErr hfs = GetFlavorDataSize(inDragRef, first, flavorTypeHFS, &size);
  if (hfs == noErr) {
    // Anything other than the 80-byte record is ignored, so the fixed offset below stays inside
    // the buffer.
    if (size != kHFSFlavorSize) return;
    unsigned char data[kHFSFlavorSize];
    Size read = kHFSFlavorSize;
    // A short read is rejected too, so the FSSpec is never copied from partly filled data.
    if (GetFlavorData(inDragRef, first, flavorTypeHFS, data, &read, 0) != noErr ||
        read != kHFSFlavorSize)
      return;
    FSSpec spec;
    // The FSSpec starts at byte 10 of the flavour, after the file type, creator and Finder flags.
    std::memcpy(&spec, data + kHFSFlavorSpecOffset, sizeof spec);
    // The name's length byte is set from FSSpecNameLength before the spec is used.
    spec.name[0] = FSSpecNameLength(spec);
    // Goes through SetFSSpec, so the dropped place is both shown and recorded in the history.
    SetFSSpec(spec);
    return;
  }
  if (hfs != badDragFlavorErr) return;
  // A promise flavour is read only when it is exactly 14 bytes.
  if (GetFlavorDataSize(inDragRef, first, flavorTypePromiseHFS, &size) != noErr ||
      size != kPromiseHFSFlavorSize)
    return;
  unsigned char promise[kPromiseHFSFlavorSize];
  Size read = kPromiseHFSFlavorSize;
  GetFlavorData(inDragRef, first, flavorTypePromiseHFS, promise, &read, 0);
}

void LDataNAVBrowser::EnterDropArea(DragReference inDragRef, Boolean inDragHasLeftSender) {
  LDragAndDrop::EnterDropArea(inDragRef, inDragHasLeftSender);
}

void LDataNAVBrowser::LeaveDropArea(DragReference inDragRef) {
  LDragAndDrop::LeaveDropArea(inDragRef);
}

void LDataNAVBrowser::InsideDropArea(DragReference inDragRef) {
  LDragAndDrop::InsideDropArea(inDragRef);
  // The IsHilited flag makes the hilite happen once per entry, not on every call while the drag
  // moves inside.
  if (!IsHilited()) {
    HiliteDropArea(inDragRef);
    SetHilited(true);
  }
}
