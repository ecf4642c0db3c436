// Animated cursors from 'acur' lists, and SpinCursor stepping through them.
#include <cstring>

#include "tests/toolbox/cursors/CursorTestSupport.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/memory/MacMemory.h"

namespace cursors_test {
namespace {

// Writes big-endian: a 16-bit frame count and two zero bytes, then for each ID the 16-bit value
// and two zero bytes. count overrides the written count, so a header can disagree with the list.
// For example, ({128}, 2) gives 00 02 00 00 00 80 00 00, and -3 is written as FF FD.
std::vector<unsigned char> AcurBytes(std::initializer_list<SInt16> ids, int count = -1) {
  std::vector<unsigned char> b;
  const int n = count < 0 ? int(ids.size()) : count;
  b.push_back(UInt8(n >> 8));
  b.push_back(UInt8(n));
  b.push_back(0);
  b.push_back(0);
  for (SInt16 id : ids) {
    b.push_back(UInt8(UInt16(id) >> 8));
    b.push_back(UInt8(id));
    b.push_back(0);
    b.push_back(0);
  }
  return b;
}

// The bytes to parse, whether parsing should succeed, and the IDs it should produce.
struct ListCase {
  std::vector<unsigned char> bytes;
  bool ok;
  std::vector<SInt16> ids;
};

class AcurLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(AcurLists, Parse) {
  std::vector<SInt16> ids;
  const ListCase& c = GetParam();
  EXPECT_EQ(toolbox::cursors::ParseAnimatedCursorList(c.bytes.data(), Size(c.bytes.size()), &ids),
            c.ok);
  // The IDs are compared only on success.
  if (c.ok) {
    EXPECT_EQ(ids, c.ids);
  }
}

// Failure cases: an empty list, a count larger than the IDs that follow, and two bytes that cannot
// hold the header.
INSTANTIATE_TEST_SUITE_P(
    Table, AcurLists,
    ::testing::Values(ListCase{AcurBytes({128, 129, -3}), true, {128, 129, -3}},
                      ListCase{AcurBytes({}), false, {}},                // no frames
                      ListCase{AcurBytes({128}, 2), false, {}},          // count says more
                      ListCase{std::vector<unsigned char>{0, 1}, false, {}}));

class SpinTest : public CursorTest {
 protected:
  // Cursor 128 is a_, one black pixel at the top left; 129 is b_, that pixel one column over, with
  // a different hot spot. 'acur' 0 lists both, and 'acur' 5 lists 128 and 777, which is not in the
  // file.
  void SetUp() override {
    CursorTest::SetUp();
    a_ = FromRows({"X"}, Point{0, 0});
    b_ = FromRows({".X"}, Point{0, 1});
    // A result greater than 0 is taken as the open file's reference number.
    ASSERT_GT(OpenResources({{kCursorResourceType, 128, CursorBytes(a_)},
                             {kCursorResourceType, 129, CursorBytes(b_)},
                             {kAnimatedCursorResourceType, 0, AcurBytes({128, 129})},
                             {kAnimatedCursorResourceType, 5, AcurBytes({128, 777})}}),
              0);
  }
  // Compares the whole record byte for byte, hot spot included.
  bool Shows(const Cursor& c) {
    return std::memcmp(&toolbox::cursors::CurrentCursor(), &c, sizeof c) == 0;
  }
  Cursor a_, b_;
};

struct SpinCase {
  std::vector<SInt16> increments;
  bool showsSecond;
};

class Spins : public SpinTest, public ::testing::WithParamInterface<SpinCase> {};

// The table's expectations fit a frame index of total counts divided by 32, rounded down, modulo
// two frames. 31 stays on a_, 32 or 16 + 16 reach b_, and 64 wraps to a_. -1 goes down to -1,
// which gives frame 1 (b_), and -33 goes down to -2, which gives frame 0 (a_).
TEST_P(Spins, ThirtyTwoCountsAFrame) {
  InitCursorCtl(nullptr);  // 'acur' 0
  for (SInt16 inc : GetParam().increments) SpinCursor(inc);
  EXPECT_TRUE(Shows(GetParam().showsSecond ? b_ : a_));
}

INSTANTIATE_TEST_SUITE_P(Table, Spins,
                         ::testing::Values(SpinCase{{1}, false}, SpinCase{{31}, false},
                                           SpinCase{{32}, true}, SpinCase{{16, 16}, true},
                                           SpinCase{{64}, false},
                                           // Backwards from 0 goes to the last frame.
                                           SpinCase{{-1}, true}, SpinCase{{-33}, false}));

// Because 777 is absent from the file, rotating the list is expected to show the theme watch image
// for frame 2 instead.
TEST_F(SpinTest, AListWithAMissingCursorTurnsTheWatch) {
  Handle list = GetResource(kAnimatedCursorResourceType, 5);
  ASSERT_NE(list, nullptr);
  InitCursorCtl(list);
  RotateCursor(64);
  Cursor watch;
  toolbox::cursors::ThemeCursorImage(kThemeWatchCursor, 2, &watch);
  EXPECT_TRUE(Shows(watch));
}

TEST_F(SpinTest, AnimatedCursorStepsBothWays) {
  // Step() moves from frame 0 to b_. Step(-3) from frame 1 lands on -2, which is frame 0 modulo 2.
  // The list with the missing cursor yields no frames.
  toolbox::cursors::AnimatedCursor anim = toolbox::cursors::AnimatedCursor::FromResource(0);
  ASSERT_EQ(anim.FrameCount(), 2);
  anim.Step();
  EXPECT_TRUE(Shows(b_));
  anim.Step(-3);
  EXPECT_EQ(anim.Frame(), 0);
  EXPECT_TRUE(Shows(a_));
  EXPECT_EQ(toolbox::cursors::AnimatedCursor::FromResource(5).FrameCount(), 0);
}

}  // namespace
}  // namespace cursors_test
