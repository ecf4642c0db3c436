// The whole drawing path of a 440 × 440 2D graph: white fill and frame, a red curve of 400
// joined segments, two axes with ticks and number labels; recorded as a picture, drawn
// anti-aliased through Quartz into a 32-bit offscreen world and copied to a window port.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGDataProvider.h"
#include "toolbox/quartz/QDPict.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

constexpr SInt16 kSize = 440;

// A window-sized port over a buffer of its own, standing in for the pane's window.
struct Window {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t(kSize) * kSize);
  CGrafPtr port = toolbox::quickdraw::NewBufferPort(pixels.data(), kSize * 4, kSize, kSize);
  ~Window() { toolbox::quickdraw::DisposeBufferPort(port); }
};

void Label(double value, SInt16 h, SInt16 v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  const SInt16 n = SInt16(std::strlen(text));
  MoveTo(SInt16(h - TextWidth(text, 0, n) / 2), v);
  DrawText(text, 0, n);
}

// What the graph records: the plot box cleared, the curve, then the axes of −5..5 with a tick
// every 0.1 and a label every unit.
PicHandle RecordGraph() {
  OpenCPicParams params;
  params.srcRect = Rect{0, 0, kSize, kSize};
  PicHandle pic = OpenCPicture(&params);
  ClipRect(&params.srcRect);
  PenNormal();
  PenPat(&GetQDGlobals()->white);
  PaintRect(&params.srcRect);
  FrameRect(&params.srcRect);
  PenNormal();

  RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  for (int i = 0; i <= 400; ++i) {
    const double x = -5 + 10.0 * i / 400;
    const SInt16 h = SInt16(20 + i);
    const SInt16 v = SInt16(220 - std::lround(40 * std::sin(2 * x) + 20 * std::cos(5 * x)));
    if (i == 0) MoveTo(h, v);
    else LineTo(h, v);
  }

  RGBColor black{0, 0, 0};
  RGBForeColor(&black);
  TextFont(applicationFont);
  TextSize(12);
  TextFace(normal);
  MoveTo(20, 220);
  LineTo(kSize - 20, 220);
  MoveTo(220, 20);
  LineTo(220, kSize - 20);
  for (int k = -50; k <= 50; ++k) {
    if (k == 0) continue;
    const SInt16 p = SInt16(220 + 4 * k);
    const bool major = k % 10 == 0;
    MoveTo(p, 220);
    LineTo(p, SInt16(220 - (major ? 8 : 3)));
    MoveTo(220, p);
    LineTo(SInt16(220 + (major ? 8 : 3)), p);
    if (major) {
      Label(k / 10.0, p, 237);
      Label(-k / 10.0, 200, SInt16(p + 5));
    }
  }
  ClosePicture();
  return pic;
}

// The picture played through Quartz into a fresh offscreen world, then copied to the window.
void RenderAndCopy(PicHandle pic, CGrafPtr window) {
  Rect bounds{0, 0, kSize, kSize};
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr) return;
  CGContextRef context = nullptr;
  CreateCGContextForPort(world, &context);
  HLock(reinterpret_cast<Handle>(pic));
  CGDataProviderRef provider = CGDataProviderCreateWithData(
      nullptr, *pic, std::size_t(GetHandleSize(reinterpret_cast<Handle>(pic))), nullptr);
  QDPictRef qdpict = QDPictCreateWithProvider(provider);
  if (qdpict) {
    CGContextSaveGState(context);
    QDPictDrawToCGContext(context, QDPictGetBounds(qdpict), qdpict);
    CGContextRestoreGState(context);
    CGContextFlush(context);
  }
  QDPictRelease(qdpict);
  CGDataProviderRelease(provider);
  HUnlock(reinterpret_cast<Handle>(pic));
  CGContextRelease(context);
  SetPort(window);
  CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(window), &bounds, &bounds,
           srcCopy, nullptr);
  DisposeGWorld(world);
}

void BM_WholeGraphPath(benchmark::State& state) {
  Window window;
  SetPort(window.port);
  for (auto _ : state) {
    SetPort(window.port);
    PicHandle pic = RecordGraph();
    RenderAndCopy(pic, window.port);
    KillPicture(pic);
    benchmark::DoNotOptimize(window.pixels.data());
  }
  // Z_BENCH_PNG=path writes the last frame, to look at what was timed.
  if (const char* path = std::getenv("Z_BENCH_PNG"))
    toolbox::quickdraw::WritePNG(path, window.pixels.data(), kSize * 4, kSize, kSize);
}
BENCHMARK(BM_WholeGraphPath)->Unit(benchmark::kMillisecond);

void BM_RecordOnly(benchmark::State& state) {
  Window window;
  SetPort(window.port);
  for (auto _ : state) {
    PicHandle pic = RecordGraph();
    KillPicture(pic);
  }
}
BENCHMARK(BM_RecordOnly)->Unit(benchmark::kMillisecond);

void BM_QuartzPlaybackAndCopy(benchmark::State& state) {
  Window window;
  SetPort(window.port);
  PicHandle pic = RecordGraph();
  for (auto _ : state) RenderAndCopy(pic, window.port);
  KillPicture(pic);
}
BENCHMARK(BM_QuartzPlaybackAndCopy)->Unit(benchmark::kMillisecond);

// For comparison: QuickDraw's own pixel-exact replay of the same picture.
void BM_QuickDrawReplay(benchmark::State& state) {
  Window window;
  SetPort(window.port);
  PicHandle pic = RecordGraph();
  Rect frame{0, 0, kSize, kSize};
  for (auto _ : state) DrawPicture(pic, &frame);
  KillPicture(pic);
}
BENCHMARK(BM_QuickDrawReplay)->Unit(benchmark::kMillisecond);

}  // namespace
