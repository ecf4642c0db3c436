// Recorded QuickDraw pictures drawn through Quartz: the same pixels as QuickDraw's own
// replay on shapes (within the smoothing of curved edges), scaled into the rectangle, text
// included, and the provider's life.
#include "toolbox/quartz/QDPict.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/toolbox/quartz/PictureRecording.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

// Default size of the worlds and of the recorded pictures; DrawThroughQuickDraw always frames the
// picture to this size.
constexpr SInt16 kW = 120, kH = 90;

// A 32-bit offscreen world that is disposed with the object; the fixture and each test make their
// own, so no pixels carry over between drawings.
struct World {
  explicit World(SInt16 w = kW, SInt16 h = kH) {
    Rect bounds{0, 0, h, w};
    NewGWorld(&port, 32, &bounds, nullptr, nullptr, 0);
  }
  ~World() { DisposeGWorld(port); }
  // Reads the pixel at column x and row y counted from the top, at base + y * rowBytes + x * 4,
  // and drops the top byte so tests compare colour only; the caller keeps x and y inside the
  // world.
  std::uint32_t At(int x, int y) const {
    PixMapHandle pm = GetGWorldPixMap(port);
    return *reinterpret_cast<std::uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm) + x * 4) &
           0xFFFFFF;
  }
  GWorldPtr port = nullptr;
};

PicHandle Record(const std::function<void()>& draw, SInt16 w = kW, SInt16 h = kH) {
  return quartztest::RecordPicture(draw, w, h);
}

using quartztest::ToQDPict;

void DrawThroughQuartz(PicHandle pic, World& into, const CGRect* rect = nullptr) {
  quartztest::DrawThroughQuartz(pic, into.port, rect);
}

// Saves the current world and device, replays the picture through QuickDraw's DrawPicture onto the
// fixed kW by kH frame, then restores them, so the recording port stays current for later calls.
void DrawThroughQuickDraw(PicHandle pic, World& into) {
  CGrafPtr saved;
  GDHandle device;
  GetGWorld(&saved, &device);
  SetGWorld(into.port, nullptr);
  Rect frame{0, 0, kH, kW};
  DrawPicture(pic, &frame);
  SetGWorld(saved, device);
}

// The largest difference over the three colour bytes; for example 0xFF8000 against 0x7F8010 gives
// max(128, 0, 16) = 128.
int ChannelDiff(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int s : {0, 8, 16}) d = std::max(d, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
  return d;
}

// Makes the scratch world current for each test, so drawing calls outside a recording land there;
// the previous world and device are put back afterwards.
class PictureFixture : public testing::Test {
 protected:
  void SetUp() override {
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(scratch.port, nullptr);
  }
  void TearDown() override { SetGWorld(savedPort, savedDevice); }
  World scratch;
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
};

struct ShapeCase {
  const char* name;
  std::function<void()> draw;
  double maxMismatchShare;  // share of pixels allowed to differ by more than 64
};

class QuartzMatchesQuickDraw : public PictureFixture,
                               public testing::WithParamInterface<ShapeCase> {};

// The same recording is drawn both ways and the PNGs are written for inspection; a pixel counts as
// a mismatch when any channel differs by more than 64.
TEST_P(QuartzMatchesQuickDraw, OnShapes) {
  PicHandle pic = Record(GetParam().draw);
  World quartz, quickdraw;
  DrawThroughQuartz(pic, quartz);
  DrawThroughQuickDraw(pic, quickdraw);
  KillPicture(pic);
  toolbox::quickdraw::WritePNG((std::string("qdpict-") + GetParam().name + "-quartz.png").c_str(),
                               quartz.port);
  toolbox::quickdraw::WritePNG(
      (std::string("qdpict-") + GetParam().name + "-quickdraw.png").c_str(), quickdraw.port);
  int mismatches = 0, inked = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Inked pixels come from QuickDraw's rendering; requiring some keeps a blank picture from
      // passing trivially.
      if (quickdraw.At(x, y) != 0xFFFFFF) ++inked;
      if (ChannelDiff(quartz.At(x, y), quickdraw.At(x, y)) > 64) ++mismatches;
    }
  EXPECT_GT(inked, 0) << "the picture drew something";
  // The bound is a share of all kW * kH pixels, not of the inked ones: 0.02 allows 0.02 * 120 * 90
  // = 216 mismatching pixels, while 0.0 allows none.
  EXPECT_LE(mismatches, GetParam().maxMismatchShare * kW * kH) << mismatches << " of " << inked;
}

const RGBColor kRed{0xFFFF, 0, 0};
const RGBColor kBlue{0, 0, 0xFFFF};

