// The Appearance static text: the descriptor is the control's text. On a textured window the
// imp draws the text itself straight onto the texture, without the control.
#pragma once

#include "framework/LAMControlImp.h"

class LAMStaticTextImp : public LAMControlImp {
 public:
  explicit LAMStaticTextImp(LStream* stream = nullptr);
  ~LAMStaticTextImp() override;
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStringPtr descriptor) override;
  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
  void DrawSelf() override;
  // On a texture the pane draws its text itself.
  Boolean ToolboxDrawsPaneLook() const override { return !IsOnTexturedWindow(); }
};
