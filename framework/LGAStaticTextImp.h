// Static text in the grayscale look: the title drawn in the pane's frame with the font,
// colour and justification of its text traits, wrapped at the frame's width, greyed when the
// pane is inactive or disabled. No toolbox control is made.
#pragma once

#include "framework/LControlImp.h"

class LGAStaticTextImp : public LControlImp {
 public:
  explicit LGAStaticTextImp(LStream* stream = nullptr);

  void DrawSelf() override;
  void SetDescriptor(ConstStringPtr descriptor) override;
};
