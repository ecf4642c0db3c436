// Ports, offscreen worlds, origin, clipping and coordinates.
#include <vector>

#include "tests/toolbox/quickdraw/QDTestFixture.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/StRegion.h"

namespace {

using testsupport::kBlack;

// Depth 0 and depth 32 both give a 32-bit world. The bounds are 60 - 20 = 40 pixels wide, so 4
// bytes each makes the 160 row bytes. The pixel at h 20, v 10 is the top-left one, and it starts
// white.
TEST(GWorldTest, MakesWhiteThirtyTwoBitWorlds) {
  for (SInt16 depth : {SInt16(0), SInt16(32)}) {
    GWorldPtr world = nullptr;
    const Rect bounds{10, 20, 30, 60};
    ASSERT_EQ(noErr, NewGWorld(&world, depth, &bounds, nullptr, nullptr, 0));
    PixMapHandle pm = GetGWorldPixMap(world);
    EXPECT_TRUE(LockPixels(pm));
    EXPECT_EQ(160, GetPixRowBytes(pm));
    EXPECT_EQ(32, (*pm)->pixelSize);
    Rect r;
    EXPECT_EQ(bounds, *GetPortBounds(world, &r));
    EXPECT_EQ(bounds, *GetPixBounds(pm, &r));
    EXPECT_EQ(testsupport::kWhite, testsupport::Pixel(testsupport::ViewOf(world), 20, 10));
    UnlockPixels(pm);
    DisposeGWorld(world);
  }
}

TEST(GWorldTest, RefusesEmptyBoundsAndOddDepths) {
  // The world is seeded with a non-null value so that the next check proves a refused NewGWorld
  // writes null back.
  GWorldPtr world = reinterpret_cast<GWorldPtr>(1);
  const Rect empty{0, 0, 0, 10};
  EXPECT_NE(noErr, NewGWorld(&world, 32, &empty, nullptr, nullptr, 0));
  EXPECT_EQ(nullptr, world);
  const Rect ok{0, 0, 4, 4};
  EXPECT_NE(noErr, NewGWorld(&world, 24, &ok, nullptr, nullptr, 0));
  EXPECT_NE(noErr, NewGWorld(&world, 32, nullptr, nullptr, nullptr, 0));
}

// A frame read from a damaged picture or layout must not become an allocation of gigabytes:
// worlds stop at 16384 pixels a side and 8192 x 8192 pixels in all.
TEST(GWorldTest, RefusesWorldsBeyondTheSizeBound) {
  // Worked against that rule: 2 x 16384 sits at the side limit and passes, while 16385 wide and
  // 20000 high are both over it. 8193 x 8193 keeps each side under 16384 but passes 8192 x 8192 in
  // all, and the last case spans the whole coordinate range.
  struct Case {
    Rect bounds;  // top, left, bottom, right
    QDErr expected;
  } const cases[] = {
      {{0, 0, 2, 16384}, noErr},
      {{0, 0, 2, 16385}, memFullErr},
      {{-20000, 0, 0, 2}, memFullErr},
      {{0, 0, 8193, 8193}, memFullErr},
      {{-32768, -32768, 32767, 32767}, memFullErr},
  };
  for (const Case& c : cases) {
    GWorldPtr world = reinterpret_cast<GWorldPtr>(1);
    EXPECT_EQ(c.expected, NewGWorld(&world, 32, &c.bounds, nullptr, nullptr, 0))
        << c.bounds.bottom << "x" << c.bounds.right;
    EXPECT_EQ(c.expected == noErr, world != nullptr);
    if (world) DisposeGWorld(world);
  }
  // Growing a world past the bound fails and leaves it as it was.
  GWorldPtr world = nullptr;
  const Rect small{0, 0, 4, 4};
  ASSERT_EQ(noErr, NewGWorld(&world, 32, &small, nullptr, nullptr, 0));
  const Rect huge{0, 0, 30000, 30000};
  // 30000 a side is past the 16384 limit, so a non-zero result marks the refusal; success returns
  // 0, as checked further down.
  EXPECT_NE(0u, UpdateGWorld(&world, 32, &huge, nullptr, nullptr, 0));
  Rect kept;
  GetPortBounds(world, &kept);
  EXPECT_EQ(4, kept.right);
  DisposeGWorld(world);
}

TEST(GWorldTest, SetAndGetGWorld) {
  CGrafPtr saved = nullptr;
  GetGWorld(&saved, nullptr);
  ASSERT_NE(nullptr, saved);
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 4, 4};
  ASSERT_EQ(noErr, NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0));
  SetGWorld(world, nullptr);
  GrafPtr port = nullptr;
  GetPort(&port);
  EXPECT_EQ(world, port);
  EXPECT_EQ(world, GetQDGlobals()->thePort);
  // The saved port is restored before disposal, so the disposed world is no longer current and the
  // port read afterwards is still the saved one.
  SetPort(saved);
  DisposeGWorld(world);
  GetPort(&port);
  EXPECT_EQ(saved, port);
}

