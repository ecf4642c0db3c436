// Owns a region for the lifetime of the object.
#pragma once

#include "toolbox/quickdraw/QDRegions.h"

class StRegion {
 public:
  StRegion() : mRgn(NewRgn()) {}
  explicit StRegion(const Rect& r) : mRgn(NewRgn()) { RectRgn(mRgn, &r); }
  explicit StRegion(RgnHandle source) : mRgn(NewRgn()) {
    if (source) CopyRgn(source, mRgn);
  }
  StRegion(const StRegion& other) : StRegion(other.mRgn) {}
  StRegion& operator=(const StRegion& other) {
    if (this != &other) CopyRgn(other.mRgn, mRgn);
    return *this;
  }
  StRegion& operator=(const Rect& r) {
    RectRgn(mRgn, &r);
    return *this;
  }
  ~StRegion() { DisposeRgn(mRgn); }

  operator RgnHandle() const { return mRgn; }
  RgnHandle Get() const { return mRgn; }
  // Hands the region over to the caller, who disposes of it; this object gets a new one.
  RgnHandle Release() {
    RgnHandle r = mRgn;
    mRgn = NewRgn();
    return r;
  }
  Rect Bounds() const {
    Rect r;
    GetRegionBounds(mRgn, &r);
    return r;
  }
  bool IsEmpty() const { return EmptyRgn(mRgn); }

  StRegion& operator+=(RgnHandle other) {
    UnionRgn(mRgn, other, mRgn);
    return *this;
  }
  StRegion& operator-=(RgnHandle other) {
    DiffRgn(mRgn, other, mRgn);
    return *this;
  }
  StRegion& operator&=(RgnHandle other) {
    SectRgn(mRgn, other, mRgn);
    return *this;
  }
  StRegion& operator^=(RgnHandle other) {
    XorRgn(mRgn, other, mRgn);
    return *this;
  }

 private:
  RgnHandle mRgn;
};
