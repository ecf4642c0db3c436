// Tabs: after the implementation data come the tab names (UInt16 count, then Str255s);
// the value is the chosen tab, from 1.
#pragma once

#include "framework/LControlPane.h"

class LTabsControl : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("tabs");
  static constexpr ClassIDT imp_class_ID = FourCC("itab");

  LTabsControl(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LTabsControl() override;
  void HotSpotResult(SInt16 hotSpot) override;
};