TEST(GWorldTest, UpdateGWorldKeepsPixelsThatFit) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 4, 4};
  ASSERT_EQ(noErr, NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0));
  CGrafPtr saved;
  GetGWorld(&saved, nullptr);
  SetGWorld(world, nullptr);
  const Rect dot{1, 1, 2, 2};
  PaintRect(&dot);
  const Rect bigger{0, 0, 8, 10};
  // Growing from 4 x 4 to 8 high by 10 wide keeps the black dot at h 1, v 1 and leaves the new
  // area, such as h 9, v 7, white. The row bytes become 10 x 4 = 40.
  EXPECT_EQ(0u, UpdateGWorld(&world, 32, &bigger, nullptr, nullptr, 0));
  auto view = testsupport::ViewOf(world);
  EXPECT_EQ(kBlack, testsupport::Pixel(view, 1, 1));
  EXPECT_EQ(testsupport::kWhite, testsupport::Pixel(view, 9, 7));
  EXPECT_EQ(40, GetPixRowBytes(GetGWorldPixMap(world)));
  SetGWorld(saved, nullptr);
  DisposeGWorld(world);
}

TEST(BufferPortTest, DrawsIntoCallerPixels) {
  std::vector<std::uint32_t> pixels(8 * 6, 0xFFFFFFFFu);
  // The arguments are pixels, row bytes, width and height: 8 pixels of 4 bytes give 32 row bytes,
  // and the port draws straight into the caller's vector.
  CGrafPtr port = toolbox::quickdraw::NewBufferPort(pixels.data(), 8 * 4, 8, 6);
  ASSERT_NE(nullptr, port);
  CGrafPtr saved;
  GetGWorld(&saved, nullptr);
  SetPort(port);
  const Rect r{1, 2, 3, 4};
  PaintRect(&r);
  // Top 1, left 2 lands at index 1 * 8 + 2 = 10, while pixel 0 lies outside the rectangle and
  // stays white.
  EXPECT_EQ(kBlack, pixels[1 * 8 + 2]);
  EXPECT_EQ(0xFFFFFFFFu, pixels[0]);
  // A new buffer after a resize.
  std::vector<std::uint32_t> bigger(12 * 10, 0xFFFFFFFFu);
  // The same port now draws into a 12 x 10 buffer. Index 9 * 12 + 11 = 119 is its last pixel and
  // lies past the old 8 x 6 size, so painting it shows the new size took effect.
  toolbox::quickdraw::SetBufferPortPixels(port, bigger.data(), 12 * 4, 12, 10);
  const Rect corner{9, 11, 10, 12};
  PaintRect(&corner);
  EXPECT_EQ(kBlack, bigger[9 * 12 + 11]);
  SetPort(saved);
  toolbox::quickdraw::DisposeBufferPort(port);
  // 4 row bytes cannot hold 8 pixels of 4 bytes each, so no port is made.
  EXPECT_EQ(nullptr, toolbox::quickdraw::NewBufferPort(pixels.data(), 4, 8, 6));  // rowBytes
}

TEST_F(QDTest, ClipRectLimitsDrawing) {
  const Rect clip{2, 2, 5, 6};
  ClipRect(&clip);
  const Rect all{0, 0, 16, 16};
  PaintRect(&all);
  EXPECT_EQ(12, testsupport::CountPixels(View(), all, kBlack));
  StRegion saved;
  GetClip(saved);
  EXPECT_EQ(clip, saved.Bounds());
  // A region clip with a hole.
  StRegion ring(Rect{0, 0, 6, 6}), hole(Rect{2, 2, 4, 4});
  DiffRgn(ring, hole, ring);
  const Rect wide{-32768, -32768, 32767, 32767};
  // The earlier clip is widened first so the erase whitens the whole world before the ring clip
  // goes in.
  ClipRect(&wide);
  EraseRect(&all);
  SetClip(ring);
  PaintRect(&all);
  // The ring is 36 pixels less the 4 of the hole, 32 in all; h 2, v 2 lies in the hole and stays
  // white.
  EXPECT_EQ(32, testsupport::CountPixels(View(), all, kBlack));
  EXPECT_EQ(testsupport::kWhite & 0xFFFFFF, At(2, 2));
}

