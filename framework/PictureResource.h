// Picture resources as pictures to draw. A 'PICT' resource of the resource file holds its
// size and frame (big-endian) and then a PNG image; drawing wants the picture form QuickDraw
// plays back.
#pragma once

#include "framework/FrameworkTypes.h"
#include "toolbox/quickdraw/QDTypes.h"

namespace framework {

// The picture of 'PICT' resource `id`, its frame (0, 0, height, width), owned by the caller
// (KillPicture); nullptr when the resource is missing or holds no PNG image.
PicHandle NewPictureFromResource(ResIDT id);

// Owns such a picture for a scope.
class StPictureResource {
 public:
  explicit StPictureResource(ResIDT id) : mPicture(NewPictureFromResource(id)) {}
  ~StPictureResource();
  StPictureResource(const StPictureResource&) = delete;
  StPictureResource& operator=(const StPictureResource&) = delete;
  PicHandle Get() const { return mPicture; }

 private:
  PicHandle mPicture;
};

}  // namespace framework
