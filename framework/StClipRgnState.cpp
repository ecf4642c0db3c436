/*
 * Saves the current port and its clip at construction, narrows the clip on request, and restores
 * both at destruction.
 */
#include "framework/StClipRgnState.h"

#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"

StClipRgnState::StClipRgnState() : mSaved(NewRgn()) {
  GetPort(&mPort);
  GetClip(mSaved);
}

StClipRgnState::~StClipRgnState() {
  GrafPtr here = nullptr;
  GetPort(&here);
  SetPort(mPort);
  SetClip(mSaved);
  SetPort(here);
  DisposeRgn(mSaved);
}

void StClipRgnState::ClipToDifference(const Rect& rect) {
  RgnHandle cut = NewRgn();
  RgnHandle clip = NewRgn();
  RectRgn(cut, &rect);
  // Cuts from the saved clip, not the current one, so repeated calls do not add up.
  DiffRgn(mSaved, cut, clip);
  SetClip(clip);
  DisposeRgn(clip);
  DisposeRgn(cut);
}
