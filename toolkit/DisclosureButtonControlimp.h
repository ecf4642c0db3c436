// The implementation of DisclosureButtonControl: makes the toolbox's disclosure button
// (switching itself on each click when the layout asks for auto-toggle) and gives it a
// colour procedure that paints its background with colour set C on textured windows.
#pragma once

#include "framework/LAMControlImp.h"

class DisclosureButtonControlimp : public LAMControlImp {
 public:
  static constexpr ClassIDT class_ID = FourCC("idcb");

  explicit DisclosureButtonControlimp(LStream* stream = nullptr);
  ~DisclosureButtonControlimp() override;

  static void RegisterClass(ClassIDT id = class_ID);

  // The auto-toggle byte, then the framework's implementation data (kind, text traits and
  // title, read but not used), which makes the control.
  void Init(LControlPane* controlPane, LStream* stream) override;
  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;

  Boolean GetAutoToggle() const { return mAutoToggle; }

  // The colour procedure of the class: the framework's, with set C as the textured
  // background.
  static OSStatus CustomControlColorProcDisclosure(ControlRef control, SInt16 message,
                                                   SInt16 depth, Boolean isColorDevice);

 private:
  Boolean mAutoToggle = true;
};
