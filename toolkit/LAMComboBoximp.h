// The combo box's implementation object: draws the field's edit frame, its focus ring and
// the arrow picture (PICT 1 active, 3 active in the Graphite variant, 2 inactive or
// disabled), with the textured look's colour sets on textured windows. The combo box draws
// its own text first.
#pragma once

#include "framework/LAMControlImp.h"

class LAMComboBoximp : public LAMControlImp {
 public:
  static constexpr ClassIDT class_ID = FourCC("icom");
  static constexpr ResIDT kArrowPicture = 1;
  static constexpr ResIDT kArrowPictureInactive = 2;
  static constexpr ResIDT kArrowPictureGraphite = 3;

  explicit LAMComboBoximp(LStream* stream = nullptr);
  ~LAMComboBoximp() override;

  static void RegisterClass(ClassIDT id = class_ID);

  void DrawSelf() override;
  // The combo box draws its text and this object its frame: the toolbox control never shows.
  Boolean ToolboxDrawsPaneLook() const override { return false; }
  void DrawFocusBorder(const Rect& rect, Boolean hasFocus);

  // The arrow picture for the pane's state and the theme's variant.
  ResIDT ArrowPictureID() const;
  // Where the arrow picture goes, for a frame inset by 3 pixels.
  static Rect ArrowRect(const Rect& insetFrame, Boolean small);
};
