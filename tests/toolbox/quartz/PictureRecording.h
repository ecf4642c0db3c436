// Pictures recorded in the current port and opened as Quartz pictures, for the tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quartz/QDPict.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace quartztest {

// Records what `draw` does into a picture of w × h, clipped to it.
inline PicHandle RecordPicture(const std::function<void()>& draw, SInt16 w, SInt16 h) {
  OpenCPicParams params;
  params.srcRect = Rect{0, 0, h, w};
  PicHandle pic = OpenCPicture(&params);
  ClipRect(&params.srcRect);
  draw();
  ClosePicture();
  return pic;
}

// The picture's bytes as a Quartz picture; null when they do not read.
inline QDPictRef ToQDPict(PicHandle pic) {
  HLock(reinterpret_cast<Handle>(pic));
  CGDataProviderRef provider = CGDataProviderCreateWithData(
      nullptr, *pic, std::size_t(GetHandleSize(reinterpret_cast<Handle>(pic))), nullptr);
  QDPictRef p = QDPictCreateWithProvider(provider);
  CGDataProviderRelease(provider);
  HUnlock(reinterpret_cast<Handle>(pic));
  return p;
}

// Plays the picture through Quartz into the port, in `rect` (its own bounds by default).
inline void DrawThroughQuartz(PicHandle pic, CGrafPtr port, const CGRect* rect = nullptr) {
  QDPictRef p = ToQDPict(pic);
  ASSERT_NE(p, nullptr);
  CGContextRef c = nullptr;
  ASSERT_EQ(CreateCGContextForPort(port, &c), noErr);
  CGContextSaveGState(c);
  EXPECT_EQ(QDPictDrawToCGContext(c, rect ? *rect : QDPictGetBounds(p), p), noErr);
  CGContextRestoreGState(c);
  CGContextFlush(c);
  CGContextRelease(c);
  QDPictRelease(p);
}

}  // namespace quartztest
