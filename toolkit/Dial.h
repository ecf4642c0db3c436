// A 34-pixel dial with a 5-pixel knob that the user drags around its centre to set an angle
// in whole degrees (0 to 359), with a pressed look while the knob is held and an inactive
// look. The value can be mirrored in an edit field of the window; releasing the mouse
// after a drag broadcasts msg_ControlHit.
#pragma once

#include "framework/LBroadcaster.h"
#include "framework/LPane.h"
#include "toolbox/quickdraw/QuickDraw.h"

class LEditText;
class LWindow;

class Dial : public LPane, public LBroadcaster {
 public:
  static constexpr ClassIDT class_ID = FourCC("dial");

  explicit Dial(LStream* stream);  // pane record, then the edit field ID
  ~Dial() override;

  static void RegisterClass(ClassIDT id = class_ID);

  // The angle in degrees, counter-clockwise from east.
  SInt32 GetCurrentValue() const { return mValue; }
  void SetCurrentValue(SInt32 value) { mValue = value; }
  SInt16 GetEditFieldID() const { return mEditFieldID; }
  Boolean IsPressed() const { return mPressed; }

  // `out` becomes the region of the black pixels of the picture drawn into `frame`.
  RgnHandle getStructureRegionDial(RgnHandle out, Rect frame, short pictureID);

 protected:
  void ShowSelf() override;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void ActivateSelf() override;
  void DeactivateSelf() override;

 private:
  LEditText* FindEditField() const;
  // The knob's rectangle for the frame (local or port coordinates alike).
  Rect KnobFor(const Rect& frame) const;

  LWindow* mWindow = nullptr;
  SInt32 mValue = 0;
  SInt16 mEditFieldID = 0;
  Boolean mPressed = false;
  GWorldPtr mFace = nullptr;          // picture 132
  GWorldPtr mInactiveFace = nullptr;  // picture 134
  GWorldPtr mPressedFace = nullptr;   // picture 135
  GWorldPtr mKnob = nullptr;          // picture 136
  GWorldPtr mInactiveKnob = nullptr;  // picture 138
};
