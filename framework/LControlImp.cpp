/*
 * Holds the kind, text traits ID and title that a control implementation is initialized with. It
 * answers hot-spot, data-tag and sizing requests with defaults: the whole pane frame is hot spot
 * 1, tracking is left to the pane, no tag is stored and the best size is the current frame. Both
 * Init paths end in MakeMacControl, which does nothing here.
 */
#include "framework/LControlImp.h"

#include <cstring>

#include "framework/LControlPane.h"
#include "framework/LStream.h"

LControlImp::LControlImp(LStream*) {}

LControlImp::~LControlImp() = default;

void LControlImp::Init(LControlPane* controlPane, LStream* stream) {
  SInt16 kind = 0;
  ResIDT textTraitsID = 0;
  Str255 title = {0};
  *stream >> kind >> textTraitsID >> title;
  // Implementations read from a stream always get a refCon of 0.
  Init(controlPane, kind, title, textTraitsID, 0);
}

void LControlImp::Init(LControlPane* controlPane, SInt16 controlKind, ConstStringPtr title,
                       ResIDT textTraitsID, SInt32 refCon) {
  mControlPane = controlPane;
  mControlKind = controlKind;
  mTextTraitsID = textTraitsID;
  // Copies the Pascal length byte plus that many characters, at most 256 bytes, which fits a
  // Str255.
  if (title) std::memcpy(mTitle, title, size_t{title[0]} + 1);
  else mTitle[0] = 0;
  MakeMacControl(mTitle, refCon);
}

void LControlImp::MakeMacControl(ConstStringPtr, SInt32) {}

StringPtr LControlImp::GetDescriptor(Str255 outDescriptor) const {
  std::memcpy(outDescriptor, mTitle, size_t{mTitle[0]} + 1);
  return outDescriptor;
}

void LControlImp::SetDescriptor(ConstStringPtr descriptor) {
  if (descriptor) std::memcpy(mTitle, descriptor, size_t{descriptor[0]} + 1);
  else mTitle[0] = 0;
}

SInt16 LControlImp::FindHotSpot(Point) const { return 1; }

Boolean LControlImp::PointInHotSpot(Point point, SInt16) const {
  Rect frame;
  if (!mControlPane || !mControlPane->CalcLocalFrameRect(frame)) return false;
  // Half-open test: the right and bottom edges are outside, e.g. left 0 and right 10 accept h from
  // 0 to 9.
  return point.h >= frame.left && point.h < frame.right && point.v >= frame.top &&
         point.v < frame.bottom;
}

Boolean LControlImp::TrackHotSpot(SInt16, Point, SInt16, Boolean& outReleasedInside) {
  outReleasedInside = false;
  // Returning false makes LControlPane::TrackHotSpot fall back on LControl's polling loop.
  return false;  // the pane follows the mouse itself
}

Boolean LControlImp::SetDataTag(SInt16, FourCharCode, Size, void*) { return false; }

Boolean LControlImp::GetDataTag(SInt16, FourCharCode, Size, void*, Size* outDataSize) const {
  if (outDataSize) *outDataSize = 0;
  return false;
}

void LControlImp::CalcBestControlRect(SInt16& outWidth, SInt16& outHeight,
                                      SInt16& outBaselineOffset) const {
  SDimension16 size;
  // Without a pane, nothing is written to size before it is copied out.
  if (mControlPane) mControlPane->GetFrameSize(size);
  outWidth = size.width;
  outHeight = size.height;
  outBaselineOffset = 0;
}
