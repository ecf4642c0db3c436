// Pictures: recording the drawing calls made on the current port between OpenCPicture and
// ClosePicture, and playing them back, scaled from the picture's frame to any rectangle.
// Pictures made from PNG data (the picture resources) draw their image scaled.
#pragma once

#include <cstddef>

#include "toolbox/quickdraw/QDTypes.h"

// Starts recording on the current port; drawing is hidden until ClosePicture. Opening a
// second picture on the same port while one is open returns nullptr.
PicHandle OpenCPicture(const OpenCPicParams* newHeader);
PicHandle OpenPicture(const Rect* picFrame);
void ClosePicture();
void KillPicture(PicHandle pic);
// Plays the picture back on the current port, its frame mapped onto dstRect. The port's
// pen, colours, text state and clip are restored afterwards; the picture's clips are
// intersected with the port's clip.
void DrawPicture(PicHandle pic, const Rect* dstRect);
Rect* QDGetPictureBounds(PicHandle pic, Rect* outRect);

namespace toolbox::quickdraw {

// A picture holding a PNG image, its frame (0, 0, height, width); nullptr when the bytes are
// no PNG image.
PicHandle NewPictureFromPNG(const void* bytes, std::size_t size);
// Renders the picture at its frame size on white and writes it as a PNG file.
bool WritePictureToPNG(PicHandle pic, const char* path);

}  // namespace toolbox::quickdraw
