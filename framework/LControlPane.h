// A control whose drawing and tracking belong to an implementation object (LControlImp)
// built, when the pane is built, from its implementation class ID through the class registry.
#pragma once

#include <memory>

#include "framework/LControl.h"
#include "framework/URegistrar.h"
#include "toolbox/controls/Controls.h"

class LControlImp;

class LControlPane : public LControl {
 public:
  // The pane and control records, then the implementation's own data.
  LControlPane(LStream* stream, ClassIDT impID);
  // A pane made in code; the implementation gets kind, title and text traits.
  LControlPane(const SPaneInfo& info, ClassIDT impID, SInt16 controlKind, ConstStringPtr title,
               ResIDT textTraitsID, MessageT valueMessage, SInt32 value, SInt32 minValue,
               SInt32 maxValue);
  ~LControlPane() override;

  LControlImp* GetControlImp() const { return mControlImp.get(); }
  ClassIDT GetImpID() const { return mImpID; }
  ControlRef GetMacControl() const;
  // Builds the implementation object of class impID; with a stream it reads its data.
  virtual void MakeControlImp(ClassIDT impID, LStream* stream);

  void SetValue(SInt32 value) override;
  void SetMinValue(SInt32 minValue) override;
  void SetMaxValue(SInt32 maxValue) override;
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStringPtr descriptor) override;
  virtual void SetTextTraitsID(ResIDT textTraitsID);
  virtual ResIDT GetTextTraitsID() const;

  SInt16 FindHotSpot(Point point) const override;
  Boolean PointInHotSpot(Point point, SInt16 hotSpot) const override;
  Boolean TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers) override;
  void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) override;
  void SimulateHotSpotClick(SInt16 hotSpot) override;

  // The track step of scroll bars and sliders: the arrows step by one, the page parts by a
  // page (the view size, else a tenth of the range, at least 1).
  SInt32 GetPageSize() const;
  void StepForPart(SInt16 hotSpot);

  virtual Boolean SetDataTag(SInt16 partCode, FourCharCode tag, Size dataSize, void* dataPtr);
  virtual Boolean GetDataTag(SInt16 partCode, FourCharCode tag, Size bufferSize,
                             void* dataPtr, Size* outDataSize = nullptr) const;
  virtual void IdleControl();
  virtual void FocusImp();
  virtual Boolean SupportsCalcBestRect() const;
  virtual void CalcBestControlRect(SInt16& outWidth, SInt16& outHeight,
                                   SInt16& outBaselineOffset) const;

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) override;
  void FinishCreateSelf() override;
  void DrawSelf() override;

 protected:
  // Reads only the pane and control records: a class whose own data comes next makes its
  // implementation itself once it has read it (MakeControlImp without a stream, then Init).
  explicit LControlPane(LStream* stream);

  void ShowSelf() override;
  void HideSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;

  // Whether the last tracking changed the value itself (auto-switching toolbox controls).
  Boolean ValueChangedWhileTracking() const { return mValueChangedWhileTracking; }

  std::unique_ptr<LControlImp> mControlImp;
  ClassIDT mImpID = 0;
  Boolean mValueChangedWhileTracking = false;
};
