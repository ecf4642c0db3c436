// JPEG files of offscreen worlds and pictures, through WriteJPEG.
#include <string>

#include "toolbox/imageio/JPEGWriter.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace toolbox::imageio {

namespace {

// Points the view at the world's own pixels without copying; width and height come from the pixmap
// bounds. Fails on a null world or pixmap handle.
bool ViewOfWorld(GWorldPtr world, PixelBufferView* view, std::string* error) {
  PixMapHandle pixels = world ? GetGWorldPixMap(world) : nullptr;
  if (!pixels || !*pixels) {
    if (error) *error = "no offscreen world";
    return false;
  }
  Rect bounds;
  GetPixBounds(pixels, &bounds);
  *view = PixelBufferView{GetPixBaseAddr(pixels), bounds.right - bounds.left,
                          bounds.bottom - bounds.top, GetPixRowBytes(pixels)};
  return true;
}

}  // namespace

bool WriteJPEG(const std::string& path, GWorldPtr world, int quality, std::string* error) {
  PixelBufferView view;
  // Short-circuits: when no view can be made, WriteJPEG is not called and the error already set
  // stands.
  return ViewOfWorld(world, &view, error) && WriteJPEG(path, view, quality, error);
}

bool WriteJPEG(std::FILE* file, GWorldPtr world, int quality, std::string* error) {
  PixelBufferView view;
  return ViewOfWorld(world, &view, error) && WriteJPEG(file, view, quality, error);
}

bool WritePictureToJPEG(PicHandle picture, const std::string& path, int quality,
                        std::string* error) {
  if (!picture || !*picture) {
    if (error) *error = "no picture";
    return false;
  }
  const Rect frame = (*picture)->picFrame;
  // An origin-based rectangle of the frame's size: a frame of top 10, left 20, bottom 110, right
  // 220 gives bounds 0, 0, 100, 200, and DrawPicture maps the frame onto it.
  const Rect bounds{0, 0, SInt16(frame.bottom - frame.top), SInt16(frame.right - frame.left)};
  GWorldPtr world = nullptr;
  // Depth 32 gives the 0xAARRGGBB words that PixelBufferView expects.
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr) {
    if (error) *error = "no offscreen world of the picture's size";
    return false;
  }
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  // The current port and device are saved and restored around drawing so the caller's drawing
  // target is unchanged.
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  DrawPicture(picture, &bounds);
  SetGWorld(savedPort, savedDevice);
  const bool ok = WriteJPEG(path, world, quality, error);
  // The world is disposed whether or not the write succeeded.
  DisposeGWorld(world);
  return ok;
}

}  // namespace toolbox::imageio
