// A slider: the thumb carries the value while it moves.
#pragma once

#include "framework/LControlPane.h"

class LSlider : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("slid");
  static constexpr ClassIDT imp_class_ID = FourCC("isld");

  LSlider(LStream* stream, ClassIDT impID = imp_class_ID);
  // A slider made in code; numTickMarks 0 draws none. A non-directional thumb points
  // nowhere, a reversed one up or left.
  LSlider(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, SInt32 minValue,
          SInt32 maxValue, UInt16 numTickMarks, Boolean liveFeedback, Boolean nonDirectional,
          Boolean reverseDirection, ClassIDT impID = imp_class_ID);
  ~LSlider() override;
  void DoTrackAction(SInt16 hotSpot, SInt32 value) override;

  // The kind of toolbox slider those settings make.
  static SInt16 ControlKindFor(UInt16 numTickMarks, Boolean liveFeedback,
                               Boolean nonDirectional, Boolean reverseDirection);
};
