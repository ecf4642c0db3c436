// A pane that shows the running program's own icon in its frame, dimmed while the pane is
// inactive or disabled.
#pragma once

#include "framework/LPane.h"

class LApplicationIcon : public LPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("icnA");

  explicit LApplicationIcon(LStream* stream);  // the pane record alone

  static void RegisterClass(ClassIDT id = class_ID);

 protected:
  void DrawSelf() override;
  // The icon looks different active and inactive, enabled and disabled: each change redraws.
  void ActivateSelf() override { Refresh(); }
  void DeactivateSelf() override { Refresh(); }
  void EnableSelf() override { Refresh(); }
  void DisableSelf() override { Refresh(); }

 private:
  Handle mIconRef = nullptr;  // the icon while it is drawn; fetched and released each time
};
