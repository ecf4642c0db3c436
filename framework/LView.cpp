/*
 * Implements a pane that holds subpanes and a scrollable image, with 32-bit positions in port
 * coordinates. mFrameLocation is where the frame sits, and mImageLocation is where the image's top
 * left sits. The scroll position is the difference between the two. mPortOrigin is set so that
 * local coordinates equal image coordinates, and To16 clamps values to QuickDraw's 16-bit range.
 * Scrolling, moving, resizing and the visible, active and enabled states are passed down to the
 * subpanes. Drawing goes through the subpanes in list order and hit testing in reverse, so later
 * subpanes lie on top.
 */
#include "framework/LView.h"

#include <algorithm>
#include <limits>

#include "framework/LStream.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"

// The view FocusDraw last set up; OutOfFocus clears it when that view scrolls, moves, resizes or
// is destroyed.
LView* LView::sInFocusView = nullptr;

namespace {

// Example: 40000 becomes 32767 and -40000 becomes -32768.
SInt16 To16(SInt32 v) {
  return static_cast<SInt16>(std::clamp<SInt32>(v, std::numeric_limits<SInt16>::min(),
                                                std::numeric_limits<SInt16>::max()));
}

}  // namespace

LView::LView() {
  SViewInfo info;
  InitView(info);
}

LView::LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LPane(paneInfo) {
  InitView(viewInfo);
}

// Reads the image size, scroll position, scroll unit and reconcile flag in that order, and clamps
// each number except the flag.
LView::LView(LStream* stream) : LPane(stream) {
  SViewInfo info;
  *stream >> info.imageSize.width >> info.imageSize.height >> info.scrollPos.h >>
      info.scrollPos.v >> info.scrollUnit.h >> info.scrollUnit.v >> info.reconcileOverhang;
  for (SInt32* v : {&info.imageSize.width, &info.imageSize.height, &info.scrollPos.h,
                    &info.scrollPos.v, &info.scrollUnit.h, &info.scrollUnit.v})
    *v = ClampLayoutCoordinate(*v);
  InitView(info);
}

void LView::InitView(const SViewInfo& info) {
  mImageSize = info.imageSize;
  mScrollUnit = info.scrollUnit;
  mReconcileOverhang = info.reconcileOverhang;
  // The scroll position is where the frame's top left lies in the image.
  mImageLocation = {mFrameLocation.h - info.scrollPos.h, mFrameLocation.v - info.scrollPos.v};
  // Example: a frame at 10,20 with scroll position 0,50 gives image location 10,-30 and port
  // origin -10,30.
  CalcPortOrigin();
  CalcRevealedRect();
}

// Clears the focus and default-view pointers before the subpanes go, so neither still points at
// this view.
LView::~LView() {
  OutOfFocus(this);
  if (sDefaultView == this) sDefaultView = nullptr;
  DeleteAllSubPanes();
}

// ---- Subpanes ------------------------------------------------------------------------------

void LView::AddSubPane(LPane* subPane) {
  // Null and duplicate panes are ignored; a new pane goes last, so it draws last and is hit first.
  if (subPane && std::find(mSubPanes.begin(), mSubPanes.end(), subPane) == mSubPanes.end()) {
    mSubPanes.push_back(subPane);
  }
}

void LView::RemoveSubPane(LPane* subPane) {
  mSubPanes.erase(std::remove(mSubPanes.begin(), mSubPanes.end(), subPane), mSubPanes.end());
}

void LView::DeleteAllSubPanes() {
  // Each subpane takes itself out of the list when it is deleted.
  while (!mSubPanes.empty()) {
    LPane* sub = mSubPanes.back();
    delete sub;
    // A subpane whose deletion left it at the back is popped here so the loop still ends; one that
    // removed itself is not popped again.
    if (!mSubPanes.empty() && mSubPanes.back() == sub) mSubPanes.pop_back();
  }
}

