/*
 * Implements the base pane: a frame kept in 32-bit port coordinates, three tri-state flags
 * (visible, active, enabled) and mouse and drawing entry points. Each flag is Off when turned off,
 * or Latent or On when turned on depending on the superview's flag. Show/Hide and the like change
 * the pane's own setting, while the Super calls move between Latent and On as the superview
 * changes. Static fields share click-count and mouse-tracking state across all panes.
 */
#include "framework/LPane.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "framework/LStream.h"
#include "framework/LView.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/windows/MacWindows.h"

// Shared by every pane; the destructor clears these two pointers when they name the pane going
// away.
LPane* LPane::sLastPaneClicked = nullptr;
LPane* LPane::sLastPaneMoused = nullptr;
UInt32 LPane::sWhenLastClicked = 0;
Point LPane::sWhereLastClicked;
SInt16 LPane::sClickCount = 0;
LView* LPane::sDefaultView = nullptr;

namespace {

// Narrows a 32-bit coordinate to 16 bits, pinning to the limits. It only ever clears inRange, so
// callers start it at true and can test several values at once.
SInt16 Clamp16(SInt32 v, bool& inRange) {
  if (v < std::numeric_limits<SInt16>::min()) {
    inRange = false;
    return std::numeric_limits<SInt16>::min();
  }
  if (v > std::numeric_limits<SInt16>::max()) {
    inRange = false;
    return std::numeric_limits<SInt16>::max();
  }
  return static_cast<SInt16>(v);
}

// The state a pane turned on takes under its superview: on when the superview's is on (or
// there is no superview), latent otherwise.
ETriState StateUnder(const LView* super, ETriState superState) {
  return (!super || superState == triState_On) ? triState_On : triState_Latent;
}

}  // namespace

LPane::LPane() {
  SPaneInfo info;
  InitPane(info);
}

LPane::LPane(const SPaneInfo& info) { InitPane(info); }

LPane::LPane(LStream* stream) {
  SPaneInfo info;
  SInt32 superView = 0;
  *stream >> info.paneID >> info.width >> info.height >> info.visible >> info.enabled >>
      info.bindings.left >> info.bindings.top >> info.bindings.right >> info.bindings.bottom >>
      info.left >> info.top >> info.userCon >> superView;
  // A superview field of -1 puts the pane into the default view; any other value leaves it without
  // a superview.
  info.superView = superView == -1 ? GetDefaultView() : nullptr;
  info.left = ClampLayoutCoordinate(info.left);
  info.top = ClampLayoutCoordinate(info.top);
  InitPane(info);
}

void LPane::InitPane(const SPaneInfo& info) {
  mPaneID = info.paneID;
  mFrameSize = {info.width, info.height};
  mUserCon = info.userCon;
  mFrameBinding = info.bindings;
  // A pane turned on starts Latent; the next steps raise it to On if its superview (or the lack of
  // one) allows.
  mVisible = info.visible ? triState_Latent : triState_Off;
  mEnabled = info.enabled ? triState_Latent : triState_Off;
  mActive = triState_Latent;
  if (info.superView) {
    // PutInside with orient false does no offset bookkeeping; the record's left and top are then
    // applied as image coordinates.
    PutInside(info.superView, false);
    PlaceInSuperImageAt(info.left, info.top, false);
  } else {
    // With no superview the record's position is taken as the port location, and every state that
    // is not Off is On.
    mFrameLocation = {info.left, info.top};
    if (mVisible == triState_Latent) mVisible = triState_On;
    if (mEnabled == triState_Latent) mEnabled = triState_On;
    mActive = triState_On;
  }
}

LPane::~LPane() {
  // Removing the pane from its superview keeps the view's subpane list from holding a deleted
  // pane.
  if (mSuperView) mSuperView->RemoveSubPane(this);
  mSuperView = nullptr;
  if (sLastPaneClicked == this) sLastPaneClicked = nullptr;
  if (sLastPaneMoused == this) sLastPaneMoused = nullptr;
}

StringPtr LPane::GetDescriptor(Str255 outDescriptor) const {
  outDescriptor[0] = 0;
  return outDescriptor;
}

LPane* LPane::FindPaneByID(PaneIDT id) { return id == mPaneID ? this : nullptr; }

