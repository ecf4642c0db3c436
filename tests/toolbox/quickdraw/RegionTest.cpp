// Region algebra, inset, recording and drawing.
#include "tests/toolbox/quickdraw/QDTestFixture.h"
#include "toolbox/quickdraw/StRegion.h"

namespace {

Rect Bounds(RgnHandle r) {
  Rect b;
  GetRegionBounds(r, &b);
  return b;
}

// Region contents as art over an area.
std::vector<std::string> RegionArt(RgnHandle rgn, const Rect& area) {
  // Each row is one v and each character one h, tested with PtInRgn, so the strings read like the
  // masks the drawing tests compare.
  std::vector<std::string> rows;
  for (int v = area.top; v < area.bottom; ++v) {
    std::string row;
    for (int h = area.left; h < area.right; ++h)
      row += PtInRgn(Point{SInt16(v), SInt16(h)}, rgn) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(RegionTest, AlgebraOfTwoRectangles) {
  StRegion a(Rect{0, 0, 4, 4}), b(Rect{2, 2, 6, 6}), out;
  UnionRgn(a, b, out);
  EXPECT_EQ((Rect{0, 0, 6, 6}), out.Bounds());
  // v 5, h 0 lies inside the union's bounds but in neither square, so the union is not a
  // rectangle.
  EXPECT_FALSE(PtInRgn(Point{5, 0}, out));
  SectRgn(a, b, out);
  EXPECT_EQ((Rect{2, 2, 4, 4}), out.Bounds());
  DiffRgn(a, b, out);
  // Rows 0–1 keep all four columns of a, while rows 2–3 keep only h 0–1 because b covers the rest.
  EXPECT_EQ((std::vector<std::string>{"####..", "####..", "##....", "##....", "......"}),
            RegionArt(out, Rect{0, 0, 5, 6}));
  XorRgn(a, b, out);
  EXPECT_EQ((std::vector<std::string>{"####..", "####..", "##..##", "##..##", "..####",
                                      "..####"}),
            RegionArt(out, Rect{0, 0, 6, 6}));
  // The destination may be one of the sources.
  UnionRgn(a, b, a);
  EXPECT_EQ((Rect{0, 0, 6, 6}), Bounds(a));
}

TEST(RegionTest, EmptyAndEqual) {
  StRegion e, r(Rect{1, 1, 3, 3}), same(Rect{1, 1, 3, 3});
  EXPECT_TRUE(EmptyRgn(e));
  EXPECT_EQ((Rect{0, 0, 0, 0}), e.Bounds());
  EXPECT_TRUE(EqualRgn(r, same));
  EXPECT_FALSE(EqualRgn(r, e));
  SetRectRgn(r, 5, 5, 5, 9);  // empty rectangle gives the empty region
  EXPECT_TRUE(EmptyRgn(r));
  EXPECT_TRUE(EqualRgn(r, e));
  StRegion disjoint(Rect{10, 10, 12, 12});
  SectRgn(same, disjoint, r);
  EXPECT_TRUE(EmptyRgn(r));
}

TEST(RegionTest, RectInRgnMeansSharingAPixel) {
  StRegion r(Rect{0, 0, 10, 10});
  const Rect touching{10, 0, 12, 10}, overlapping{9, 9, 12, 12}, empty{3, 3, 3, 3};
  // The touching rectangle shares only the edge at v 10, which is outside r, and an empty
  // rectangle has no pixel to share.
  EXPECT_FALSE(RectInRgn(&touching, r));
  EXPECT_TRUE(RectInRgn(&overlapping, r));
  EXPECT_FALSE(RectInRgn(&empty, r));
}

struct InsetCase {
  const char* name;
  SInt16 dh, dv;
  std::vector<std::string> art;
};

class InsetRgnTest : public ::testing::TestWithParam<InsetCase> {};

// An L shape: the inset works per run and per column, not on the bounding box.
TEST_P(InsetRgnTest, ShrinksAndGrows) {
  StRegion r(Rect{2, 2, 8, 4});
  StRegion foot(Rect{6, 2, 8, 9});
  UnionRgn(r, foot, r);
  // Traced on the shape: the bar holds columns 2–3 in rows 2–7, and the foot holds columns 2–8 in
  // rows 6–7. Horizontal 1 trims each row run at both ends, so the 2-wide bar vanishes and the
  // foot run becomes columns 3–7. Vertical 1 trims each column, so columns 2–3 keep rows 3–6 while
  // columns 4–8, only two rows high, vanish.
  InsetRgn(r, GetParam().dh, GetParam().dv);
  EXPECT_EQ(GetParam().art, RegionArt(r, Rect{0, 0, 10, 11})) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsetRgnTest,
    ::testing::Values(
        InsetCase{"none", 0, 0,
                  {"...........", "...........", "..##.......", "..##.......", "..##.......",
                   "..##.......", "..#######..", "..#######..", "...........", "..........."}},
        InsetCase{"horizontal 1", 1, 0,
                  {"...........", "...........", "...........", "...........", "...........",
                   "...........", "...#####...", "...#####...", "...........", "..........."}},
        InsetCase{"vertical 1", 0, 1,
                  {"...........", "...........", "...........", "..##.......", "..##.......",
                   "..##.......", "..##.......", "...........", "...........", "..........."}},
        InsetCase{"outset 1", -1, -1,
                  {"...........", ".####......", ".####......", ".####......", ".####......",
                   ".#########.", ".#########.", ".#########.", ".#########.", "..........."}}));

TEST(RegionTest, InsetToNothingAndOffset) {
  StRegion r(Rect{0, 0, 4, 4});
  // dh 2 trims 2 from each side of a width of 4, so nothing is left.
  InsetRgn(r, 2, 0);
  EXPECT_TRUE(EmptyRgn(r));
  StRegion s(Rect{0, 0, 4, 4});
  OffsetRgn(s, 3, -2);
  // dh 3 and dv -2 move top 0 to -2 and left 0 to 3.
  EXPECT_EQ((Rect{-2, 3, 2, 7}), s.Bounds());
}

TEST(RegionTest, RoundRectAndOvalRegionsMatchPainting) {
  StRegion rr;
  toolbox::quickdraw::RoundRectRgn(rr, Rect{0, 0, 8, 12}, 6, 6);
  // The corner pixel is cut off, while h 2 on the top row and v 4 on the left column stay in.
  EXPECT_FALSE(PtInRgn(Point{0, 0}, rr));
  EXPECT_TRUE(PtInRgn(Point{0, 2}, rr));
  EXPECT_TRUE(PtInRgn(Point{4, 0}, rr));
  StRegion o;
  toolbox::quickdraw::OvalRgn(o, Rect{0, 0, 6, 6});
  EXPECT_EQ((std::vector<std::string>{".####.", "######", "######", "######", "######",
                                      ".####."}),
            RegionArt(o, Rect{0, 0, 6, 6}));
}

class RegionDrawTest : public QDTest {};

TEST_F(RegionDrawTest, OpenRgnRecordsFramesAndHidesDrawing) {
  OpenRgn();
  const Rect r{2, 3, 7, 9};
  PenSize(2, 2);
  PaintRect(&r);  // painting is not an outline: not recorded
  FrameRect(&r);
  StRegion rgn;
  CloseRgn(rgn);
  // The recorded outline is the rectangle itself, whatever the 2 x 2 pen.
  EXPECT_EQ(r, rgn.Bounds());
  EXPECT_TRUE(IsRegionRectangular(rgn));
  // Nothing reached the pixels while the region was open.
  EXPECT_EQ(0, testsupport::CountPixels(View(), Rect{0, 0, 16, 16}, testsupport::kBlack));
  // The pen shows again after CloseRgn.
  PaintRect(&r);
  // 5 rows by 6 columns gives 30 pixels.
  EXPECT_EQ(30, testsupport::CountPixels(View(), Rect{0, 0, 16, 16}, testsupport::kBlack));
}

TEST_F(RegionDrawTest, OpenRgnRecordsRoundRectAndOverlapsCancel) {
  OpenRgn();
  const Rect r{0, 0, 8, 12};
  FrameRoundRect(&r, 6, 6);
  StRegion rgn;
  CloseRgn(rgn);
  StRegion expected;
  toolbox::quickdraw::RoundRectRgn(expected, r, 6, 6);
  EXPECT_TRUE(EqualRgn(rgn, expected));

  OpenRgn();
  const Rect a{0, 0, 4, 4}, b{2, 2, 6, 6};
  FrameRect(&a);
  // Outlines recorded while open combine by exclusive or, so the square both rectangles cover
  // drops out.
  FrameRect(&b);
  CloseRgn(rgn);
  StRegion ra(a), rb(b), x;
  XorRgn(ra, rb, x);
  EXPECT_TRUE(EqualRgn(rgn, x));
}

TEST_F(RegionDrawTest, OpenRgnRecordsClosedLinePaths) {
  OpenRgn();
  MoveTo(2, 1);
  LineTo(8, 1);
  LineTo(8, 5);
  LineTo(2, 5);
  // MoveTo and LineTo take h then v, so this closed path outlines v 1–5, h 2–8.
  LineTo(2, 1);
  StRegion rgn;
  CloseRgn(rgn);
  StRegion expected(Rect{1, 2, 5, 8});
  EXPECT_TRUE(EqualRgn(rgn, expected));
  // A triangle: each row holds the pixels whose centres lie inside it.
  OpenRgn();
  MoveTo(0, 0);
  LineTo(4, 4);
  LineTo(0, 4);
  LineTo(0, 0);
  CloseRgn(rgn);
  // Worked: in row 1 the centre at v 1.5 admits only h 0.5. Row 0's centres sit on the diagonal
  // and row 4's lie below v 4, so both rows stay empty.
  EXPECT_EQ((std::vector<std::string>{".....", "#....", "##...", "###..", "....."}),
            RegionArt(rgn, Rect{0, 0, 5, 5}));
}

TEST_F(RegionDrawTest, CloseRgnWithoutOpenGivesEmpty) {
  StRegion rgn(Rect{0, 0, 5, 5});
  // CloseRgn with no recording open replaces the region's old contents with the empty region.
  CloseRgn(rgn);
  EXPECT_TRUE(EmptyRgn(rgn));
}

TEST_F(RegionDrawTest, FramePaintEraseInvertFillRegion) {
  StRegion a(Rect{1, 1, 5, 5}), b(Rect{3, 3, 7, 7});
  UnionRgn(a, b, a);
  FrameRgn(a);
  EXPECT_TRUE(Art(Rect{0, 0, 8, 8}, {"........", ".####...", ".#..#...", ".#..###.", ".###..#.",
                                     "...#..#.", "...####.", "........"}));
  PaintRgn(a);
  // 16 + 16 pixels less the 4-pixel overlap gives 28.
  EXPECT_EQ(28, testsupport::CountPixels(View(), Rect{0, 0, 8, 8}, testsupport::kBlack));
  EraseRgn(b);
  // Erasing b whitens its 16 pixels, leaving the 12 that lie only in a.
  EXPECT_EQ(12, testsupport::CountPixels(View(), Rect{0, 0, 8, 8}, testsupport::kBlack));
  InvertRgn(b);
  // Inverting the now white b blackens all 16 of its pixels again.
  EXPECT_EQ(28, testsupport::CountPixels(View(), Rect{0, 0, 8, 8}, testsupport::kBlack));
  Pattern white;
  GetQDGlobalsWhite(&white);
  FillRgn(a, &white);
  EXPECT_EQ(0, testsupport::CountPixels(View(), Rect{0, 0, 8, 8}, testsupport::kBlack));
}

TEST_F(RegionDrawTest, BitMapToRegionTakesNonWhitePixels) {
  const RGBColor grey{0x8000, 0x8000, 0x8000};
  RGBForeColor(&grey);
  const Rect r{2, 2, 4, 6};
  // The grey rectangle counts as set even though it is not black, and the one-pixel line at h 10,
  // v 10 adds a dot.
  PaintRect(&r);
  ForeColor(blackColor);
  MoveTo(10, 10);
  LineTo(10, 10);
  StRegion rgn;
  EXPECT_EQ(noErr, BitMapToRegion(rgn, GetPortBitMapForCopyBits(mWorld)));
  StRegion expected(r);
  StRegion dot(Rect{10, 10, 11, 11});
  UnionRgn(expected, dot, expected);
  EXPECT_TRUE(EqualRgn(rgn, expected));
}

TEST_F(RegionDrawTest, OneBitWorldDrawsOnlyBlackAndWhite) {
  GWorldPtr mono = nullptr;
  const Rect bounds{0, 0, 8, 8};
  // Depth 1 stores only black or white, so each colour comes out as whichever of the two it is
  // nearer to.
  ASSERT_EQ(noErr, NewGWorld(&mono, 1, &bounds, nullptr, nullptr, 0));
  SetGWorld(mono, nullptr);
  const RGBColor light{0xC000, 0xC000, 0xC000}, dark{0x6000, 0x6000, 0x6000};
  RGBForeColor(&light);
  const Rect all{0, 0, 8, 8};
  PaintRect(&all);  // nearer to white
  RGBForeColor(&dark);
  const Rect r{1, 1, 3, 3};
  PaintRect(&r);
  EXPECT_EQ(testsupport::kBlack, testsupport::Pixel(testsupport::ViewOf(mono), 1, 1));
  EXPECT_EQ(testsupport::kWhite, testsupport::Pixel(testsupport::ViewOf(mono), 5, 5));
  EXPECT_EQ(1, GetPixDepth(GetGWorldPixMap(mono)));
  StRegion rgn;
  BitMapToRegion(rgn, GetPortBitMapForCopyBits(mono));
  // Only the dark square became black bits, so the region is exactly r.
  EXPECT_EQ(r, rgn.Bounds());
  // The fixture's world is made current again before the 1-bit world is disposed.
  SetGWorld(mWorld, nullptr);
  DisposeGWorld(mono);
}

TEST(StRegionTest, OwnsCopiesAndReleases) {
  StRegion a(Rect{0, 0, 2, 2});
  // Copy construction gives an equal but separate region, since reassigning b leaves a unchanged.
  StRegion b(a);
  EXPECT_TRUE(EqualRgn(a, b));
  b = Rect{5, 5, 6, 6};
  EXPECT_FALSE(EqualRgn(a, b));
  // Release hands the handle to the caller, who must dispose of it, and leaves a empty.
  RgnHandle owned = a.Release();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_FALSE(EmptyRgn(owned));
  DisposeRgn(owned);
}

}  // namespace