// Searches depth first, this view before its subpanes in list order; when IDs repeat, the first
// match wins.
LPane* LView::FindPaneByID(PaneIDT id) {
  if (id == mPaneID) return this;
  for (LPane* sub : mSubPanes) {
    if (LPane* found = sub->FindPaneByID(id)) return found;
  }
  return nullptr;
}

// Goes back to front, so the topmost visible pane that is hit wins; Click passes port coordinates
// here.
LPane* LView::FindSubPaneHitBy(SInt32 h, SInt32 v) const {
  for (auto it = mSubPanes.rbegin(); it != mSubPanes.rend(); ++it) {
    if ((*it)->IsVisible() && (*it)->IsHitBy(h, v)) return *it;
  }
  return nullptr;
}

LPane* LView::FindShallowSubPaneContaining(SInt32 h, SInt32 v) const {
  for (auto it = mSubPanes.rbegin(); it != mSubPanes.rend(); ++it) {
    if ((*it)->IsVisible() && (*it)->PointIsInFrame(h, v)) return *it;
  }
  return nullptr;
}

// Descends through nested views that contain the point and returns the deepest pane, or null if no
// visible subpane contains it.
LPane* LView::FindDeepSubPaneContaining(SInt32 h, SInt32 v) {
  LPane* sub = FindShallowSubPaneContaining(h, v);
  if (auto* view = dynamic_cast<LView*>(sub)) {
    if (LPane* deeper = view->FindDeepSubPaneContaining(h, v)) return deeper;
  }
  return sub;
}

// ---- Image ---------------------------------------------------------------------------------

void LView::GetScrollPosition(SPoint32& outPosition) const {
  outPosition = {mFrameLocation.h - mImageLocation.h, mFrameLocation.v - mImageLocation.v};
}

void LView::CalcPortOrigin() {
  // Local coordinates are image coordinates.
  mPortOrigin = {-mImageLocation.h, -mImageLocation.v};
}

// The frame is cut to the superview's revealed rectangle. Example: a frame from 0 to 100 inside a
// revealed range of 50 to 80 gives 50 to 80.
void LView::CalcRevealedRect() {
  SInt32 left = mFrameLocation.h, top = mFrameLocation.v;
  SInt32 right = left + mFrameSize.width, bottom = top + mFrameSize.height;
  if (mSuperView) {
    Rect superRevealed;
    mSuperView->GetRevealedRect(superRevealed);
    left = std::max<SInt32>(left, superRevealed.left);
    top = std::max<SInt32>(top, superRevealed.top);
    right = std::min<SInt32>(right, superRevealed.right);
    bottom = std::min<SInt32>(bottom, superRevealed.bottom);
  }
  // An empty overlap collapses to zero size at its left or top instead of turning inside out.
  if (right < left) right = left;
  if (bottom < top) bottom = top;
  mRevealedRect = {To16(top), To16(left), To16(bottom), To16(right)};
  // Subviews clip against this rectangle, so theirs are recalculated as well.
  for (LPane* sub : mSubPanes) {
    if (auto* view = dynamic_cast<LView*>(sub)) view->CalcRevealedRect();
  }
}

void LView::ResizeImageTo(SInt32 width, SInt32 height, Boolean refresh) {
  // Negative sizes become 0; the superview is told so it can react, for example a scroller
  // updating its bars.
  mImageSize = {std::max<SInt32>(0, width), std::max<SInt32>(0, height)};
  ReconcileFrameAndImage(refresh);
  if (mSuperView) mSuperView->SubImageChanged(this);
}

void LView::ResizeImageBy(SInt32 widthDelta, SInt32 heightDelta, Boolean refresh) {
  ResizeImageTo(mImageSize.width + widthDelta, mImageSize.height + heightDelta, refresh);
}