void LPane::PutInside(LView* view, Boolean orient) {
  SPoint32 imageOffset{};
  // The old place is kept only when moving between two views with orient set; otherwise the
  // position is left as it is.
  const bool keepPlace = orient && mSuperView && view;
  if (keepPlace) {
    SPoint32 oldImage;
    mSuperView->GetImageLocation(oldImage);
    // Offset of the frame from the old superview's image origin, reapplied to the new image after
    // the move.
    imageOffset = {mFrameLocation.h - oldImage.h, mFrameLocation.v - oldImage.v};
  }
  if (mSuperView) mSuperView->RemoveSubPane(this);
  mSuperView = view;
  // Taken out of every view, the pane keeps its states as they are.
  if (!view) return;
  view->AddSubPane(this);
  if (keepPlace) PlaceInSuperImageAt(imageOffset.h, imageOffset.v, false);
  // A state that is not Off follows the new superview: On under an On view, Latent otherwise. No
  // Show/Hide hooks run here.
  if (mVisible != triState_Off) {
    mVisible = StateUnder(view, view->GetVisibleState());
  }
  if (mEnabled != triState_Off) mEnabled = StateUnder(view, view->GetEnabledState());
  if (mActive != triState_Off) mActive = StateUnder(view, view->GetActiveState());
}

GrafPtr LPane::GetMacPort() const { return mSuperView ? mSuperView->GetMacPort() : nullptr; }

void LPane::ApplyForeAndBackColors() const {
  if (mSuperView) {
    mSuperView->ApplyForeAndBackColors();
    return;
  }
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  BackPat(&toolbox::quickdraw::kWhitePattern);
  // A window that paints a theme brush behind its panes gives that brush.
  GrafPtr port = GetMacPort();
  WindowRef window = port ? GetWindowFromPort(port) : nullptr;
  if (window && toolbox::controls::ThemeWindowBackgroundOf(window) != 0)
    SetThemeBackground(toolbox::controls::ThemeWindowBackgroundOf(window), 32, true);
}

SInt16 LPane::GetBitDepth() const {
  GrafPtr port = GetMacPort();
  // Without a port the depth is 0.
  if (!port) return 0;
  return GetPixDepth(GetPortPixMap(port));
}

Boolean LPane::CalcPortFrameRect(Rect& outRect) const {
  bool inRange = true;
  outRect.left = Clamp16(mFrameLocation.h, inRange);
  outRect.top = Clamp16(mFrameLocation.v, inRange);
  // Example: a frame at h = 32700, 100 wide, gives right = 32767 and returns false.
  outRect.right = Clamp16(mFrameLocation.h + mFrameSize.width, inRange);
  outRect.bottom = Clamp16(mFrameLocation.v + mFrameSize.height, inRange);
  return inRange;
}

Boolean LPane::CalcLocalFrameRect(Rect& outRect) const {
  SPoint32 origin{};
  // Local coordinates are port coordinates shifted by the superview's port origin; with no
  // superview the shift is zero.
  if (mSuperView) origin = mSuperView->GetPortOrigin();
  bool inRange = true;
  outRect.left = Clamp16(mFrameLocation.h + origin.h, inRange);
  outRect.top = Clamp16(mFrameLocation.v + origin.v, inRange);
  outRect.right = Clamp16(mFrameLocation.h + mFrameSize.width + origin.h, inRange);
  outRect.bottom = Clamp16(mFrameLocation.v + mFrameSize.height + origin.v, inRange);
  return inRange;
}

void LPane::PortToLocalPoint(Point& ioPoint) const {
  if (mSuperView) mSuperView->PortToViewLocal(ioPoint);
}

void LPane::LocalToPortPoint(Point& ioPoint) const {
  if (mSuperView) mSuperView->ViewLocalToPort(ioPoint);
}

Boolean LPane::PointIsInFrame(SInt32 h, SInt32 v) const {
  // The right and bottom edges are outside: a 10-wide frame at h = 0 contains h = 0..9.
  return h >= mFrameLocation.h && h < mFrameLocation.h + mFrameSize.width &&
         v >= mFrameLocation.v && v < mFrameLocation.v + mFrameSize.height;
}

void LPane::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  if (widthDelta == 0 && heightDelta == 0) return;
  // Refreshing before and after invalidates both the old and the new area, so a shrinking frame
  // leaves no stale pixels.
  if (refresh) Refresh();
  // A frame never gets a negative size.
  mFrameSize.width = static_cast<SInt16>(std::max(0, mFrameSize.width + widthDelta));
  mFrameSize.height = static_cast<SInt16>(std::max(0, mFrameSize.height + heightDelta));
  if (refresh) Refresh();
}

void LPane::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
  // Works through the deltas, so a size already reached changes nothing and triggers no refresh.
  ResizeFrameBy(static_cast<SInt16>(width - mFrameSize.width),
                static_cast<SInt16>(height - mFrameSize.height), refresh);
}

void LPane::MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) {
  if (horizDelta == 0 && vertDelta == 0) return;
  if (refresh) Refresh();
  mFrameLocation.h += horizDelta;
  mFrameLocation.v += vertDelta;
  if (refresh) Refresh();
}

