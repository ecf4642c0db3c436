// The round disclosure button that expands and collapses a panel: a control pane whose
// toolbox control is made by DisclosureButtonControlimp. It starts with the layout's value
// (0 closed, 1 open) and, when it switches itself, broadcasts its value message.
#pragma once

#include "framework/LControlPane.h"

class DisclosureButtonControl : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("dcbc");
  static constexpr ClassIDT imp_class_ID = FourCC("idcb");

  DisclosureButtonControl(LStream* stream, ClassIDT impID = imp_class_ID);
  ~DisclosureButtonControl() override;

  static void RegisterClass(ClassIDT id = class_ID);
};
