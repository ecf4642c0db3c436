// The grayscale look of a text field: the theme's edit frame just outside the text area (the
// pane's frame inset by 3) and, while the field is the keyboard target, the focus ring
// outside that; without the target the ring's place is erased.
#pragma once

#include "framework/LControlImp.h"

class LGAEditTextImp : public LControlImp {
 public:
  explicit LGAEditTextImp(LStream* stream = nullptr);

  void DrawSelf() override;
  // Draws or erases the focus ring round `rect`, in the grayscale look.
  virtual void DrawFocusBorder(const Rect& rect, Boolean hasFocus);
  // Is the pane the keyboard target?
  Boolean PaneHasFocus() const;
};