// Example: ScrollImageBy(0, 10) raises the scroll position by 10 and moves the image and every
// subpane up 10 pixels in the port.
void LView::ScrollImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) {
  if (leftDelta == 0 && topDelta == 0) return;
  mImageLocation.h -= leftDelta;
  mImageLocation.v -= topDelta;
  CalcPortOrigin();
  OutOfFocus(this);
  // Loops over a copy of the list, so a subpane that adds or removes panes while adapting cannot
  // break the loop.
  for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->AdaptToSuperScroll(-leftDelta, -topDelta);
  if (refresh) Refresh();
  // A scroller follows the scroll with its bars, whoever scrolled.
  if (mSuperView) mSuperView->SubImageChanged(this);
}

void LView::ScrollImageTo(SInt32 left, SInt32 top, Boolean refresh) {
  SPoint32 pos;
  GetScrollPosition(pos);
  ScrollImageBy(left - pos.h, top - pos.v, refresh);
}

// Example: image 300 tall, frame 100, position 150. A delta of +100 is clamped to 200 and moves
// 50; a delta of -200 is clamped to 0 and moves -150. A position already outside the range is only
// kept from moving further out. Returns whether anything scrolled.
Boolean LView::ScrollPinnedImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) {
  SPoint32 pos;
  GetScrollPosition(pos);
  auto pin = [](SInt32 position, SInt32 delta, SInt32 image, SInt32 frame) {
    const SInt32 maxPos = std::max<SInt32>(0, image - frame);
    const SInt32 target = std::clamp<SInt32>(position + delta, std::min<SInt32>(0, position),
                                             std::max(maxPos, position));
    return target - position;
  };
  const SInt32 dh = pin(pos.h, leftDelta, mImageSize.width, mFrameSize.width);
  const SInt32 dv = pin(pos.v, topDelta, mImageSize.height, mFrameSize.height);
  if (dh == 0 && dv == 0) return false;
  ScrollImageBy(dh, dv, refresh);
  return true;
}

// Example: image 300, frame 100, position 250 overhangs by 50, so the view scrolls back 50 to 200.
// An image shorter than the frame brings the position back no further than 0.
void LView::ReconcileFrameAndImage(Boolean refresh) {
  if (!mReconcileOverhang) return;
  SPoint32 pos;
  GetScrollPosition(pos);
  // Scroll back as far as the frame overhangs the image's far edge, but not before its start.
  SInt32 dh = 0, dv = 0;
  const SInt32 overH = pos.h + mFrameSize.width - mImageSize.width;
  if (overH > 0 && pos.h > 0) dh = -std::min(overH, pos.h);
  const SInt32 overV = pos.v + mFrameSize.height - mImageSize.height;
  if (overV > 0 && pos.v > 0) dv = -std::min(overV, pos.v);
  ScrollImageBy(dh, dv, refresh);
}

// mImageLocation and mPortOrigin cancel, so while the port origin is current the local point
// equals the image point, clamped to 16 bits.
void LView::ImageToLocalPoint(const SPoint32& imagePt, Point& outLocal) const {
  outLocal.h = To16(imagePt.h + mImageLocation.h + mPortOrigin.h);
  outLocal.v = To16(imagePt.v + mImageLocation.v + mPortOrigin.v);
}

void LView::LocalToImagePoint(const Point& localPt, SPoint32& outImage) const {
  outImage.h = localPt.h - mPortOrigin.h - mImageLocation.h;
  outImage.v = localPt.v - mPortOrigin.v - mImageLocation.v;
}

// Adds mImageLocation to turn the image point into port coordinates, then tests it against the
// frame.
Boolean LView::ImagePointIsInFrame(SInt32 h, SInt32 v) const {
  return PointIsInFrame(h + mImageLocation.h, v + mImageLocation.v);
}

void LView::PortToViewLocal(Point& ioPoint) const {
  ioPoint.h = To16(ioPoint.h + mPortOrigin.h);
  ioPoint.v = To16(ioPoint.v + mPortOrigin.v);
}

