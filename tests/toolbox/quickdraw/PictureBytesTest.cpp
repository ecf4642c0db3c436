// The bytes a recording writes are those it wrote before the recorder kept its buffers from
// one operation to the next: a hash of them, stored, for a scene whose clip changes, is set
// again unchanged, and goes from rectangles to regions and back to wide open between lines.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/toolbox/quickdraw/QDTestFixture.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

class PictureBytesTest : public QDTest {};

TEST_F(PictureBytesTest, ClipChangesRecordAsBefore) {
  MakeWorld(Rect{0, 0, 100, 120});
  OpenCPicParams params;
  params.srcRect = Rect{0, 0, 100, 120};
  PicHandle pic = OpenCPicture(&params);
  ASSERT_NE(pic, nullptr);
  RgnHandle wide = NewRgn();
  GetClip(wide);
  RgnHandle two = NewRgn(), other = NewRgn();
  SetRectRgn(two, 5, 5, 60, 40);
  SetRectRgn(other, 40, 30, 110, 90);
  UnionRgn(two, other, two);
  for (int i = 0; i < 30; ++i) {
    switch (i % 5) {
      case 0: { Rect r{SInt16(i), 0, SInt16(50 + i), 120}; ClipRect(&r); break; }
      case 1: { Rect r{SInt16(i - 1), 0, SInt16(49 + i), 120}; ClipRect(&r); break; }  // the same
      case 2: SetClip(two); break;
      case 3: SetClip(wide); break;
      default: break;  // unchanged
    }
    MoveTo(SInt16(2 * i), 3);
    LineTo(SInt16(118 - 2 * i), 97);
    Rect box{SInt16(i), SInt16(i), SInt16(i + 10), SInt16(i + 12)};
    FrameRect(&box);
  }
  ClosePicture();
  DisposeRgn(wide);
  DisposeRgn(two);
  DisposeRgn(other);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(*pic);
  const Size size = GetHandleSize(reinterpret_cast<Handle>(pic));
  std::uint64_t hash = 1469598103934665603ull;
  for (Size i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  KillPicture(pic);
  EXPECT_EQ(hash, 0x9a4f71db56dda87cull) << std::hex << "0x" << hash << " over " << std::dec << size << " bytes";
}

}  // namespace
