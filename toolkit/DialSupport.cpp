/*
 * Turns pictures from the resource file into offscreen 32-bit images, or into 1-bit masks made
 * into regions, and copies an image to the current port through such a mask. The rest computes the
 * knob's place and the angle of a mouse offset, and reads or writes an integer in an edit field.
 */
#include "toolkit/DialSupport.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/LEditText.h"
#include "framework/LWindow.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/resources/Resources.h"

namespace toolkit {
namespace {

// A picture of the resource file as a picture of our own (KillPicture it): the resource holds
// its size and frame, big-endian, then the PNG image it was made from.
PicHandle LoadPicture(ResIDT id) {
  Handle res = GetResource(FourCC("PICT"), id);
  if (!res) return nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(*res);
  const std::size_t size = std::size_t(GetHandleSize(res));
  constexpr std::size_t kHeader = 10;
  PicHandle pic = nullptr;
  // The 10-byte header is skipped and a PNG after it is decoded. Otherwise the whole resource, if
  // it is at least a Picture long, is copied into a new handle, so releasing the resource leaves
  // the returned picture intact.
  if (size > kHeader && toolbox::quickdraw::IsPNG(bytes + kHeader, size - kHeader)) {
    pic = toolbox::quickdraw::NewPictureFromPNG(bytes + kHeader, size - kHeader);
  } else if (size >= sizeof(Picture)) {
    // Already a picture as the toolbox keeps them in memory.
    Handle copy = NewHandle(Size(size));
    if (copy) {
      std::memcpy(*copy, bytes, size);
      pic = reinterpret_cast<PicHandle>(copy);
    }
  }
  ReleaseResource(res);
  return pic;
}

// Draws into the world and comes back to the port that was current.
class StWorld {
 public:
  explicit StWorld(GWorldPtr world) {
    GetGWorld(&mPort, &mDevice);
    SetGWorld(world, nullptr);
  }
  ~StWorld() { SetGWorld(mPort, mDevice); }

 private:
  CGrafPtr mPort = nullptr;
  GDHandle mDevice = nullptr;
};

}  // namespace

GWorldPtr MakePictureImage(ResIDT pictureID) {
  PicHandle pic = LoadPicture(pictureID);
  if (!pic) return nullptr;
  Rect frame;
  QDGetPictureBounds(pic, &frame);
  GWorldPtr world = nullptr;
  // A failed allocation gives a null world, which CopyThroughMask draws nothing for; the caller
  // disposes of any world that is made.
  if (NewGWorld(&world, 32, &frame, nullptr, nullptr, 0) != noErr) world = nullptr;
  if (world) {
    StWorld draw(world);
    EraseRect(&frame);
    DrawPicture(pic, &frame);
  }
  KillPicture(pic);
  return world;
}

void MakeStructureRegion(RgnHandle out, const Rect& frame, ResIDT pictureID) {
  if (!out) return;
  SetEmptyRgn(out);
  PicHandle pic = LoadPicture(pictureID);
  if (!pic) return;
  GWorldPtr world = nullptr;
  // The 1-bit world spans `frame` itself, so the region comes out in the coordinates of the
  // destination it will clip.
  if (NewGWorld(&world, 1, &frame, nullptr, nullptr, 0) == noErr && world) {
    {
      StWorld draw(world);
      EraseRect(&frame);
      DrawPicture(pic, &frame);
    }
    BitMapToRegion(out, GetPortBitMapForCopyBits(world));
    DisposeGWorld(world);
  }
  KillPicture(pic);
}

void CopyThroughMask(GWorldPtr image, const Rect& source, const Rect& dest, ResIDT maskID) {
  if (!image) return;
  GrafPtr port = nullptr;
  GetPort(&port);
  RgnHandle mask = NewRgn();
  MakeStructureRegion(mask, dest, maskID);
  SetPort(port);
  RGBColor fore, back;
  GetForeColor(&fore);
  GetBackColor(&back);
  // A black foreground and white background make srcCopy copy the image's colours unchanged; the
  // caller's colours are restored afterwards.
  ForeColor(blackColor);
  BackColor(whiteColor);
  CopyBits(GetPortBitMapForCopyBits(image), GetPortBitMapForCopyBits(port), &source, &dest,
           srcCopy, mask);
  RGBForeColor(&fore);
  RGBBackColor(&back);
  DisposeRgn(mask);
}

// Degrees run counter-clockwise from east, and the sine is subtracted because screen v grows
// downward. With offsets 20, radius 10, half 2 and 90 degrees, the top is frame.top + 8 and the
// left is frame.left + 18.
Rect KnobRect(const Rect& frame, int offsetH, int offsetV, double radius, int half, int size,
              SInt32 degrees) {
  const double a = double(degrees) * M_PI / 180.0;
  const int left = frame.left + int(std::nearbyint(offsetH + radius * std::cos(a))) - half;
  const int top = frame.top + int(std::nearbyint(offsetV - radius * std::sin(a))) - half;
  return Rect{SInt16(top), SInt16(left), SInt16(top + size), SInt16(left + size)};
}

// Answers degrees clockwise from east on screen, truncated toward zero, from 0 to 359. For
// example, dx 10 and dy 5 gives 26. A dx of 0 gives 90 below the centre and 270 above it, and also
// 270 when dy is 0 as well.
SInt32 ScreenAngle(SInt16 dx, SInt16 dy) {
  auto deg = [](float quotient) {
    const float t = float(std::atan(double(quotient)));
    return double(t) * 180.0 / M_PI;
  };
  if (dx == 0) return dy > 0 ? 90 : 270;
  if (dx > 0 && dy >= 0) return SInt32(deg(float(dy) / float(dx)));
  if (dx < 0 && dy >= 0) return SInt32(180.0 - deg(float(dy) / float(-dx)));
  if (dx > 0) return SInt32(360.0 - deg(float(-dy) / float(dx)));
  return SInt32(180.0 + deg(float(dy) / float(dx)));
}

// Edges do not count: for the knob {18,28,23,33}, only h 29 to 32 and v 19 to 22 are inside.
bool StrictlyInside(Point p, const Rect& r) {
  return r.left < p.h && p.h < r.right && r.top < p.v && p.v < r.bottom;
}

LEditText* FindMirrorField(LWindow* window, PaneIDT fieldID) {
  if (fieldID == 0 || !window) return nullptr;
  return dynamic_cast<LEditText*>(window->FindPaneByID(fieldID));
}

SInt32 LeadingInteger(const LEditText& field) {
  char text[33] = {0};
  const SInt32 length = field.GetText(text, 32);  // the whole text's length
  // GetText reports the whole length, which may exceed the 32 bytes it filled, so the terminator
  // goes at the smaller of the two.
  text[length > 0 ? (length < 32 ? length : 32) : 0] = 0;
  // strtol stops at the first non-digit, so "45 deg" gives 45 and text without digits gives 0. The
  // clamps keep a 64-bit long within SInt32.
  const long v = std::strtol(text, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return SInt32(v);
}

void WriteValue(LEditText& field, SInt32 value) {
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%d", int(value));
  field.SetText(text, n);
}

}  // namespace toolkit
