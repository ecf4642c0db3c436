// What draws and tracks a control pane: an implementation object the pane makes from its
// implementation class ID, so that the same pane class draws as an Appearance control or in
// the grayscale look depending on what the registry holds for that ID. This base draws
// nothing and has one hot spot, the whole frame.
#pragma once

#include "framework/FrameworkTypes.h"
#include "toolbox/controls/Controls.h"

class LControlPane;
class LStream;

class LControlImp {
 public:
  explicit LControlImp(LStream* stream = nullptr);
  virtual ~LControlImp();

  // Reads the implementation data (kind SInt16, text traits ID SInt16, title Str255) and
  // calls the other Init.
  virtual void Init(LControlPane* controlPane, LStream* stream);
  virtual void Init(LControlPane* controlPane, SInt16 controlKind, ConstStringPtr title,
                    ResIDT textTraitsID, SInt32 refCon);
  // Makes the toolbox control, for the implementations that have one.
  virtual void MakeMacControl(ConstStringPtr title, SInt32 refCon);
  virtual void FinishCreateSelf() {}

  LControlPane* GetControlPane() const { return mControlPane; }
  virtual ControlRef GetMacControl() const { return nullptr; }
  SInt16 GetControlKind() const { return mControlKind; }
  ResIDT GetTextTraitsID() const { return mTextTraitsID; }
  virtual void SetTextTraitsID(ResIDT textTraitsID) { mTextTraitsID = textTraitsID; }

  virtual StringPtr GetDescriptor(Str255 outDescriptor) const;
  virtual void SetDescriptor(ConstStringPtr descriptor);

  virtual void SetValue(SInt32 value) {}
  virtual void SetMinValue(SInt32 minValue) {}
  virtual void SetMaxValue(SInt32 maxValue) {}
  virtual void PostSetValue() {}

  // Hot spots, in the pane's local coordinates.
  virtual SInt16 FindHotSpot(Point point) const;
  virtual Boolean PointInHotSpot(Point point, SInt16 hotSpot) const;
  // true: the implementation tracked the click itself; outReleasedInside tells the result.
  virtual Boolean TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers,
                               Boolean& outReleasedInside);
  virtual void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) {}
  virtual void DoneTracking(SInt16 hotSpot, Boolean goodTrack) {}

  virtual void DrawSelf() {}
  virtual void FocusImp() {}
  virtual void IdleControl() {}

  // Data of the toolbox control; false when there is none or it refuses the tag.
  virtual Boolean SetDataTag(SInt16 partCode, FourCharCode tag, Size dataSize, void* dataPtr);
  virtual Boolean GetDataTag(SInt16 partCode, FourCharCode tag, Size bufferSize, void* dataPtr,
                             Size* outDataSize = nullptr) const;

  virtual void Activate() {}
  virtual void Deactivate() {}
  virtual void Enable() {}
  virtual void Disable() {}
  virtual void Show() {}
  virtual void Hide() {}
  virtual void Hilite(SInt16 partCode) {}
  // The pane moved or changed size: the toolbox control follows.
  virtual void FrameChanged() {}

  virtual Boolean SupportsCalcBestRect() const { return false; }
  virtual void CalcBestControlRect(SInt16& outWidth, SInt16& outHeight,
                                   SInt16& outBaselineOffset) const;

  // Keys the implementation handles (edit fields); false when not handled.
  virtual Boolean HandleKeyPress(const EventRecord& keyEvent) { return false; }

 protected:
  LControlPane* mControlPane = nullptr;
  SInt16 mControlKind = 0;
  ResIDT mTextTraitsID = 0;
  Str255 mTitle = {0};
};
