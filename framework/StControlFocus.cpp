#include "framework/StControlFocus.h"

#include "framework/LPane.h"
#include "toolbox/quickdraw/QuickDraw.h"

StControlFocus::StControlFocus(LPane* pane) {
  GetPort(&mSavedPort);
  if (pane) pane->FocusDraw();
  GetPort(&mPort);
  if (!mPort) return;
  Rect bounds;
  GetPortBounds(mPort, &bounds);
  mOriginH = bounds.left;
  mOriginV = bounds.top;
  mSavedClip = NewRgn();
  GetClip(mSavedClip);
  RgnHandle clip = NewRgn();
  GetClip(clip);
  OffsetRgn(clip, static_cast<SInt16>(-mOriginH), static_cast<SInt16>(-mOriginV));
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