INSTANTIATE_TEST_SUITE_P(
    Table, QuartzMatchesQuickDraw,
    testing::Values(
        ShapeCase{"rects",
                  [] {
                    Rect a{10, 10, 50, 60};
                    PaintRect(&a);
                    RGBForeColor(&kRed);
                    Rect b{30, 40, 80, 110};
                    FrameRect(&b);
                    PenSize(3, 2);
                    Rect c{60, 5, 85, 35};
                    FrameRect(&c);
                    RGBForeColor(&kBlue);
                    Rect d{15, 70, 25, 100};
                    FillRect(&d, &GetQDGlobals()->gray);
                    Rect e{12, 12, 20, 20};
                    EraseRect(&e);
                  },
                  0.0},
        ShapeCase{"lines",
                  [] {
                    MoveTo(5, 5);
                    LineTo(115, 5);
                    LineTo(115, 85);
                    RGBForeColor(&kRed);
                    PenSize(2, 2);
                    MoveTo(10, 80);
                    LineTo(60, 20);
                    LineTo(110, 70);
                  },
                  0.02},
        ShapeCase{"ovals",
                  [] {
                    Rect a{10, 10, 80, 60};
                    PaintOval(&a);
                    RGBForeColor(&kBlue);
                    Rect b{20, 65, 70, 115};
                    FrameOval(&b);
                    Rect c{5, 70, 30, 110};
                    PaintRoundRect(&c, 12, 12);
                  },
                  0.03},
        ShapeCase{"regions",
                  [] {
                    RgnHandle a = NewRgn(), b = NewRgn();
                    SetRectRgn(a, 10, 10, 60, 40);
                    SetRectRgn(b, 30, 30, 100, 80);
                    UnionRgn(a, b, a);
                    RGBForeColor(&kBlue);
                    PaintRgn(a);
                    OffsetRgn(a, 5, 5);
                    RGBForeColor(&kRed);
                    PenSize(3, 2);
                    FrameRgn(a);
                    DisposeRgn(a);
                    DisposeRgn(b);
                  },
                  0.0}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// A 40 by 40 picture drawn into an 80 by 80 rectangle doubles every coordinate, so the rectangle
// at 10..20 covers 20..40; (21, 21) and (30, 30) fall inside, (15, 15) and (45, 45) outside.
TEST_F(PictureFixture, PictureIsScaledOntoTheRectangle) {
  PicHandle pic = Record([] {
    Rect r{10, 10, 20, 20};
    PaintRect(&r);
  }, 40, 40);
  World big(80, 80);
  CGRect rect = CGRectMake(0, 0, 80, 80);
  DrawThroughQuartz(pic, big, &rect);
  KillPicture(pic);
  EXPECT_EQ(big.At(30, 30), 0u) << "(10..20) doubled is (20..40)";
  EXPECT_EQ(big.At(21, 21), 0u);
  EXPECT_EQ(big.At(45, 45), 0xFFFFFFu);
  EXPECT_EQ(big.At(15, 15), 0xFFFFFFu);
}

// The buffer is 40 wide and 80 tall, and user space starts at its bottom left, so the rectangle
// from y 0 to 40 is the lower half, rows 40..79 from the top; the picture's top quarter must land
// at rows 40..49, and the upper half stays white.
TEST_F(PictureFixture, PictureTopGoesToTheTopOfTheRectangle) {
  PicHandle pic = Record([] {
    Rect r{0, 0, 10, 40};  // the top quarter of the picture
    PaintRect(&r);
  }, 40, 40);
  World w(40, 80);
  CGRect lowerHalf = CGRectMake(0, 0, 40, 40);  // user space: the buffer's bottom half
  DrawThroughQuartz(pic, w, &lowerHalf);
  KillPicture(pic);
  EXPECT_EQ(w.At(20, 45), 0u) << "top of the lower half";
  EXPECT_EQ(w.At(20, 75), 0xFFFFFFu);
  EXPECT_EQ(w.At(20, 5), 0xFFFFFFu);
}

TEST_F(PictureFixture, TextIsDrawnAtItsPlace) {
  PicHandle pic = Record([] {
    TextFont(applicationFont);
    TextSize(12);
    RGBForeColor(&kRed);
    MoveTo(20, 50);
    DrawString(reinterpret_cast<ConstStr255Param>("\x04-2.5"));
  });
  World quartz, quickdraw;
  DrawThroughQuartz(pic, quartz);
  DrawThroughQuickDraw(pic, quickdraw);
  KillPicture(pic);
  toolbox::quickdraw::WritePNG("qdpict-text-quartz.png", quartz.port);
  // The font and size are set again on the current port so that StringWidth measures the string
  // with the same font and size the picture recorded.
  TextFont(applicationFont);
  TextSize(12);
  const int width = StringWidth(reinterpret_cast<ConstStr255Param>("\x04-2.5"));
  int redInk = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Each non-white pixel must fall in the text's box, from the pen's x to x plus the width and
      // between rows 35 and 55, must keep a full red channel, and must differ from QuickDraw's
      // replay by at most 96 in any channel.
      const std::uint32_t p = quartz.At(x, y);
      if (p == 0xFFFFFF) continue;
      EXPECT_GE(x, 20);
      EXPECT_LE(x, 20 + width);
      EXPECT_LT(y, 55);
      EXPECT_GT(y, 35);
      EXPECT_EQ(p >> 16, 0xFFu) << "a shade of red";
      ++redInk;
      // QuickDraw's replay draws the same glyphs at the same place.
      EXPECT_LE(ChannelDiff(p, quickdraw.At(x, y)), 96) << x << "," << y;
    }
  EXPECT_GT(redInk, 10);
}

// The source world is painted green outside any recording, with its own save and restore of the
// current world, so only the CopyBits call goes into the picture.
TEST_F(PictureFixture, CopiedBitsInAPictureAreDrawn) {
  World source(20, 20);
  {
    CGrafPtr saved;
    GDHandle device;
    GetGWorld(&saved, &device);
    SetGWorld(source.port, nullptr);
    RGBColor green{0, 0xFFFF, 0};
    RGBForeColor(&green);
    Rect all{0, 0, 20, 20};
    PaintRect(&all);
    SetGWorld(saved, device);
  }
  PicHandle pic = Record([&] {
    // Rect fields are top, left, bottom, right, so the copy covers x 40..59 and y 30..49; (50, 40)
    // must be green, while (35, 40) and (65, 40) lie left and right of it.
    Rect from{0, 0, 20, 20}, to{30, 40, 50, 60};
    CopyBits(GetPortBitMapForCopyBits(source.port), GetPortBitMapForCopyBits(scratch.port), &from,
             &to, srcCopy, nullptr);
  });
  World quartz;
  DrawThroughQuartz(pic, quartz);
  KillPicture(pic);
  EXPECT_EQ(quartz.At(50, 40), 0x00FF00u);
  EXPECT_EQ(quartz.At(35, 40), 0xFFFFFFu);
  EXPECT_EQ(quartz.At(65, 40), 0xFFFFFFu);
}

// Every failing input yields a null picture, a null provider or -50, and the bounds of no picture
// have zero width.
TEST(QDPictObjects, BadBytesMakeNoPicture) {
  const char junk[] = "not a picture at all, nowhere near";
  CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, junk, sizeof junk, nullptr);
  EXPECT_EQ(QDPictCreateWithProvider(provider), nullptr);
  CGDataProviderRelease(provider);
  EXPECT_EQ(QDPictCreateWithProvider(nullptr), nullptr);
  EXPECT_EQ(CGDataProviderCreateWithData(nullptr, nullptr, 4, nullptr), nullptr);
  EXPECT_EQ(QDPictDrawToCGContext(nullptr, CGRectMake(0, 0, 1, 1), nullptr), -50);
  CGRect none = QDPictGetBounds(nullptr);
  EXPECT_EQ(none.size.width, 0);
}