void LView::ViewLocalToPort(Point& ioPoint) const {
  ioPoint.h = To16(ioPoint.h - mPortOrigin.h);
  ioPoint.v = To16(ioPoint.v - mPortOrigin.v);
}

// Returns false when any edge had to be clamped, meaning the rectangle is not exact.
Boolean LView::CalcLocalFrameRect(Rect& outRect) const {
  const SInt32 left = mFrameLocation.h + mPortOrigin.h;
  const SInt32 top = mFrameLocation.v + mPortOrigin.v;
  const SInt32 right = left + mFrameSize.width;
  const SInt32 bottom = top + mFrameSize.height;
  outRect = {To16(top), To16(left), To16(bottom), To16(right)};
  return outRect.top == top && outRect.left == left && outRect.bottom == bottom &&
         outRect.right == right;
}

// ---- Frame ---------------------------------------------------------------------------------

void LView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  // The base class may change the requested size, so the real deltas are measured, and zero deltas
  // end the call here.
  const SDimension16 before = mFrameSize;
  LPane::ResizeFrameBy(widthDelta, heightDelta, refresh);
  const SInt32 dw = mFrameSize.width - before.width;
  const SInt32 dh = mFrameSize.height - before.height;
  if (dw == 0 && dh == 0) return;
  // Revealed rectangles are recomputed before the subpanes adapt, and the image is reconciled with
  // the new frame last.
  OutOfFocus(this);
  CalcRevealedRect();
  for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->AdaptToSuperFrameSize(dw, dh, refresh);
  ReconcileFrameAndImage(refresh);
}

// The image moves with the frame, so the scroll position stays the same; subpanes move by the same
// amount without refreshing.
void LView::MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) {
  if (horizDelta == 0 && vertDelta == 0) return;
  LPane::MoveBy(horizDelta, vertDelta, refresh);
  mImageLocation.h += horizDelta;
  mImageLocation.v += vertDelta;
  CalcPortOrigin();
  OutOfFocus(this);
  for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->MoveBy(horizDelta, vertDelta, false);
  CalcRevealedRect();
}

// A superview's scroll shifts this view's frame, in the base class, and its image alike; the same
// shift then goes to the subpanes.
void LView::AdaptToSuperScroll(SInt32 horizScroll, SInt32 vertScroll) {
  LPane::AdaptToSuperScroll(horizScroll, vertScroll);
  mImageLocation.h += horizScroll;
  mImageLocation.v += vertScroll;
  CalcPortOrigin();
  for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->AdaptToSuperScroll(horizScroll, vertScroll);
  CalcRevealedRect();
}

// ---- States: a view passes its own changes on to its subpanes --------------------------------

void LView::Show() {
  // Subpanes are told only if this view really ends up visible, which the base class decides.
  LPane::Show();
  if (IsVisible()) {
    for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperShow();
  }
}

void LView::Hide() {
  // The state before hiding decides, so hiding a view that is already hidden does not tell the
  // subpanes again.
  const bool wasOn = IsVisible();
  LPane::Hide();
  if (wasOn) {
    for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperHide();
  }
}

void LView::SuperShow() {
  LPane::SuperShow();
  if (IsVisible()) {
    for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperShow();
  }
}

void LView::SuperHide() {
  // Unlike SuperShow, this always reaches the subpanes, whatever this view's own state.
  LPane::SuperHide();
  for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperHide();
}

void LView::Activate() {
  LPane::Activate();
  if (IsActive()) {
    for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperActivate();
  }
}

void LView::Deactivate() {
  // As in Hide, only a change away from active notifies the subpanes.
  const bool wasOn = IsActive();
  LPane::Deactivate();
  if (wasOn) {
    for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperDeactivate();
  }
}

void LView::SuperActivate() {
  LPane::SuperActivate();
  if (IsActive()) {
    for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperActivate();
  }
}

void LView::SuperDeactivate() {
  LPane::SuperDeactivate();
  for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperDeactivate();
}

