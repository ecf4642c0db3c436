/*
 * Loads a 'PICT' resource, skips its 10-byte header and decodes the PNG bytes after it into a
 * picture; StPictureResource kills that picture when it goes.
 */
#include "framework/PictureResource.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/resources/Resources.h"

namespace framework {

namespace {
// Picture size (2 bytes) and frame (8 bytes) come before the image.
constexpr Size kResourceHeader = 10;
}  // namespace

PicHandle NewPictureFromResource(ResIDT id) {
  Handle h = GetResource(FourCC("PICT"), id);
  if (!h || !*h) return nullptr;
  const Size size = GetHandleSize(h);
  // A resource of 10 bytes is all header and has no image bytes, so it gives nullptr.
  if (size <= kResourceHeader) return nullptr;
  return toolbox::quickdraw::NewPictureFromPNG(*h + kResourceHeader,
                                               std::size_t(size - kResourceHeader));
}

StPictureResource::~StPictureResource() {
  if (mPicture) KillPicture(mPicture);
}

}  // namespace framework
