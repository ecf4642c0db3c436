// The URL caption's contextual menu: the layout's commands, then "Copy URL to Clipboard",
// which sends 'Cu2C' to the application.
#pragma once

#include "framework/LCMAttachment.h"

class CCMURLAttachment : public LCMAttachment {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("Cu2C");

  explicit CCMURLAttachment(LStream* stream);
  CCMURLAttachment(LCommander* target, PaneIDT targetPaneID);
  ~CCMURLAttachment() override;

  void PopulateMenu(MenuRef menu) override;
};
