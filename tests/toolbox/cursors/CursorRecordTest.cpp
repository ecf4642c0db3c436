// Cursor records: the 68 bytes of a 'CURS' resource, the character pictures the theme's
// cursors are drawn in, and GetCursor over resource files.
#include <cstring>

#include "tests/toolbox/cursors/CursorTestSupport.h"
#include "toolbox/cursors/ThemeCursors.h"

namespace cursors_test {
namespace {

// Checks the 68-byte layout: bytes 0 to 31 hold the data words, 32 to 63 the mask words, and 64 to
// 67 the hot spot, v first; each word is big-endian. So mask[15] lands at 32 + 30 = 62.
TEST(CursorBytes, WordsAreBigEndianDataThenMaskThenHotSpot) {
  Cursor c;
  c.data[0] = 0x8001;
  c.mask[15] = 0x1234;
  c.hotSpot = Point{5, 9};
  UInt8 b[68];
  toolbox::cursors::CursorToBytes(c, b);
  EXPECT_EQ(b[0], 0x80);
  EXPECT_EQ(b[1], 0x01);
  EXPECT_EQ(b[62], 0x12);
  EXPECT_EQ(b[63], 0x34);
  EXPECT_EQ(b[64], 0);
  EXPECT_EQ(b[65], 5);  // v first
  EXPECT_EQ(b[67], 9);
  Cursor back;
  ASSERT_TRUE(toolbox::cursors::CursorFromBytes(b, 68, &back));
  EXPECT_EQ(std::memcmp(&back, &c, sizeof c), 0);
  // One byte short of a full record, so reading it fails.
  EXPECT_FALSE(toolbox::cursors::CursorFromBytes(b, 67, &back));
}

// The first row's characters, whether they parse, and the data and mask words expected for that
// row.
struct RowsCase {
  const char* row0;
  bool ok;
  UInt16 data;
  UInt16 mask;
};

class CursorRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(CursorRows, CharactersBecomeDataAndMaskBits) {
  const RowsCase& c = GetParam();
  const char* rows[16];
  rows[0] = c.row0;
  // The other fifteen rows are transparent, so only word 0 carries bits.
  for (int i = 1; i < 16; ++i) rows[i] = "................";
  Cursor out;
  ASSERT_EQ(toolbox::cursors::CursorFromRows(rows, Point{0, 0}, &out), c.ok);
  if (!c.ok) return;
  EXPECT_EQ(out.data[0], c.data);
  EXPECT_EQ(out.mask[0], c.mask);
  // Converting back must reproduce the first row's sixteen characters.
  EXPECT_EQ(toolbox::cursors::CursorToRows(out).substr(0, 16), c.row0);
}

// The leftmost character is bit 0x8000 and the sixteenth is 0x0001. X sets both data and mask, O
// sets the mask only, # sets the data only, and . sets neither. A row of the wrong length or with
// any other character fails.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorRows,
    ::testing::Values(RowsCase{"X...............", true, 0x8000, 0x8000},
                      RowsCase{"O..............X", true, 0x0001, 0x8001},
                      RowsCase{"#...............", true, 0x8000, 0x0000},  // inverted
                      RowsCase{"................", true, 0, 0},
                      RowsCase{"X..............", false, 0, 0},    // fifteen characters
                      RowsCase{"X...............X", false, 0, 0},  // seventeen
                      RowsCase{"x...............", false, 0, 0}));  // not a cursor character

TEST_F(CursorTest, GetCursorReadsTheResourceAndOwnsACopy) {
  Cursor c = FromRows({"XO..............", ".XO............."}, Point{1, 1});
  // The same record cut to 60 bytes, stored as resource 129.
  std::vector<unsigned char> shortBytes = CursorBytes(c);
  shortBytes.resize(60);
  ASSERT_GT(OpenResources({{kCursorResourceType, 128, CursorBytes(c)},
                           {kCursorResourceType, 129, shortBytes}}),
            0);
  CursHandle h = GetCursor(128);
  ASSERT_NE(h, nullptr);
  // *h is the cursor record, compared byte for byte with c.
  EXPECT_EQ(std::memcmp(*h, &c, sizeof c), 0);
  // The copy is the caller's: disposing of it leaves the resource as it was.
  DisposeCursor(h);
  // Reading 128 again after the disposal still yields hot spot (1, 1).
  CursHandle again = GetCursor(128);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ((*again)->hotSpot, (Point{1, 1}));
  DisposeCursor(again);

  EXPECT_EQ(GetCursor(129), nullptr);  // shorter than a cursor
  // ID 130 is not in the file, and ResError is expected to report resNotFound after this call.
  EXPECT_EQ(GetCursor(130), nullptr);
  EXPECT_EQ(ResError(), resNotFound);
}

TEST_F(CursorTest, SetCursorShowsACopyAndForgetsTheThemeCursor) {
  // "XXXX" gives data[0] 0xF000.
  Cursor c = FromRows({"XXXX............"}, Point{0, 0});
  SetThemeCursor(kThemeIBeamCursor);
  SetCursor(&c);
  c.data[0] = 0;  // the caller's record may change afterwards
  // The current cursor still holds 0xF000 after c changed, so SetCursor took a copy.
  EXPECT_EQ(toolbox::cursors::CurrentCursor().data[0], 0xF000);
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), toolbox::cursors::kNoThemeCursor);
  SetCursor(nullptr);  // nothing changes
  EXPECT_EQ(toolbox::cursors::CurrentCursor().data[0], 0xF000);
  // InitCursor makes the arrow the current theme cursor and shows the QuickDraw arrow.
  InitCursor();
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), SInt32(kThemeArrowCursor));
  Cursor arrow;
  GetQDGlobalsArrow(&arrow);
  EXPECT_EQ(std::memcmp(&toolbox::cursors::CurrentCursor(), &arrow, sizeof arrow), 0);
}

}  // namespace
}  // namespace cursors_test
