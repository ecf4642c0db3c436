/*
 * Shows a picture resource in a view and sizes the view's image to the picture's bounds. The
 * resource ID comes from the stream or from the constructor. The 'PICT' is looked up again each
 * time the image is adapted and each time the view draws.
 */
#include "framework/LPicture.h"

#include "framework/LStream.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/resources/Resources.h"

namespace {

PicHandle LoadPicture(ResIDT id) {
  // An ID of 0 means no picture, and the resource lookup is skipped.
  if (id == 0) return nullptr;
  Handle h = GetResource(FourCC("PICT"), id);
  // Too short to hold the picture's size and frame: nothing of it may be read.
  if (!h || !*h || GetHandleSize(h) < Size(sizeof(Picture))) return nullptr;
  return reinterpret_cast<PicHandle>(h);
}

}  // namespace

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
  // The image is resized before Refresh, so the redraw uses the new picture's size.
  Refresh();
}

void LPicture::AdaptImageToPicture() {
  PicHandle pic = LoadPicture(mPictureID);
  // A missing or too-short resource leaves the image at its previous size.
  if (pic == nullptr) return;
  Rect bounds;
  QDGetPictureBounds(pic, &bounds);
  ResizeImageTo(bounds.right - bounds.left, bounds.bottom - bounds.top, false);
}

void LPicture::DrawSelf() {
  PicHandle pic = LoadPicture(mPictureID);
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
  // Worked example: frame.left 0, frame location 50 and image location 30 give left -20, so the
  // picture moves with the image as it scrolls.
  const SInt16 left = static_cast<SInt16>(frame.left - (frameLocation.h - image.h));
  const SInt16 top = static_cast<SInt16>(frame.top - (frameLocation.v - image.v));
  // A Rect holds top, left, bottom, right. The destination keeps the picture's own width and
  // height, so the picture is drawn unscaled.
  Rect dst{top, left, static_cast<SInt16>(top + bounds.bottom - bounds.top),
           static_cast<SInt16>(left + bounds.right - bounds.left)};
  DrawPicture(pic, &dst);
}