void LView::Enable() {
  LPane::Enable();
  if (IsEnabled()) {
    for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperEnable();
  }
}

void LView::Disable() {
  // As in Hide, only a change away from enabled notifies the subpanes.
  const bool wasOn = IsEnabled();
  LPane::Disable();
  if (wasOn) {
    for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperDisable();
  }
}

void LView::SuperEnable() {
  LPane::SuperEnable();
  if (IsEnabled()) {
    for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperEnable();
  }
}

void LView::SuperDisable() {
  LPane::SuperDisable();
  for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->SuperDisable();
}

// ---- Drawing and mouse ---------------------------------------------------------------------

Boolean LView::FocusDraw(LPane*) {
  GrafPtr port = GetMacPort();
  // The focus is recorded even when there is no port, and the call always returns true.
  sInFocusView = this;
  // Without a port (a tree not yet in a window) there is nothing to set up.
  if (!port) return true;
  // The view's local coordinates are its image's; drawing is clipped to what shows.
  SetPort(port);
  SetOrigin(To16(mPortOrigin.h), To16(mPortOrigin.v));
  // The revealed rectangle is in port coordinates; adding the port origin makes it local. Example:
  // left 10 with origin -10 gives a clip left of 0.
  Rect clip = mRevealedRect;
  clip.left = To16(clip.left + mPortOrigin.h);
  clip.right = To16(clip.right + mPortOrigin.h);
  clip.top = To16(clip.top + mPortOrigin.v);
  clip.bottom = To16(clip.bottom + mPortOrigin.v);
  ClipRect(&clip);
  return true;
}

void LView::OutOfFocus(LView* view) {
  // A null argument clears the focus whichever view holds it; otherwise only the given view is
  // cleared.
  if (!view || sInFocusView == view) sInFocusView = nullptr;
}

void LView::Draw(RgnHandle superDrawRgn) {
  // Hidden views draw neither themselves nor their subpanes.
  if (!IsVisible() || !FocusDraw()) return;
  Rect frame;
  CalcPortFrameRect(frame);
  // Only what the update region (port coordinates) touches needs drawing.
  if (superDrawRgn && !RectInRgn(&frame, superDrawRgn)) return;
  // Attachments get msg_DrawOrPrint first, and DrawSelf runs only if they allow it; subpanes then
  // draw on top.
  if (ExecuteAttachments(msg_DrawOrPrint, &frame)) DrawSelf();
  DrawSubPanes(superDrawRgn);
}

void LView::DrawSubPanes(RgnHandle drawRgn) {
  for (LPane* sub : std::vector<LPane*>(mSubPanes)) sub->Draw(drawRgn);
}

void LView::Click(SMouseDownEvent& mouseDown) {
  // The click goes to the topmost visible subpane that is hit, which goes deeper if it is a view;
  // otherwise the pane's own handling runs.
  if (LPane* sub = FindSubPaneHitBy(mouseDown.wherePort.h, mouseDown.wherePort.v)) {
    sub->Click(mouseDown);
  } else {
    LPane::Click(mouseDown);
  }
}

void LView::AdjustMouse(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn) {
  // The cursor is routed to a pane the same way Click routes a click.
  if (LPane* sub = FindSubPaneHitBy(portMouse.h, portMouse.v)) {
    sub->AdjustMouse(portMouse, macEvent, mouseRgn);
  } else {
    LPane::AdjustMouse(portMouse, macEvent, mouseRgn);
  }
}

void LView::FinishCreate() {
  // The subpanes first, so that the view's own finishing can rely on them.
  for (LPane* sub : std::vector<LPane*>(mSubPanes)) {
    // A subpane removed by an earlier subpane's FinishCreate is skipped.
    if (std::find(mSubPanes.begin(), mSubPanes.end(), sub) != mSubPanes.end()) sub->FinishCreate();
  }
  FinishCreateSelf();
}
