// The bytes a recording writes are those it wrote before the recorder kept its buffers from
// one operation to the next: a hash of them, stored, for a scene whose clip changes, is set
// again unchanged, and goes from rectangles to regions and back to wide open between lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/toolbox/quickdraw/QDTestFixture.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/PictureFormat.h"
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

// A line record written in one go is the record written field by field.
TEST(PictureWriterTest, LineRecordIsTheRecordWrittenFieldByField) {
  using toolbox::quickdraw::PictOpcode;
  using toolbox::quickdraw::PictWriter;
  const std::pair<Point, Point> lines[] = {
      {{0, 0}, {0, 0}},           {{3, 2}, {7, 5}},          {{-1, -2}, {-300, 400}},
      {{32767, -32768}, {-32768, 32767}}, {{0x1234, 0x00FF}, {0x7F00, 0x0180}},
  };
  PictWriter plain(Rect{0, 0, 10, 20}), fast(Rect{0, 0, 10, 20});
  for (const auto& [from, to] : lines) {
    plain.Begin(PictOpcode::kLine);
    plain.PointValue(from);
    plain.PointValue(to);
    plain.End();
    fast.LineRecord(from, to);
    // A record after it must still close over its own bytes.
    plain.Begin(PictOpcode::kPenMode);
    plain.I16(patXor);
    plain.End();
    fast.Begin(PictOpcode::kPenMode);
    fast.I16(patXor);
    fast.End();
  }
  EXPECT_EQ(plain.Finish(), fast.Finish());
}

// A recording written into the buffer a larger picture left behind has the bytes of the
// same recording made first.
TEST_F(PictureBytesTest, RecordingAfterALargerPictureWritesTheSameBytes) {
  MakeWorld(Rect{0, 0, 100, 120});
  auto record = [](int lines) {
    OpenCPicParams params;
    params.srcRect = Rect{0, 0, 100, 120};
    PicHandle pic = OpenCPicture(&params);
    for (int i = 0; i < lines; ++i) {
      MoveTo(SInt16(i % 97), SInt16(i % 89));
      LineTo(SInt16(i % 83), SInt16(i % 79));
    }
    ClosePicture();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(*pic);
    std::vector<std::uint8_t> out(bytes, bytes + GetHandleSize(reinterpret_cast<Handle>(pic)));
    KillPicture(pic);
    return out;
  };
  const std::vector<std::uint8_t> first = record(20);
  record(50000);
  const std::vector<std::uint8_t> again = record(20);
  EXPECT_EQ(first, again);
  EXPECT_EQ(again.size(), first.size());
}

}  // namespace
