// What the two round controls (Dial, bigDonutSlider) share: their face and knob images,
// mask regions from mask pictures, the knob's place for an angle, the angle of a mouse
// position around the centre, and the value a mirrored edit field holds.
#pragma once

#include "framework/FrameworkTypes.h"
#include "toolbox/quickdraw/QuickDraw.h"

class LEditText;
class LWindow;

// Broadcast by the round controls when the mouse is released after a drag; the parameter
// is the control.
inline constexpr MessageT msg_ControlHit = 203;

namespace toolkit {

// An offscreen 32-bit image with the bounds of the picture's frame, holding the picture drawn
// once (erased first); nil when the picture is missing. The picture is released.
GWorldPtr MakePictureImage(ResIDT pictureID);

// `out` becomes the region of the black pixels of the picture drawn into `frame`, in the
// coordinates of `frame`; empty when the picture is missing.
void MakeStructureRegion(RgnHandle out, const Rect& frame, ResIDT pictureID);

// Copies `source` of the image onto `dest` of the current port, through the region of the
// mask picture drawn into `dest`.
void CopyThroughMask(GWorldPtr image, const Rect& source, const Rect& dest, ResIDT maskID);

// The knob's rectangle for `degrees`: its centre lies `radius` from the point
// (offsetH, offsetV) of the frame, counter-clockwise from east with y up, rounded to the
// nearest pixel (ties to even); the rectangle is `size` square, `half` left and above it.
Rect KnobRect(const Rect& frame, int offsetH, int offsetV, double radius, int half, int size,
              SInt32 degrees);

// The screen angle (clockwise from east, y down) of the offset (dx, dy) from the centre, in
// whole degrees truncated toward zero, computed in the control's own precision.
SInt32 ScreenAngle(SInt16 dx, SInt16 dy);

// Whether the point lies strictly inside the rectangle.
bool StrictlyInside(Point p, const Rect& r);

// The edit field the control mirrors its value in: pane `fieldID` of the window, or null
// when the ID is 0, there is no window, or the pane is no edit field.
LEditText* FindMirrorField(LWindow* window, PaneIDT fieldID);

// The integer the field's text begins with (at most 32 characters, leading white space and
// a sign allowed, 0 when there is none; values beyond 32 bits stop at the limit).
SInt32 LeadingInteger(const LEditText& field);
// Writes the value into the field in decimal.
void WriteValue(LEditText& field, SInt32 value);

}  // namespace toolkit
