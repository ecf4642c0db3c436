/*
 * Draws an 80-pixel ring and its knob from pictures and lets the user turn the knob with the
 * mouse, keeping an optional edit field of the same window in step. The constructor reads the
 * field's ID and loads both pictures into offscreen worlds that the destructor disposes. ShowSelf
 * takes the field's leading number as the value, DrawSelf places the knob from that value, and
 * ClickSelf rewrites value, field and pane on each mouse move while the button stays down.
 */
#include "toolkit/bigDonutSlider.h"

#include "framework/LEditText.h"
#include "framework/LStream.h"
#include "framework/LWindow.h"
#include "framework/URegistrar.h"
#include "toolbox/events/Events.h"
#include "toolkit/DialSupport.h"

namespace {

constexpr ResIDT kFacePicture = 128;
constexpr ResIDT kFaceMask = 129;
constexpr ResIDT kKnobPicture = 130;
constexpr ResIDT kKnobMask = 131;
constexpr int kCentre = 40;  // of the 80-pixel face
constexpr double kRadius = 28;
constexpr int kKnobHalf = 12;
constexpr int kKnobSize = 24;

Rect DonutKnob(const Rect& frame, SInt32 value) {
  return toolkit::KnobRect(frame, kCentre, kCentre, kRadius, kKnobHalf, kKnobSize, value);
}

}  // namespace

bigDonutSlider::bigDonutSlider(LStream* stream) : LPane(stream) {
  *stream >> mEditFieldID;
  mFace = toolkit::MakePictureImage(kFacePicture);
  mKnob = toolkit::MakePictureImage(kKnobPicture);
  GrafPtr port = GetMacPort();
  // The window is looked up once, at construction, from the pane's port; without a port it stays
  // null and FindEditField gets a null window.
  mWindow = LWindow::FetchWindowObject(port ? GetWindowFromPort(port) : nullptr);
}

bigDonutSlider::~bigDonutSlider() {
  if (mFace) DisposeGWorld(mFace);
  if (mKnob) DisposeGWorld(mKnob);
}

void bigDonutSlider::RegisterClass(ClassIDT id) { URegistrar::RegisterClass<bigDonutSlider>(id); }

RgnHandle bigDonutSlider::getStructureRegion(RgnHandle out, Rect frame, short pictureID) {
  toolkit::MakeStructureRegion(out, frame, pictureID);
  return out;
}

LEditText* bigDonutSlider::FindEditField() const {
  return toolkit::FindMirrorField(mWindow, mEditFieldID);
}

void bigDonutSlider::ShowSelf() {
  // Without a field the value stays whatever it was, 0 for a new pane.
  if (LEditText* field = FindEditField()) mValue = toolkit::LeadingInteger(*field);
}

void bigDonutSlider::DrawSelf() {
  FocusDraw();
  Rect frame;
  CalcLocalFrameRect(frame);
  ApplyForeAndBackColors();  // the pane's colours, down to its window's theme brush
  EraseRect(&frame);
  const Rect face{0, 0, 80, 80};
  // The face picture goes through mask 129 and the knob through mask 131, so only their masked
  // pixels cover the erased frame.
  toolkit::CopyThroughMask(mFace, face, frame, kFaceMask);
  const Rect knob{0, 0, kKnobSize, kKnobSize};
  toolkit::CopyThroughMask(mKnob, knob, DonutKnob(frame, mValue), kKnobMask);
}

void bigDonutSlider::ClickSelf(const SMouseDownEvent& mouseDown) {
  const Point click = mouseDown.wherePort;
  Rect port;
  CalcPortFrameRect(port);
  const Point centre{SInt16((port.top + port.bottom) / 2), SInt16((port.left + port.right) / 2)};
  LEditText* field = FindEditField();
  // A click off the knob does nothing at all: no tracking and no broadcast.
  if (!toolkit::StrictlyInside(click, DonutKnob(port, mValue))) return;

  FocusDraw();
  Point last;
  GetMouse(&last);
  LocalToPortPoint(last);
  while (StillDown()) {
    FocusDraw();
    Point mouse;
    GetMouse(&mouse);
    LocalToPortPoint(mouse);
    // Polling continues without redrawing until the mouse actually moves.
    if (EqualPt(mouse, last)) continue;
    const SInt32 a = toolkit::ScreenAngle(SInt16(mouse.h - centre.h), SInt16(mouse.v - centre.v));
    // The angle is measured from the pane's centre in port coordinates, which is why each mouse
    // point is converted with LocalToPortPoint first.
    mValue = 360 - a;
    if (field) {
      toolkit::WriteValue(*field, mValue);
      field->FocusDraw();
      field->Draw(nullptr);
    }
    Draw(nullptr);
    last = mouse;
  }
  // Sent once on release, also when the mouse never moved and the value is unchanged.
  BroadcastMessage(msg_ControlHit, this);
}