void LPane::PlaceInSuperFrameAt(SInt32 horizOffset, SInt32 vertOffset, Boolean refresh) {
  SPoint32 base{};
  if (mSuperView) mSuperView->GetFrameLocation(base);
  // Turns an offset from the superview's frame into a delta for MoveBy; with no superview the
  // offset is a port position.
  MoveBy(base.h + horizOffset - mFrameLocation.h, base.v + vertOffset - mFrameLocation.v,
         refresh);
}

void LPane::PlaceInSuperImageAt(SInt32 horizOffset, SInt32 vertOffset, Boolean refresh) {
  SPoint32 base{};
  if (mSuperView) mSuperView->GetImageLocation(base);
  // Example: image at (100, -50), offset (10, 0), frame at (120, 0): MoveBy(-10, -50) puts the
  // frame at (110, -50).
  MoveBy(base.h + horizOffset - mFrameLocation.h, base.v + vertOffset - mFrameLocation.v,
         refresh);
}

void LPane::AdaptToSuperFrameSize(SInt32 surrWidthDelta, SInt32 surrHeightDelta,
                                  Boolean refresh) {
  // Bound to both sides: the frame stretches; to the far side only: it moves along.
  SInt32 dw = 0, dh = 0, dx = 0, dy = 0;
  // Example: bound left and right, a superview 20 wider makes the pane 20 wider; bound right only,
  // it moves 20 right.
  if (mFrameBinding.right) {
    (mFrameBinding.left ? dw : dx) = surrWidthDelta;
  }
  if (mFrameBinding.bottom) {
    (mFrameBinding.top ? dh : dy) = surrHeightDelta;
  }
  if (dw != 0 || dh != 0) ResizeFrameBy(static_cast<SInt16>(dw), static_cast<SInt16>(dh), refresh);
  if (dx != 0 || dy != 0) MoveBy(dx, dy, refresh);
}

void LPane::AdaptToSuperScroll(SInt32 horizScroll, SInt32 vertScroll) {
  // Only the stored location shifts; no refresh here.
  mFrameLocation.h += horizScroll;
  mFrameLocation.v += vertScroll;
}

// ---- States --------------------------------------------------------------------------------

void LPane::Show() {
  // Only a pane that is Off can be shown; showing under a hidden superview makes it Latent, with
  // no ShowSelf or redraw.
  if (mVisible != triState_Off) return;
  mVisible = StateUnder(mSuperView, mSuperView ? mSuperView->GetVisibleState() : triState_On);
  if (mVisible == triState_On) {
    ShowSelf();
    Refresh();
  }
}

void LPane::Hide() {
  if (mVisible == triState_Off) return;
  const bool wasOn = mVisible == triState_On;
  // Refresh does nothing once the pane is not visible, so the area is invalidated before the state
  // turns Off.
  if (wasOn) Refresh();
  mVisible = triState_Off;
  if (wasOn) HideSelf();
}

void LPane::SuperShow() {
  // Only the Latent state follows the superview; a pane hidden on its own stays Off.
  if (mVisible != triState_Latent) return;
  mVisible = triState_On;
  ShowSelf();
}

void LPane::SuperHide() {
  if (mVisible != triState_On) return;
  mVisible = triState_Latent;
  HideSelf();
}

void LPane::Activate() {
  // Same rule as Show: under an inactive superview the pane becomes Latent and ActivateSelf waits
  // for SuperActivate.
  if (mActive != triState_Off) return;
  mActive = StateUnder(mSuperView, mSuperView ? mSuperView->GetActiveState() : triState_On);
  if (mActive == triState_On) ActivateSelf();
}

void LPane::Deactivate() {
  if (mActive == triState_Off) return;
  const bool wasOn = mActive == triState_On;
  mActive = triState_Off;
  // The hook runs only when the pane was really active; a Latent pane turning Off gets no
  // DeactivateSelf.
  if (wasOn) DeactivateSelf();
}

void LPane::SuperActivate() {
  // An inactive pane stays Off when its superview becomes active.
  if (mActive != triState_Latent) return;
  mActive = triState_On;
  ActivateSelf();
}

void LPane::SuperDeactivate() {
  if (mActive != triState_On) return;
  mActive = triState_Latent;
  DeactivateSelf();
}

void LPane::Enable() {
  if (mEnabled != triState_Off) return;
  // Same rule as Show: under a disabled superview the pane becomes Latent without EnableSelf.
  mEnabled = StateUnder(mSuperView, mSuperView ? mSuperView->GetEnabledState() : triState_On);
  if (mEnabled == triState_On) EnableSelf();
}

void LPane::Disable() {
  if (mEnabled == triState_Off) return;
  const bool wasOn = mEnabled == triState_On;
  mEnabled = triState_Off;
  // DisableSelf runs only for a pane that was really enabled.
  if (wasOn) DisableSelf();
}

