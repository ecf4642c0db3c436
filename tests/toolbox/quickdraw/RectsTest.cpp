/*
 * Checks the rectangle helpers against fixed cases: intersection from a parameter table, inset,
 * union, point tests, corner ordering and angles measured clockwise from twelve o'clock. Rects run
 * top, left, bottom, right, with the bottom and right edges excluded, and Points run v, h; the
 * expected values rely on both orders.
 */
#include <gtest/gtest.h>

#include "toolbox/quickdraw/QDRects.h"

namespace {

struct SectCase {
  Rect a, b, expected;
  bool overlaps;
};

class SectRectTest : public ::testing::TestWithParam<SectCase> {};

TEST_P(SectRectTest, IntersectsOrEmpties) {
  const SectCase& c = GetParam();
  // Out starts non-zero so that a miss is seen to write the all-zero rectangle.
  Rect out{1, 1, 1, 1};
  EXPECT_EQ(c.overlaps, bool(SectRect(&c.a, &c.b, &out)));
  EXPECT_EQ(c.expected, out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectRectTest,
    ::testing::Values(SectCase{{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, true},
                      SectCase{{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false},  // touch
                      SectCase{{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, true},
                      SectCase{{0, 0, 0, 10}, {0, 0, 10, 10}, {0, 0, 0, 0}, false}));

TEST(RectsTest, InsetThatEmptiesGivesZeroRect) {
  Rect r{0, 0, 10, 10};
  // dh 5 takes 5 from each side of a width of 10, leaving no width, so the whole rectangle becomes
  // zero. The negative insets then grow top and bottom by 3 and left and right by 2.
  InsetRect(&r, 5, 2);
  EXPECT_EQ((Rect{0, 0, 0, 0}), r);
  Rect g{0, 0, 10, 10};
  InsetRect(&g, -2, -3);
  EXPECT_EQ((Rect{-3, -2, 13, 12}), g);
}

TEST(RectsTest, UnionIgnoresEmptyRectangles) {
  const Rect a{0, 0, 0, 0}, b{5, 5, 8, 9};
  Rect out;
  UnionRect(&a, &b, &out);
  EXPECT_EQ(b, out);
  const Rect c{-1, 2, 3, 4};
  UnionRect(&b, &c, &out);
  EXPECT_EQ((Rect{-1, 2, 8, 9}), out);
}

TEST(RectsTest, PointInRectExcludesBottomAndRightEdges) {
  const Rect r{0, 0, 10, 10};
  EXPECT_TRUE(PtInRect(Point{0, 0}, &r));
  EXPECT_TRUE(PtInRect(Point{9, 9}, &r));
  EXPECT_FALSE(PtInRect(Point{10, 5}, &r));
  EXPECT_FALSE(PtInRect(Point{5, 10}, &r));
}

TEST(RectsTest, Pt2RectOrdersCorners) {
  Rect r;
  Pt2Rect(Point{10, 3}, Point{2, 8}, &r);
  EXPECT_EQ((Rect{2, 3, 10, 8}), r);
  const Rect flat{5, 5, 5, 9};
  EXPECT_TRUE(EmptyRect(&flat));
  // SetRect takes left, top, right, bottom, so 1, 2, 3, 4 stores top 2 and left 1.
  SetRect(&r, 1, 2, 3, 4);
  EXPECT_EQ((Rect{2, 1, 4, 3}), r);
  OffsetRect(&r, 10, -2);
  EXPECT_EQ((Rect{0, 11, 2, 13}), r);
}

struct AngleCase {
  Point pt;
  SInt16 angle;
};

class PtToAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PtToAngleTest, ClockwiseFromTwelve) {
  const Rect r{0, 0, 100, 200};  // a wide box still gives 45 at its corner
  EXPECT_EQ(GetParam().angle, PtToAngle(&r, GetParam().pt));
}

INSTANTIATE_TEST_SUITE_P(Cases, PtToAngleTest,
                         ::testing::Values(AngleCase{{0, 100}, 0}, AngleCase{{50, 200}, 90},
                                           AngleCase{{100, 100}, 180},
                                           AngleCase{{50, 0}, 270}, AngleCase{{0, 200}, 45}));

}  // namespace
