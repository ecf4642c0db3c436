/*
 * Builds the dial from a pane record followed by its edit field ID, and loads its face and knob
 * images once. A click inside the knob follows the mouse around the frame's centre and turns the
 * screen angle into a counter-clockwise value, which is written to the mirror field at each move.
 * Showing reads the field's leading integer back.
 */
#include "toolkit/Dial.h"

#include "framework/LEditText.h"
#include "framework/LStream.h"
#include "framework/LWindow.h"
#include "framework/URegistrar.h"
#include "toolbox/events/Events.h"
#include "toolkit/DialSupport.h"

namespace {

constexpr ResIDT kFacePicture = 132;
constexpr ResIDT kFaceMask = 133;
constexpr ResIDT kInactiveFacePicture = 134;
constexpr ResIDT kPressedFacePicture = 135;
constexpr ResIDT kKnobPicture = 136;
constexpr ResIDT kKnobMask = 137;
constexpr ResIDT kInactiveKnobPicture = 138;
constexpr int kFaceSize = 34;
// The knob's centre lies this far from the dial's centre; kKnobHalf pulls the 5-pixel square back
// so it is centred there.
constexpr double kRadius = 10;
constexpr int kKnobHalf = 2;
constexpr int kKnobSize = 5;

}  // namespace

Dial::Dial(LStream* stream) : LPane(stream) {
  *stream >> mEditFieldID;
  mFace = toolkit::MakePictureImage(kFacePicture);
  mInactiveFace = toolkit::MakePictureImage(kInactiveFacePicture);
  mPressedFace = toolkit::MakePictureImage(kPressedFacePicture);
  mKnob = toolkit::MakePictureImage(kKnobPicture);
  mInactiveKnob = toolkit::MakePictureImage(kInactiveKnobPicture);
  GrafPtr port = GetMacPort();
  mWindow = LWindow::FetchWindowObject(port ? GetWindowFromPort(port) : nullptr);
}

Dial::~Dial() {
  for (GWorldPtr world : {mFace, mInactiveFace, mPressedFace, mKnob, mInactiveKnob})
    if (world) DisposeGWorld(world);
}

void Dial::RegisterClass(ClassIDT id) { URegistrar::RegisterClass<Dial>(id); }

RgnHandle Dial::getStructureRegionDial(RgnHandle out, Rect frame, short pictureID) {
  toolkit::MakeStructureRegion(out, frame, pictureID);
  return out;
}

LEditText* Dial::FindEditField() const {
  return toolkit::FindMirrorField(mWindow, mEditFieldID);
}

Rect Dial::KnobFor(const Rect& frame) const {
  const int w = (frame.right - frame.left) / 2;
  const int h = (frame.bottom - frame.top) / 2;
  // Half the frame's width and height put the dial's centre at the frame's middle. With a frame of
  // {0,0,40,40}, value 0 gives {18,28,23,33} and value 90 gives {8,18,13,23}.
  return toolkit::KnobRect(frame, w, h, kRadius, kKnobHalf, kKnobSize, mValue);
}

void Dial::ShowSelf() {
  if (LEditText* field = FindEditField()) mValue = toolkit::LeadingInteger(*field);
}

void Dial::ActivateSelf() {
  mActive = triState_On;
  Draw(nullptr);
}

void Dial::DeactivateSelf() { Refresh(); }

void Dial::DrawSelf() {
  FocusDraw();
  Rect frame;
  CalcLocalFrameRect(frame);
  ApplyForeAndBackColors();  // the pane's colours, down to its window's theme brush
  EraseRect(&frame);
  const int left = (frame.left + frame.right) / 2 - kFaceSize / 2;
  const int top = (frame.top + frame.bottom) / 2 - kFaceSize / 2;
  const Rect faceRect{SInt16(top), SInt16(left), SInt16(top + kFaceSize),
                      SInt16(left + kFaceSize)};
  const bool live = IsActive() && IsEnabled();
  GWorldPtr face = live ? (mPressed ? mPressedFace : mFace) : mInactiveFace;
  const Rect faceSource{0, 0, kFaceSize, kFaceSize};
  toolkit::CopyThroughMask(face, faceSource, faceRect, kFaceMask);
  const Rect knobSource{0, 0, kKnobSize, kKnobSize};
  toolkit::CopyThroughMask(live ? mKnob : mInactiveKnob, knobSource, KnobFor(frame), kKnobMask);
}

void Dial::ClickSelf(const SMouseDownEvent& mouseDown) {
  const Point click = mouseDown.wherePort;
  Rect port;
  CalcPortFrameRect(port);
  // The click, the knob and the centre are all in port coordinates, hence LocalToPortPoint on each
  // mouse reading.
  const Point centre{SInt16((port.top + port.bottom) / 2), SInt16((port.left + port.right) / 2)};
  LEditText* field = FindEditField();
  if (toolkit::StrictlyInside(click, KnobFor(port))) {
    mPressed = true;
    Draw(nullptr);
    FocusDraw();
    Point last;
    GetMouse(&last);
    LocalToPortPoint(last);
    while (StillDown()) {
      // Focus is set again on each turn, before GetMouse reads local coordinates, because the
      // field is drawn inside the loop.
      FocusDraw();
      Point mouse;
      GetMouse(&mouse);
      LocalToPortPoint(mouse);
      if (EqualPt(mouse, last)) continue;
      const SInt32 a =
          toolkit::ScreenAngle(SInt16(mouse.h - centre.h), SInt16(mouse.v - centre.v));
      // ScreenAngle measures clockwise on screen, since v grows downward, so subtracting from 360
      // makes the angle counter-clockwise. A raw 0 (mouse due east) would give 360 and is folded
      // to 0. A mouse straight above the centre gives 270, which becomes 90.
      mValue = 360 - a;
      if (mValue == 360) mValue = 0;
      if (field) {
        toolkit::WriteValue(*field, mValue);
        field->Draw(nullptr);
      }
      Draw(nullptr);
      last = mouse;
    }
    // Only a press that began inside the knob broadcasts; any other click just redraws the
    // unpressed dial.
    BroadcastMessage(msg_ControlHit, this);
  }
  mPressed = false;
  Draw(nullptr);
}
