/*
 * Reads a tab count and the tab names after the control data, storing name i as tab info on part
 * i; clicking a tab makes that tab the value.
 */
#include "framework/LTabsControl.h"
#include "framework/LStream.h"

LTabsControl::LTabsControl(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
  UInt16 count = 0;
  *stream >> count;
  for (UInt16 i = 1; i <= count; ++i) {
    ControlTabInfoRec info;
    *stream >> info.name;
    SetDataTag(static_cast<SInt16>(i), kControlTabInfoTag, sizeof info, &info);
  }
}

LTabsControl::~LTabsControl() = default;

void LTabsControl::HotSpotResult(SInt16 hotSpot) {
  if (hotSpot > 0) SetValue(hotSpot);
}
