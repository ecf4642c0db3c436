// A round push button showing an icon: a control pane whose toolbox control is made by
// LAMRoundButtonControlimp. A click released inside broadcasts the value message with the
// pane itself as the parameter, whatever the message.
#pragma once

#include "framework/LControlPane.h"

class LRoundButtonControl : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("rcbc");
  static constexpr ClassIDT imp_class_ID = FourCC("rdcb");

  LRoundButtonControl(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LRoundButtonControl() override;

  static void RegisterClass(ClassIDT id = class_ID);

  void HotSpotResult(SInt16 hotSpot) override;
};
