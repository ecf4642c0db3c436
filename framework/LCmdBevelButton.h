// A bevel button that sends a command: after the implementation data comes the command
// number (SInt32), sent to the target commander when the button is clicked.
#pragma once

#include "framework/LControlPane.h"

class LCmdBevelButton : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("cbbt");
  static constexpr ClassIDT imp_class_ID = FourCC("ibbt");

  LCmdBevelButton(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LCmdBevelButton() override;
  void HotSpotResult(SInt16 hotSpot) override;
  CommandT GetCommand() const { return mCommand; }
  void SetCommand(CommandT command) { mCommand = command; }
 private:
  CommandT mCommand = 0;
};
