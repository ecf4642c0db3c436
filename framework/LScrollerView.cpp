/*
 * A scroller that drives toolbox scroll bar controls, made in its Mac window, to scroll one view.
 * MakeBars creates the bars with this object as their reference. AdjustScrollBars copies the
 * scrolling view's image size, frame size and position into them. A click in a bar goes to
 * TrackControl with the static BarAction, which scrolls through HorizAction, VertAction or
 * ThumbMoved and then ScrollBits. sTracking names the scroller whose bar is being tracked, so
 * BarAction acts only during a Click.
 */
#include "framework/LScrollerView.h"

#include <algorithm>

#include "framework/LStream.h"
#include "framework/LWindow.h"
#include "toolbox/quickdraw/QuickDraw.h"

// Shared by all scrollers, and null except while Click tracks a bar.
LScrollerView* LScrollerView::sTracking = nullptr;

LScrollerView::LScrollerView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                             const SScrollerViewInfo& scrollerInfo)
    : LView(paneInfo, viewInfo), mInfo(scrollerInfo), mLiveScrolling(scrollerInfo.liveScrolling) {}

LScrollerView::LScrollerView(LStream* stream) : LView(stream) {
  SInt32 viewID = 0;
  UInt8 live = 0;
  *stream >> mInfo.horizBarLeftIndent >> mInfo.horizBarRightIndent >> mInfo.vertBarTopIndent >>
      mInfo.vertBarBottomIndent >> mInfo.barThickness >> viewID >> live;
  mInfo.scrollingViewID = viewID;
  mInfo.liveScrolling = live != 0;
  mLiveScrolling = mInfo.liveScrolling;
}

LScrollerView::~LScrollerView() {
  // Clearing it tells a Click that is still tracking one of this scroller's bars that the scroller
  // is gone.
  if (sTracking == this) sTracking = nullptr;
  if (mHorizBar) DisposeControl(mHorizBar);
  if (mVertBar) DisposeControl(mVertBar);
}

WindowRef LScrollerView::FindMacWindow() const {
  for (const LView* v = this; v; v = v->GetSuperView())
    if (auto* w = dynamic_cast<const LWindow*>(v)) return w->GetMacWindow();
  return nullptr;
}

void LScrollerView::FinishCreateSelf() {
  // If the pane ID does not name a view, null is installed: the bars are made but dimmed, with
  // nothing to scroll.
  if (mInfo.scrollingViewID != PaneIDT_Undefined) {
    InstallView(dynamic_cast<LView*>(FindPaneByID(mInfo.scrollingViewID)));
  } else {
    MakeBars();
    AdjustScrollBars();
  }
}

Rect LScrollerView::CalcHorizBarRect() const {
  Rect frame{};
  // A negative indent or a failed port frame gives an empty rect. Worked example: a port frame of
  // (0, 0, 200, 300), thickness 16 and indents 0 and 15 give top 184, left 0, bottom 200, right
  // 285.
  if (mInfo.horizBarLeftIndent < 0 || !CalcPortFrameRect(frame)) return Rect{};
  return Rect{SInt16(frame.bottom - mInfo.barThickness), SInt16(frame.left + mInfo.horizBarLeftIndent),
              frame.bottom, SInt16(frame.right - mInfo.horizBarRightIndent)};
}

Rect LScrollerView::CalcVertBarRect() const {
  Rect frame{};
  if (mInfo.vertBarTopIndent < 0 || !CalcPortFrameRect(frame)) return Rect{};
  return Rect{SInt16(frame.top + mInfo.vertBarTopIndent), SInt16(frame.right - mInfo.barThickness),
              SInt16(frame.bottom - mInfo.vertBarBottomIndent), frame.right};
}

void LScrollerView::MakeBars() {
  WindowRef window = FindMacWindow();
  // Without a window no bars are made; a later InstallView tries again.
  if (!window) return;
  if (!mHorizBar && mInfo.horizBarLeftIndent >= 0) {
    const Rect r = CalcHorizBarRect();
    // Range and value start at 0, and AdjustScrollBars sets the real ones.
    CreateScrollBarControl(window, &r, 0, 0, 0, 0, mLiveScrolling, &BarAction, &mHorizBar);
  }
  if (!mVertBar && mInfo.vertBarTopIndent >= 0) {
    const Rect r = CalcVertBarRect();
    CreateScrollBarControl(window, &r, 0, 0, 0, 0, mLiveScrolling, &BarAction, &mVertBar);
  }
  for (ControlRef bar : {mHorizBar, mVertBar}) {
    if (!bar) continue;
    // BarAction finds the scroller through this reference.
    SetControlReference(bar, reinterpret_cast<RefCon>(this));
    // New bars take the scroller's current active and visible state.
    if (!IsActive()) DeactivateControl(bar);
    if (!IsVisible()) SetControlVisibility(bar, false, false);
  }
}

