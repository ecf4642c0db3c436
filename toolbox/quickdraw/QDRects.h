// Rectangle and point utilities. A rectangle is empty when bottom <= top or right <= left.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void OffsetRect(Rect* r, SInt16 dh, SInt16 dv);
void InsetRect(Rect* r, SInt16 dh, SInt16 dv);  // an inset that empties it gives (0,0,0,0)
Boolean SectRect(const Rect* a, const Rect* b, Rect* dst);  // false and (0,0,0,0) if apart
void UnionRect(const Rect* a, const Rect* b, Rect* dst);
Boolean PtInRect(Point pt, const Rect* r);
Boolean EqualRect(const Rect* a, const Rect* b);
Boolean EmptyRect(const Rect* r);
void Pt2Rect(Point a, Point b, Rect* dst);
void SetPt(Point* pt, SInt16 h, SInt16 v);
Boolean EqualPt(Point a, Point b);
void AddPt(Point src, Point* dst);
void SubPt(Point src, Point* dst);
// Angle in degrees, clockwise from twelve o'clock, of the point seen from the centre of r,
// the rectangle's proportions taken as a circle's.
SInt16 PtToAngle(const Rect* r, Point pt);