TEST_F(QDTest, VisibleRegionAlsoClips) {
  StRegion vis(Rect{0, 0, 4, 16});
  SetPortVisibleRegion(mWorld, vis);
  const Rect all{0, 0, 16, 16};
  PaintRect(&all);
  EXPECT_EQ(64, testsupport::CountPixels(View(), all, kBlack));
  StRegion back;
  GetPortVisibleRegion(mWorld, back);
  EXPECT_TRUE(EqualRgn(vis, back));
}

TEST_F(QDTest, SetOriginMovesLocalCoordinatesNotTheClip) {
  const Rect clip{0, 0, 4, 4};
  ClipRect(&clip);
  // h 10, v 20 becomes the top-left pixel, so the bounds shift by the same amounts. The clip keeps
  // its local 0–4 box, which now lies off the world.
  SetOrigin(10, 20);
  Rect bounds;
  GetPortBounds(mWorld, &bounds);
  EXPECT_EQ((Rect{20, 10, 36, 26}), bounds);
  const Rect r{20, 10, 22, 12};  // the top-left pixels in the new coordinates
  PaintRect(&r);
  EXPECT_EQ(0, testsupport::CountPixels(View(), bounds, kBlack));  // the clip stayed at 0,0
  const Rect wide{-32768, -32768, 32767, 32767};
  ClipRect(&wide);
  PaintRect(&r);
  // The origin goes back to 0,0 so the block painted under the wide clip is checked where it sits
  // in the pixels.
  SetOrigin(0, 0);
  EXPECT_TRUE(Art(Rect{0, 0, 3, 3}, {"##.", "##.", "..."}));
}

TEST_F(QDTest, GlobalAndLocalGoThroughTheOffsetAndOrigin) {
  toolbox::quickdraw::SetPortGlobalOffset(mWorld, Point{100, 200});
  // Point is {v, h}, so the offset is v 100, h 200 and the origin is h 5, v 7. Local 0,0 maps to v
  // 0 - 7 + 100 = 93 and h 0 - 5 + 200 = 195, and the global top-left pixel maps back to v 7, h 5.
  SetOrigin(5, 7);
  Point p{0, 0};
  LocalToGlobal(&p);
  EXPECT_EQ((Point{93, 195}), p);
  GlobalToLocal(&p);
  EXPECT_EQ((Point{0, 0}), p);
  Point q{100, 200};  // the global position of the world's top-left pixel
  GlobalToLocal(&q);
  EXPECT_EQ((Point{7, 5}), q);
  SetOrigin(0, 0);
}

TEST_F(QDTest, PixelReadAndWrite) {
  const RGBColor c{0x1200, 0x3400, 0x5600};
  SetCPixel(3, 4, &c);
  RGBColor back;
  GetCPixel(3, 4, &back);
  // Each 16-bit channel is expected to keep only its high byte, so 0x1200 reads back as 0x1212
  // with that byte repeated, and the stored pixel is 0x123456.
  EXPECT_EQ((RGBColor{0x1212, 0x3434, 0x5656}), back);
  EXPECT_EQ(0x123456u, At(3, 4));
}

}  // namespace

namespace {

// Disposing of the current world leaves a usable private port, not a dangling one.
TEST(GWorldTest, DisposingTheCurrentWorldLeavesAUsablePort) {
  CGrafPtr saved;
  GetGWorld(&saved, nullptr);
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 4, 4};
  ASSERT_EQ(noErr, NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0));
  SetGWorld(world, nullptr);
  DisposeGWorld(world);
  GrafPtr port = nullptr;
  GetPort(&port);
  ASSERT_NE(nullptr, port);
  EXPECT_NE(world, port);
  const Rect r{0, 0, 2, 2};
  PaintRect(&r);  // lands in the private port
  SetGWorld(saved, nullptr);
}

}  // namespace
