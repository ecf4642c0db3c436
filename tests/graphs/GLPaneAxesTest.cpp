// The labelled box: tick places, label texts and which labels are written, the font lists,
// characters of 128 and above, broken boxes that must not loop.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "graphs/GLAxes.h"
#include "graphs/GLFontGL.h"
#include "tests/graphs/GLPaneTestSupport.h"
#include "toolbox/quickdraw/QDText.h"

namespace graphs3d_test {
namespace {

struct TextCase {
  float v, t;
  const char* text;
};

class AxisLabelTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AxisLabelTextTest, Text) {
  EXPECT_EQ(AxisLabelText(GetParam().v, GetParam().t), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, AxisLabelTextTest,
                         ::testing::Values(TextCase{0, 0, "0"}, TextCase{0.4f, 0.4f, "0.400"},
                                           TextCase{-0.4f, 0.4f, "-0.40"},
                                           TextCase{0.8f, 0.8f, "0.800"},
                                           TextCase{-0.8f, 0.8f, "-0.80"},
                                           TextCase{1.25f, 1.25f, "1.2"},
                                           TextCase{-2.75f, 2.75f, "-2.7"},
                                           TextCase{10, 10, "10"}, TextCase{1.5f, 1.5f, "1.5"}));

std::vector<std::string> DrawnTexts(const GLAxisMarks& marks, int axis) {
  std::vector<std::string> texts;
  for (const auto& l : marks.labels)
    if (l.axis == axis && l.drawn) texts.push_back(l.text);
  return texts;
}

int Places(const GLAxisMarks& marks, int axis) {
  return static_cast<int>(std::count_if(marks.labels.begin(), marks.labels.end(),
                                        [axis](const auto& l) { return l.axis == axis; }));
}

TEST(GLPaneAxesTest, TwentyStepsLabelEverySecondPlace) {
  const GLAxisMarks marks = ComputeAxisMarks(-1, 1, -1, 1, -1, 1, 20, 20, 20);
  // t = 0, 0.2, 0.4, 0.6, 0.8 and 1: the single-precision sum of five steps of 0.2f is
  // exactly 1, which maps onto the cube's edge; 11 places, labels every second one.
  EXPECT_EQ(Places(marks, 0), 11);
  const std::vector<std::string> expected = {"0", "0.400", "-0.40", "0.800", "-0.80"};
  EXPECT_EQ(DrawnTexts(marks, 0), expected);
  EXPECT_EQ(DrawnTexts(marks, 1), expected);
  EXPECT_EQ(DrawnTexts(marks, 2), expected);
  // Ticks: 12 for x (t = 0 twice) + 12 for z + 20 for y, two points each.
  EXPECT_EQ(marks.ticks.size(), 2u * (12 + 12 + 20));
}

TEST(GLPaneAxesTest, FewerThanTenStepsLabelOnlyTheCentre) {
  const GLAxisMarks marks = ComputeAxisMarks(-4, 4, -1, 1, -1, 1, 8, 20, 20);
  EXPECT_EQ(DrawnTexts(marks, 0), std::vector<std::string>{"0"});
  EXPECT_GT(Places(marks, 0), 1);
}

TEST(GLPaneAxesTest, LabelsSitAtTheirEdges) {
  const GLAxisMarks marks = ComputeAxisMarks(-1, 1, -1, 1, -1, 1, 20, 20, 20);
  for (const auto& l : marks.labels) {
    if (l.axis == 0) {
      EXPECT_FLOAT_EQ(l.position.y, rmax + 0.02f);
      EXPECT_FLOAT_EQ(l.position.z, rmax - 0.02f);
    } else if (l.axis == 1) {
      EXPECT_FLOAT_EQ(l.position.x, rmin + 0.02f);
      EXPECT_FLOAT_EQ(l.position.y, rmax + 0.02f);
    } else {
      EXPECT_FLOAT_EQ(l.position.x, rmin);
      EXPECT_FLOAT_EQ(l.position.z, rmax + 0.02f);
    }
  }
}

struct BrokenCase {
  const char* name;
  float xmin, xmax, nx;
};

class GLPaneAxesBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(GLPaneAxesBrokenTest, NoEndlessWalkNoInfinitePlace) {
  const BrokenCase& c = GetParam();
  const GLAxisMarks marks = ComputeAxisMarks(c.xmin, c.xmax, -1, 1, -1, 1, c.nx, 20, 20);
  EXPECT_LE(Places(marks, 0), 2 * kMaxTickPasses);
  for (const GLPoint& p : marks.ticks) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, GLPaneAxesBrokenTest,
    ::testing::Values(BrokenCase{"ZeroCount", -1, 1, 0}, BrokenCase{"NegativeCount", -1, 1, -4},
                      BrokenCase{"ZeroSpan", 2, 2, 10}, BrokenCase{"Reversed", 1, -1, 10},
                      BrokenCase{"FarFromZero", 1e8f, 1e8f + 16, 20},
                      BrokenCase{"Infinite", -INFINITY, 1, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Spans above half the largest float (the step 2 × span ÷ n would overflow) keep their
// ticks and labels, placed inside the cube at finite positions.
struct HugeCase {
  const char* name;
  float lo, hi;
  int places;  // label places along world x (and world z)
  int xTicks;  // tick segments along world x (and world z)
};

class GLPaneAxesHugeTest : public ::testing::TestWithParam<HugeCase> {};

TEST_P(GLPaneAxesHugeTest, KeepTicksAndLabels) {
  const HugeCase& c = GetParam();
  const GLAxisMarks marks = ComputeAxisMarks(c.lo, c.hi, -1, 1, c.lo, c.hi, 10, 20, 10);
  EXPECT_EQ(Places(marks, 0), c.places);
  EXPECT_EQ(Places(marks, 2), c.places);
  // Ten steps: every place is labelled.
  EXPECT_EQ(DrawnTexts(marks, 0).size(), static_cast<std::size_t>(c.places));
  // x and z ticks and the 20 y ticks, two points each.
  EXPECT_EQ(marks.ticks.size(), 2u * (2 * c.xTicks + 20));
  for (const GLPoint& p : marks.ticks) {
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(rmin <= p.x && p.x <= rmax && rmin <= p.y && p.y <= rmax + 0.02f);
  }
}

// Steps of 4e37. Symmetric: t = 0, 4e37, 8e37 each way (a tick at t = 0 for +t and −t).
// From zero: t = 0 … 2e38 on the positive side only. Near the top, where the sum of the
// bounds overflows single precision: t = 1.2e38 … 2.8e38.
INSTANTIATE_TEST_SUITE_P(
    Spans, GLPaneAxesHugeTest,
    ::testing::Values(HugeCase{"Symmetric", -1e38f, 1e38f, 5, 6},
                      HugeCase{"FromZero", 0, 2e38f, 6, 7},
                      HugeCase{"NearTheTop", 1e38f, 3e38f, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

class GLFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Rect bounds{0, 0, 40, 200};
    NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0);
    const GLint attributes[] = {AGL_RGBA, AGL_OFFSCREEN, AGL_DEPTH_SIZE, 24, AGL_NONE};
    AGLPixelFormat format = aglChoosePixelFormat(nullptr, 0, attributes);
    context = aglCreateContext(format, nullptr);
    aglDestroyPixelFormat(format);
    PixMapHandle pm = GetGWorldPixMap(world);
    aglSetOffScreen(context, 200, 40, GetPixRowBytes(pm), GetPixBaseAddr(pm));
    aglSetCurrentContext(context);
    static const unsigned char kGeneva[] = "\x06Geneva";
    GetFNum(kGeneva, &font);
  }
  void TearDown() override {
    aglSetCurrentContext(nullptr);
    aglDestroyContext(context);
    DisposeGWorld(world);
  }
  float AdvanceOf(const char* text, long base) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 200, 0, 40, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2f(10, 10);
    DrawCStringGL(text, base);
    GLfloat pos[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
    return pos[0] - 10;
  }
  GWorldPtr world = nullptr;
  AGLContext context = nullptr;
  SInt16 font = 0;
};

TEST_F(GLFontTest, BuildDrawDelete) {
  const unsigned long base = BuildFontGL(context, font, normal, 9);
  ASSERT_NE(base, 0u);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(base)));
  EXPECT_TRUE(glIsList(static_cast<GLuint>(base + 255)));
  GLint rowLength = -1;
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  EXPECT_EQ(rowLength, 0);
  EXPECT_GT(AdvanceOf("0.4", static_cast<long>(base)), 5);
  // Mac Roman bytes of 128 and above call their own lists: "•" (0xA5) and "é" (0x8E).
  EXPECT_GT(AdvanceOf("\xA5", static_cast<long>(base)), 0);
  EXPECT_GT(AdvanceOf("\x8E", static_cast<long>(base)), 0);
  DeleteFontGL(static_cast<long>(base));
  EXPECT_FALSE(glIsList(static_cast<GLuint>(base)));
}

// A text is drawn with one call for all its characters; the pixels and the advance must be
// those of calling each character's list in turn, in colour over a cleared buffer, for
// texts of several lengths and Mac Roman bytes of 128 and above.
TEST_F(GLFontTest, TextInOneCallDrawsWhatOneCallACharacterDraws) {
  const unsigned long base = BuildFontGL(context, font, normal, 9);
  ASSERT_NE(base, 0u);
  auto frame = [&](const char* text, bool oneCall) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0.25f, 0);
    GLfloat advance = 0;
    for (int line = 0; line < 3; ++line) {
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0, 200, 0, 40, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glRasterPos2f(3.0f + line * 0.4f, 4.0f + line * 12);
      if (oneCall) {
        DrawCStringGL(text, static_cast<long>(base));
      } else {
        for (const char* c = text; *c; ++c)
          glCallList(static_cast<GLuint>(base) + static_cast<unsigned char>(*c));
      }
      GLfloat pos[4];
      glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
      advance += pos[0];
    }
    glFinish();
    PixMapHandle pm = GetGWorldPixMap(world);
    const auto* bytes = reinterpret_cast<const unsigned char*>(GetPixBaseAddr(pm));
    std::vector<unsigned char> pixels(bytes, bytes + GetPixRowBytes(pm) * 40);
    return std::make_pair(pixels, advance);
  };
  GLint listBase = -1;
  for (const char* text : {"0", "-0.40", "1.2e+07", "0.800 -1.58 x\xA5\x8E\xFF"}) {
    const auto plain = frame(text, false);
    const auto batched = frame(text, true);
    EXPECT_EQ(batched.second, plain.second) << text;
    EXPECT_TRUE(batched.first == plain.first) << text;
    glGetIntegerv(GL_LIST_BASE, &listBase);
    EXPECT_EQ(listBase, 0);
  }
  DeleteFontGL(static_cast<long>(base));
}

// A text drawn while a display list is compiled goes into the list as the characters'
// lists: called later at other raster positions, it draws there what they draw, whatever
// the raster position was while it was compiled (here outside the picture).
TEST_F(GLFontTest, TextCompiledIntoAListDrawsWhereTheListIsCalled) {
  const unsigned long base = BuildFontGL(context, font, normal, 9);
  ASSERT_NE(base, 0u);
  const char* const text = "-0.40";
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 200, 0, 40, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRasterPos2f(-500, 5);
  const GLuint compiled = glGenLists(1);
  glNewList(compiled, GL_COMPILE);
  DrawCStringGL(text, static_cast<long>(base));
  glEndList();
  auto frame = [&](bool useCompiled) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0.25f, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 200, 0, 40, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (int place = 0; place < 3; ++place) {
      glRasterPos2f(5.3f + place * 61, 6.6f + place * 11);
      if (useCompiled) {
        glCallList(compiled);
      } else {
        for (const char* c = text; *c; ++c)
          glCallList(static_cast<GLuint>(base) + static_cast<unsigned char>(*c));
      }
    }
    glFinish();
    PixMapHandle pm = GetGWorldPixMap(world);
    const auto* bytes = reinterpret_cast<const unsigned char*>(GetPixBaseAddr(pm));
    return std::vector<unsigned char>(bytes, bytes + GetPixRowBytes(pm) * 40);
  };
  const auto plain = frame(false);
  EXPECT_TRUE(frame(true) == plain);
  glDeleteLists(compiled, 1);
  DeleteFontGL(static_cast<long>(base));
}

TEST_F(GLFontTest, NoContextNoFontAndBaseZeroDrawsNothing) {
  EXPECT_EQ(BuildFontGL(nullptr, font, normal, 9), 0u);
  EXPECT_EQ(AdvanceOf("123", 0), 0);
  DeleteFontGL(0);  // nothing to delete
}

TEST_F(GLFontTest, BuildLeavesTheCurrentContextAlone) {
  aglSetCurrentContext(nullptr);
  const unsigned long base = BuildFontGL(context, font, normal, 9);
  EXPECT_NE(base, 0u);
  EXPECT_EQ(aglGetCurrentContext(), nullptr);
  aglSetCurrentContext(context);
  DeleteFontGL(static_cast<long>(base));
}

}  // namespace
}  // namespace graphs3d_test
