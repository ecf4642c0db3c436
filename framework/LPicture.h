// A view that shows a 'PICT' resource at its top left, at the picture's own size; the image
// takes the picture's size so that a scroller around it scrolls over the whole picture.
#pragma once

#include "framework/LView.h"

class LPicture : public LView {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("pict");

  // The view record, then the picture's resource ID (SInt16; 0 for none).
  explicit LPicture(LStream* stream);
  LPicture(const SPaneInfo& info, const SViewInfo& viewInfo, ResIDT pictureID);
  ~LPicture() override;

  ResIDT GetPictureID() const { return mPictureID; }
  virtual void SetPictureID(ResIDT pictureID);

 protected:
  void DrawSelf() override;
  void AdaptImageToPicture();

  ResIDT mPictureID = 0;
};
