// The search field's implementation object: draws everything of the field but its text.
// The rounded frame is put together from pictures (a middle piece and end pieces with and
// without the search and cancel buttons, active and inactive), the band round it and the
// frame area are erased first (with the textured palette on a textured window, so that the
// texture seems to go on round the field), and the focus ring is drawn while the field is
// the target. All of it stays inside the clip it finds, which it gives back.
#pragma once

#include "framework/LAMControlImp.h"

class LSearchField;

class LAMSearchFieldimp : public LAMControlImp {
 public:
  static constexpr ClassIDT class_ID = FourCC("isea");

  // The frame pieces.
  enum EPiece { kMiddle, kLeftWithSearch, kLeftPlain, kRightWithCancel, kRightPlain };

  explicit LAMSearchFieldimp(LStream* stream = nullptr);
  ~LAMSearchFieldimp() override;

  static void RegisterClass(ClassIDT id = class_ID);

  void DrawSelf() override;
  // The field draws its text and this object its frame: the toolbox control never shows.
  Boolean ToolboxDrawsPaneLook() const override { return false; }
  virtual void DrawFocusBorder(const Rect& rect, Boolean hasFocus);

  // The picture of a piece, active or not.
  static ResIDT PictureID(EPiece piece, Boolean active);
  // Where a piece goes for a local frame (only its top counts for the height).
  static Rect PieceRect(EPiece piece, const Rect& localFrame, Boolean hasSearchButton,
                        Boolean cancelShown);

 private:
  LSearchField* Field() const;
};