void LScrollerView::PlaceBars() {
  if (mHorizBar) {
    const Rect r = CalcHorizBarRect();
    SetControlBounds(mHorizBar, &r);
  }
  if (mVertBar) {
    const Rect r = CalcVertBarRect();
    SetControlBounds(mVertBar, &r);
  }
}

void LScrollerView::InstallView(LView* view) {
  mScrollingView = view;
  MakeBars();
  AdjustScrollBars();
}

void LScrollerView::SetLiveScrolling(Boolean live) {
  mLiveScrolling = live;
  const Boolean on = live;
  for (ControlRef bar : {mHorizBar, mVertBar})
    if (bar) SetControlData(bar, kControlEntireControl, kControlScrollBarLiveTag, sizeof on, &on);
}

void LScrollerView::AdjustScrollBars() {
  auto adjust = [](ControlRef bar, SInt32 image, SInt32 frame, SInt32 position) {
    if (!bar) return;
    // Worked example: image 1000, frame 300 and position 800 give a maximum of 700 and a value of
    // 700. Image 200 with frame 300 gives a maximum of 0 and a dimmed bar.
    const SInt32 max = std::max<SInt32>(0, image - frame);
    SetControl32BitMaximum(bar, max);
    SetControl32BitMinimum(bar, 0);
    SetControl32BitValue(bar, std::clamp<SInt32>(position, 0, max));
    SetControlViewSize(bar, frame);
    // A bar with nothing to scroll is dimmed as the toolbox's bars are.
    HiliteControl(bar, max > 0 ? kControlNoPart : kControlInactivePart);
  };
  if (!mScrollingView) {
    // With no scrolling view, both bars get a range of 0 and are dimmed.
    adjust(mHorizBar, 0, 0, 0);
    adjust(mVertBar, 0, 0, 0);
    return;
  }
  SDimension32 image;
  mScrollingView->GetImageSize(image);
  SDimension16 frame;
  mScrollingView->GetFrameSize(frame);
  SPoint32 position;
  mScrollingView->GetScrollPosition(position);
  adjust(mHorizBar, image.width, frame.width, position.h);
  adjust(mVertBar, image.height, frame.height, position.v);
  // The bars draw at once so that they follow a scroll made during a tracking loop.
  if (IsVisible()) DrawBars();
}

// The controls draw in window coordinates: the port's origin goes back to the window's top
// left, clipped to what of the scroller shows, and the next FocusDraw sets it up again.
void LScrollerView::UseWindowCoordinates() {
  GrafPtr port = GetMacPort();
  if (!port) return;
  SetPort(port);
  SetOrigin(0, 0);
  ClipRect(&mRevealedRect);
  LView::OutOfFocus(nullptr);
}

void LScrollerView::DrawBars() {
  if (!GetMacPort()) return;
  UseWindowCoordinates();
  for (ControlRef bar : {mHorizBar, mVertBar})
    if (bar) Draw1Control(bar);
  // The little square where the bars meet.
  if (mHorizBar && mVertBar) {
    const Rect h = CalcHorizBarRect(), v = CalcVertBarRect();
    // Worked example with the default indents on a frame of (0, 0, 200, 300): the corner is top
    // 185, left 285, bottom 200, right 300, a 15-pixel square. An empty corner is not erased.
    const Rect corner{v.bottom, h.right, h.bottom, v.right};
    if (corner.bottom > corner.top && corner.right > corner.left) EraseRect(&corner);
  }
  // Drops the focus again, so later drawing sets up the view's focus anew.
  LView::OutOfFocus(nullptr);
}

void LScrollerView::ScrollBits(SInt32 horizDelta, SInt32 vertDelta) {
  if (!mScrollingView) return;
  // The view draws only when ScrollPinnedImageBy answers true; the bars are adjusted either way.
  if (mScrollingView->ScrollPinnedImageBy(horizDelta, vertDelta, true)) {
    // The scrolled view draws at once, as it does while the user holds an arrow.
    mScrollingView->Draw(nullptr);
  }
  AdjustScrollBars();
}

namespace {

// How far an arrow (one unit) or a page part (the frame less a unit) scrolls; 0 for the
// other parts.
SInt32 PartDelta(ControlPartCode part, SInt32 unit, SInt32 frameLength) {
  // Worked example: unit 16 and frame 200 give a step of 16 and a page of 184. Unit 0 gives a step
  // of 1. Frame 20 with unit 16 gives a page of 16, since a page is never less than a step.
  const SInt32 step = std::max<SInt32>(1, unit);
  const SInt32 page = std::max<SInt32>(step, frameLength - step);
  switch (part) {
    case kControlUpButtonPart: return -step;
    case kControlDownButtonPart: return step;
    case kControlPageUpPart: return -page;
    case kControlPageDownPart: return page;
    default: return 0;
  }
}

}  // namespace

