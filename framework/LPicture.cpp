#include "framework/LPicture.h"

#include "framework/LStream.h"
#include "framework/PictureResource.h"
#include "toolbox/quickdraw/QDPictures.h"

LPicture::LPicture(LStream* stream) : LView(stream) {
  SInt16 id = 0;
  *stream >> id;
  mPictureID = id;
  AdaptImageToPicture();
}

LPicture::LPicture(const SPaneInfo& info, const SViewInfo& viewInfo, ResIDT pictureID)
    : LView(info, viewInfo), mPictureID(pictureID) {
  AdaptImageToPicture();
}

LPicture::~LPicture() = default;

void LPicture::SetPictureID(ResIDT pictureID) {
  mPictureID = pictureID;
  AdaptImageToPicture();
  Refresh();
}

void LPicture::AdaptImageToPicture() {
  // The resource holds its frame big-endian before the image: the picture made from it has
  // the frame in the host's order.
  if (mPictureID == 0) return;
  const framework::StPictureResource picture(mPictureID);
  PicHandle pic = picture.Get();
  if (pic == nullptr) return;
  Rect bounds;
  QDGetPictureBounds(pic, &bounds);
  ResizeImageTo(bounds.right - bounds.left, bounds.bottom - bounds.top, false);
}

void LPicture::DrawSelf() {
  if (mPictureID == 0) return;
  const framework::StPictureResource picture(mPictureID);
  PicHandle pic = picture.Get();
  if (pic == nullptr) return;
  Rect bounds;
  QDGetPictureBounds(pic, &bounds);
  // The picture's top left at the image's top left (local coordinates of the view's image).
  Rect frame;
  CalcLocalFrameRect(frame);
  SPoint32 image;
  GetImageLocation(image);
  SPoint32 frameLocation;
  GetFrameLocation(frameLocation);
  const SInt16 left = static_cast<SInt16>(frame.left - (frameLocation.h - image.h));
  const SInt16 top = static_cast<SInt16>(frame.top - (frameLocation.v - image.v));
  Rect dst{top, left, static_cast<SInt16>(top + bounds.bottom - bounds.top),
           static_cast<SInt16>(left + bounds.right - bounds.left)};
  DrawPicture(pic, &dst);
}
