// The implementation of LRoundButtonControl: finds the button's icon (an icon family of the
// program's resources, registered with Icon Services, or one of the system's icons), makes
// the toolbox's round button, normal or large, showing it, and gives it a colour procedure
// that paints its background with colour set E on textured windows.
#pragma once

#include "framework/LAMControlImp.h"
#include "toolbox/icons/IconServices.h"

class LAMRoundButtonControlimp : public LAMControlImp {
 public:
  static constexpr ClassIDT class_ID = FourCC("rdcb");
  // Under which the program's icons are registered.
  static constexpr OSType kIconCreator = FourCC("DeMo");
  static constexpr OSType kIconType = FourCC("ics8");

  explicit LAMRoundButtonControlimp(LStream* stream = nullptr);
  ~LAMRoundButtonControlimp() override;

  static void RegisterClass(ClassIDT id = class_ID);

  // System icon type, icon resource ID, the normal-size byte, then the framework's
  // implementation data (kind, text traits and title, read but not used), which makes the
  // control.
  void Init(LControlPane* controlPane, LStream* stream) override;
  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;

  IconRef GetIconRef() const { return mIconRef; }
  Boolean IsNormalSize() const { return mNormalSize; }

  // The colour procedure of the class: the framework's, with set E as the textured
  // background.
  static OSStatus CustomControlColorProcDisclosure(ControlRef control, SInt16 message,
                                                   SInt16 depth, Boolean isColorDevice);

 private:
  void FindIcon();

  Boolean mNormalSize = true;
  SInt16 mIconResID = 0;
  OSType mSystemIconType = 0;
  IconRef mIconRef = nullptr;
};