void LPane::SuperEnable() {
  // A pane disabled on its own stays Off when its superview is enabled.
  if (mEnabled != triState_Latent) return;
  mEnabled = triState_On;
  EnableSelf();
}

void LPane::SuperDisable() {
  if (mEnabled != triState_On) return;
  mEnabled = triState_Latent;
  DisableSelf();
}

// ---- Drawing -------------------------------------------------------------------------------

Boolean LPane::FocusDraw(LPane*) {
  // A pane draws in its superview's coordinates.
  return mSuperView ? mSuperView->FocusDraw(this) : true;
}

void LPane::Draw(RgnHandle superDrawRgn) {
  // Focus comes before the frame is computed because drawing needs the port set up; a pane that
  // cannot be focused draws nothing.
  if (!IsVisible() || !FocusDraw()) return;
  Rect frame;
  CalcPortFrameRect(frame);
  // Only what the update region (port coordinates) touches needs drawing.
  if (superDrawRgn && !RectInRgn(&frame, superDrawRgn)) return;
  // An attachment that returns false stops DrawSelf.
  if (ExecuteAttachments(msg_DrawOrPrint, &frame)) DrawSelf();
}

void LPane::Refresh() {
  // A hidden pane invalidates nothing.
  if (!IsVisible()) return;
  Rect frame;
  CalcPortFrameRect(frame);
  InvalPortRect(&frame);
}

void LPane::RefreshRect(const Rect& localRect) {
  if (!IsVisible()) return;
  // Point stores v before h, so top/left and bottom/right become the two corners; each is mapped
  // to port coordinates.
  Point topLeft{localRect.top, localRect.left};
  Point botRight{localRect.bottom, localRect.right};
  LocalToPortPoint(topLeft);
  LocalToPortPoint(botRight);
  Rect portRect{topLeft.v, topLeft.h, botRight.v, botRight.h};
  InvalPortRect(&portRect);
}

void LPane::InvalPortRect(const Rect* portRect) {
  // This version only forwards to the superview, so a pane with no superview invalidates nothing
  // here.
  if (mSuperView) mSuperView->InvalPortRect(portRect);
}

// ---- Mouse ---------------------------------------------------------------------------------

void LPane::Click(SMouseDownEvent& mouseDown) {
  // A click with delay-select waits for the window to decide; a disabled pane takes none.
  if (mouseDown.delaySelect || !IsEnabled()) return;
  // Local coordinates are derived from the port point through the superview.
  mouseDown.whereLocal = mouseDown.wherePort;
  PortToLocalPoint(mouseDown.whereLocal);
  // Counted before sLastPaneClicked changes, so the count compares with the previous click's pane.
  UpdateClickCount(mouseDown);
  sLastPaneClicked = this;
  // An attachment that returns false keeps ClickSelf from running.
  if (ExecuteAttachments(msg_Click, &mouseDown)) ClickSelf(mouseDown);
}

void LPane::UpdateClickCount(const SMouseDownEvent& mouseDown) {
  const UInt32 when = mouseDown.macEvent.when;
  const Point where = mouseDown.macEvent.where;
  // Same place means within 4 pixels on each axis, in the event's global coordinates.
  const bool near = std::abs(where.h - sWhereLastClicked.h) <= 4 &&
                    std::abs(where.v - sWhereLastClicked.v) <= 4;
  // Example: a second click on the same pane 3 pixels away within the double-click time gives a
  // count of 2; any other click restarts at 1.
  if (sLastPaneClicked == this && sClickCount > 0 && when - sWhenLastClicked <= GetDblTime() &&
      near) {
    ++sClickCount;
  } else {
    sClickCount = 1;
  }
  sWhenLastClicked = when;
  sWhereLastClicked = where;
}

void LPane::AdjustMouse(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn) {
  if (sLastPaneMoused != this) {
    LPane* left = sLastPaneMoused;
    // The new pane is recorded before MouseLeave runs, so the old pane's leave handler already
    // sees the new pane as the one moused.
    sLastPaneMoused = this;
    if (left) left->MouseLeave();
    MouseEnter(portMouse, macEvent);
  }
  // MouseWithin runs on every call, including the first one after MouseEnter.
  MouseWithin(portMouse, macEvent);
  EventRecord event = macEvent;
  // Attachments get a copy of the event, so a change they make does not reach AdjustMouseSelf,
  // which receives the original.
  if (ExecuteAttachments(msg_AdjustCursor, &event)) AdjustMouseSelf(portMouse, macEvent, mouseRgn);
}

// A pane with no cursor of its own shows the arrow, whatever the pane the mouse left set.
void LPane::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) {
  SetThemeCursor(kThemeArrowCursor);
}

void LPane::FinishCreate() { FinishCreateSelf(); }