// Release callback for the provider: counts its calls in the int passed as info.
void CountRelease(void* info, const void*, std::size_t) { ++*static_cast<int*>(info); }

TEST_F(PictureFixture, BoundsAndProviderRelease) {
  PicHandle pic = Record([] { Rect r{1, 1, 2, 2}; PaintRect(&r); }, 70, 30);
  int released = 0;
  // The handle is locked so that *pic stays at the address the provider was given until HUnlock
  // below.
  HLock(reinterpret_cast<Handle>(pic));
  CGDataProviderRef provider = CGDataProviderCreateWithData(
      &released, *pic, std::size_t(GetHandleSize(reinterpret_cast<Handle>(pic))), CountRelease);
  QDPictRef p = QDPictCreateWithProvider(provider);
  ASSERT_NE(p, nullptr);
  // The provider is released right after the picture is created; the count must reach 1 at once,
  // so the picture has to hold its own bytes while it is queried and released below.
  CGDataProviderRelease(provider);
  EXPECT_EQ(released, 1) << "the picture keeps what it read, not the provider";
  // The bounds follow the recorded 70 by 30 frame from the origin, not the one-pixel rectangle
  // drawn inside it.
  CGRect bounds = QDPictGetBounds(p);
  EXPECT_EQ(bounds.origin.x, 0);
  EXPECT_EQ(bounds.origin.y, 0);
  EXPECT_EQ(bounds.size.width, 70);
  EXPECT_EQ(bounds.size.height, 30);
  QDPictRelease(p);
  HUnlock(reinterpret_cast<Handle>(pic));
  KillPicture(pic);
}

}  // namespace
