// An 80-pixel ring with a 24-pixel knob that the user drags around its centre to set an
// angle in whole degrees (1 to 360 once dragged; 0 at construction). The value can be mirrored
// in an edit field of the window; releasing the mouse after a drag broadcasts msg_ControlHit.
#pragma once

#include "framework/LBroadcaster.h"
#include "framework/LPane.h"
#include "toolbox/quickdraw/QuickDraw.h"

class LEditText;
class LWindow;

class bigDonutSlider : public LPane, public LBroadcaster {
 public:
  static constexpr ClassIDT class_ID = FourCC("donu");

  explicit bigDonutSlider(LStream* stream);  // pane record, then the edit field ID
  ~bigDonutSlider() override;

  static void RegisterClass(ClassIDT id = class_ID);

  // The angle in degrees, counter-clockwise from east.
  SInt32 GetCurrentValue() const { return mValue; }
  void SetCurrentValue(SInt32 value) { mValue = value; }
  SInt16 GetEditFieldID() const { return mEditFieldID; }

  // `out` becomes the region of the black pixels of the picture drawn into `frame`.
  RgnHandle getStructureRegion(RgnHandle out, Rect frame, short pictureID);

 protected:
  void ShowSelf() override;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;

 private:
  LEditText* FindEditField() const;

  LWindow* mWindow = nullptr;
  SInt32 mValue = 0;
  SInt16 mEditFieldID = 0;
  GWorldPtr mFace = nullptr;  // picture 128
  GWorldPtr mKnob = nullptr;  // picture 130
};
