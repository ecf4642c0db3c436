#include "framework/StControlFocus.h"

#include "framework/LPane.h"
#include "toolbox/quickdraw/QuickDraw.h"

StControlFocus::StControlFocus(LPane* pane) {
  GetPort(&mSavedPort);
  // The state of the pane's port before focusing, given back at the end.
  mPort = pane ? pane->GetMacPort() : nullptr;
  if (mPort) {
    SetPort(mPort);
    Rect before;
    GetPortBounds(mPort, &before);
    mOriginH = before.left;
    mOriginV = before.top;
    mSavedClip = NewRgn();
    GetClip(mSavedClip);
  }
  if (pane) pane->FocusDraw();
  GrafPtr focused = nullptr;
  GetPort(&focused);
  if (!focused) return;
  if (!mPort) {
    // A pane without a port of its own draws wherever the current port is.
    mPort = focused;
    Rect before;
    GetPortBounds(mPort, &before);
    mOriginH = before.left;
    mOriginV = before.top;
    mSavedClip = NewRgn();
    GetClip(mSavedClip);
  }
  Rect bounds;
  GetPortBounds(focused, &bounds);
  RgnHandle clip = NewRgn();
  GetClip(clip);
  OffsetRgn(clip, static_cast<SInt16>(-bounds.left), static_cast<SInt16>(-bounds.top));
  SetOrigin(0, 0);
  SetClip(clip);
  DisposeRgn(clip);
}

StControlFocus::~StControlFocus() {
  if (mPort) {
    SetPort(mPort);
    SetOrigin(mOriginH, mOriginV);
    SetClip(mSavedClip);
    DisposeRgn(mSavedClip);
  }
  if (mSavedPort) SetPort(mSavedPort);
}