void LScrollerView::HorizAction(ControlPartCode part) {
  if (!mScrollingView) return;
  SPoint32 unit;
  mScrollingView->GetScrollUnit(unit);
  SDimension16 frame;
  mScrollingView->GetFrameSize(frame);
  // A zero delta, from a part that is neither an arrow nor a page area, scrolls nothing.
  if (const SInt32 delta = PartDelta(part, unit.h, frame.width)) ScrollBits(delta, 0);
}

void LScrollerView::VertAction(ControlPartCode part) {
  if (!mScrollingView) return;
  SPoint32 unit;
  mScrollingView->GetScrollUnit(unit);
  SDimension16 frame;
  mScrollingView->GetFrameSize(frame);
  if (const SInt32 delta = PartDelta(part, unit.v, frame.height)) ScrollBits(0, delta);
}

// The thumb's value is the scroll position the user asks for.
void LScrollerView::ThumbMoved(ControlRef bar) {
  if (!mScrollingView) return;
  SPoint32 position;
  mScrollingView->GetScrollPosition(position);
  // Worked example: a thumb at 120 with a scroll position of 100 scrolls by 20.
  const SInt32 value = GetControl32BitValue(bar);
  if (bar == mHorizBar) ScrollBits(value - position.h, 0);
  else if (bar == mVertBar) ScrollBits(0, value - position.v);
}

void LScrollerView::BarAction(ControlRef bar, ControlPartCode part) {
  auto* self = reinterpret_cast<LScrollerView*>(GetControlReference(bar));
  // Calls made while this scroller is not the one tracking, or with no reference set, are ignored.
  if (!self || self != sTracking) return;
  if (part == kControlIndicatorPart) {
    // Without live scrolling, the thumb is applied only once, in Click, after the mouse is
    // released.
    if (self->mLiveScrolling) self->ThumbMoved(bar);
    return;
  }
  if (bar == self->mHorizBar) self->HorizAction(part);
  else if (bar == self->mVertBar) self->VertAction(part);
}

void LScrollerView::Click(SMouseDownEvent& mouseDown) {
  // A disabled scroller or a delayed selection goes to the view's usual click handling.
  if (!IsEnabled() || mouseDown.delaySelect) return LView::Click(mouseDown);
  for (ControlRef bar : {mHorizBar, mVertBar}) {
    if (!bar || !IsControlVisible(bar)) continue;
    Rect r;
    GetControlBounds(bar, &r);
    if (!PtInRect(mouseDown.wherePort, &r)) continue;
    // An attachment answering false takes the click, and the bar is not tracked.
    if (!ExecuteAttachments(msg_Click, &mouseDown)) return;
    UseWindowCoordinates();
    sTracking = this;
    const ControlPartCode part = TrackControl(bar, mouseDown.wherePort, &BarAction);
    if (sTracking != this) return;  // deleted while tracking
    sTracking = nullptr;
    UseWindowCoordinates();
    // The thumb's final value is applied after release, whether or not scrolling was live.
    if (part == kControlIndicatorPart) ThumbMoved(bar);
    return;
  }
  LView::Click(mouseDown);
}

void LScrollerView::SubImageChanged(LView* subView) {
  // Only changes to the scrolling view's image affect the bars.
  if (subView == mScrollingView) AdjustScrollBars();
}

void LScrollerView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // The bars are placed from the new port frame before their range is set from the new frame size.
  PlaceBars();
  AdjustScrollBars();
}

void LScrollerView::MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) {
  LView::MoveBy(horizDelta, vertDelta, refresh);
  // Moving changes no sizes, so the bars are only placed again.
  PlaceBars();
}

void LScrollerView::DrawSelf() {
  DrawBars();
  // DrawBars leaves the view out of focus, so FocusDraw restores the focus for the drawing that
  // follows.
  FocusDraw();
}

// The bars redraw as their state changes, in window coordinates like all their drawing.
void LScrollerView::ActivateSelf() {
  if (GetMacPort()) UseWindowCoordinates();
  for (ControlRef bar : {mHorizBar, mVertBar})
    if (bar) ActivateControl(bar);
  LView::OutOfFocus(nullptr);
  // AdjustScrollBars then applies the hilite again, dimming any bar that has nothing to scroll.
  AdjustScrollBars();
}

void LScrollerView::DeactivateSelf() {
  if (GetMacPort()) UseWindowCoordinates();
  for (ControlRef bar : {mHorizBar, mVertBar})
    if (bar) DeactivateControl(bar);
  LView::OutOfFocus(nullptr);
}

void LScrollerView::ShowSelf() {
  // The last argument, false, changes the bar's visibility without drawing it.
  for (ControlRef bar : {mHorizBar, mVertBar})
    if (bar) SetControlVisibility(bar, true, false);
}

void LScrollerView::HideSelf() {
  for (ControlRef bar : {mHorizBar, mVertBar})
    if (bar) SetControlVisibility(bar, false, false);
}
