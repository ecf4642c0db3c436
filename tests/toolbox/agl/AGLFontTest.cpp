// Bitmap-font display lists: a string drawn through them lands exactly where the font
// engine lays the same text out, from the raster position on the baseline.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "tests/toolbox/agl/AGLTestContext.h"
#include "toolbox/agl/AGL.h"
#include "toolbox/fonts/FontCache.h"
#include "toolbox/fonts/FontInstance.h"
#include "toolbox/fonts/FontTable.h"

namespace toolbox::agl::test {
namespace {

// List base 1000 is used because a base of 0 is refused.
constexpr std::uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF;
constexpr GLint kFirstList = 1000;

class AGLFontTest : public ::testing::Test {
 protected:
  void SetUp() override { aglGetError(); }
  void TearDown() override { aglSetCurrentContext(nullptr); }
};

// Looks up the font number by name, giving 0 when no such font is found.
std::int16_t Geneva() { return toolbox::fonts::FontNumberForName("Geneva").value_or(0); }

// Draws text in red on white from the raster position (x, y) in OpenGL's coordinates.
void DrawText(PaneContext& pane, GLuint listBase, const std::string& text, int x, int y) {
  // The white clear means every pixel should read either ink (red) or background (white).
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 0, 0);
  glRasterPos2i(x, y);
  glListBase(listBase);
  // Each byte calls list base + code, so 'H' (72) calls list 1072.
  glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
  glFinish();
}

TEST_F(AGLFontTest, StringPixelsMatchTheFontEnginesLayout) {
  struct Case {
    std::int16_t font;
    unsigned char face;
    int size;
    std::string text;
  } cases[] = {
      {Geneva(), 0, 9, "0.400"},
      {Geneva(), 0, 9, "-2.7"},
      {Geneva(), 0, 12, "Hello, GL"},
      {Geneva(), 1, 12, "Bold 42"},
      {Geneva(), 0, 12, "\x8E\x8A\xA7"},  // é ä ß: codes of 128 and above have their glyphs
      {4, 0, 10, "Monaco |j"},
  };
  for (const Case& c : cases) {
    PaneContext pane(160, 40);
    ASSERT_TRUE(pane.Ready());
    // Lists are built for all 256 codes, starting at kFirstList, in a new 160 × 40 pane for each
    // case.
    ASSERT_TRUE(aglUseFont(pane.Get(), c.font, c.face, c.size, 0, 256, kFirstList))
        << aglErrorString(aglGetError());
    const int penX = 7, rasterY = 15;
    DrawText(pane, kFirstList, c.text, penX, rasterY);

    // The raster position sits on the baseline: glyph pixels fill the rows above buffer row
    // height − y, as text drawn from a pen there does.
    toolbox::fonts::FontInstance* font = toolbox::fonts::FontFor(c.font, c.face, c.size);
    ASSERT_NE(font, nullptr);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.text.data());
    const toolbox::fonts::CoverageMask mask =
        font->RenderText(bytes, c.text.size(), toolbox::fonts::RenderMode::kMonochrome);
    // Raster y 15 in a buffer 40 rows high puts the baseline at buffer row 25. The mask's left and
    // top are offsets from that pen, and coverage of 128 or more counts as ink.
    const int penV = pane.buffer.Height() - rasterY;
    int inked = 0, mismatched = 0;
    for (int y = 0; y < pane.buffer.Height(); ++y) {
      for (int x = 0; x < pane.buffer.Width(); ++x) {
        const int mx = x - penX - mask.left, my = y - penV - mask.top;
        const bool want = mx >= 0 && my >= 0 && mx < mask.width && my < mask.height &&
                          mask.at(mx, my) >= 128;
        const std::uint32_t got = pane.buffer.RGB(x, y);
        EXPECT_TRUE(got == kRed || got == kWhite) << x << "," << y;
        inked += got == kRed;
        // This counts both missing ink and extra ink.
        mismatched += (got == kRed) != want;
      }
    }
    EXPECT_GT(inked, 10) << c.text;
    EXPECT_EQ(mismatched, 0) << c.text;
    // Only the plain 12-point "Hello, GL" case is saved as a picture.
    if (c.size == 12 && c.face == 0 && c.text[0] == 'H') pane.buffer.WritePNG("agl_text.png");
  }
}

TEST_F(AGLFontTest, EachListAdvancesTheRasterPositionByTheCharacterWidth) {
  PaneContext pane(100, 30);
  ASSERT_TRUE(pane.Ready());
  ASSERT_TRUE(aglUseFont(pane.Get(), Geneva(), 0, 9, 0, 256, kFirstList));
  toolbox::fonts::FontInstance* font = toolbox::fonts::FontFor(Geneva(), 0, 9);
  ASSERT_NE(font, nullptr);
  for (const char* text : {"W", "0.800", "i i", "\xA5"}) {
    glRasterPos2i(3, 10);
    glListBase(kFirstList);
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    GLint position[4] = {};
    glGetIntegerv(GL_CURRENT_RASTER_POSITION, position);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
    // The lists must move the raster position by the engine's text width, leaving y unchanged.
    EXPECT_EQ(position[0], 3 + font->TextWidth(bytes, std::strlen(text))) << text;
    EXPECT_EQ(position[1], 10) << text;
  }
}

TEST_F(AGLFontTest, ListsBelongToTheirContextAndTheCurrentOneStays) {
  PaneContext a(20, 20);
  PaneContext b(20, 20);
  ASSERT_TRUE(a.Ready() && b.Ready());
  a.MakeCurrent();
  // Unusual unpack settings in a show whether building b's lists disturbs a's state.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 7);
  // Codes 32 to 127 make 96 lists, from kFirstList to kFirstList + 95.
  ASSERT_TRUE(aglUseFont(b.Get(), Geneva(), 0, 9, 32, 96, kFirstList));
  EXPECT_EQ(aglGetCurrentContext(), a.Get());
  EXPECT_FALSE(glIsList(kFirstList));
  b.MakeCurrent();
  EXPECT_TRUE(glIsList(kFirstList));        // character 32
  EXPECT_TRUE(glIsList(kFirstList + 95));   // character 127
  EXPECT_FALSE(glIsList(kFirstList + 96));
  // The unpack state of the context the lists were built in is as it was.
  ASSERT_TRUE(aglUseFont(b.Get(), Geneva(), 0, 9, 0, 256, 2000));
  a.MakeCurrent();
  GLint alignment = 0, rowLength = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  EXPECT_EQ(alignment, 4);
  EXPECT_EQ(rowLength, 7);
}

TEST_F(AGLFontTest, ContextWithoutBufferBuildsLists) {
  ContextOwner ctx(MakeContext());
  // The lists are built in a context that has no buffer. Code 255 lands at kFirstList + 255.
  ASSERT_TRUE(aglUseFont(ctx.get(), Geneva(), 0, 9, 0, 256, kFirstList));
  ASSERT_TRUE(aglSetCurrentContext(ctx.get()));
  EXPECT_TRUE(glIsList(kFirstList + 255));
}

TEST_F(AGLFontTest, BadArgumentsGiveAnError) {
  PaneContext pane(8, 8);
  ASSERT_TRUE(pane.Ready());
  struct Case {
    const char* what;
    AGLContext ctx;
    GLint size, first, count, base;
    GLenum error;
  } cases[] = {
      {"null context", nullptr, 9, 0, 256, kFirstList, AGL_BAD_CONTEXT},
      {"list base 0", pane.Get(), 9, 0, 256, 0, AGL_BAD_VALUE},
      {"past character 255", pane.Get(), 9, 1, 256, kFirstList, AGL_BAD_VALUE},
      {"negative count", pane.Get(), 9, 0, -1, kFirstList, AGL_BAD_VALUE},
      {"negative first", pane.Get(), 9, -1, 10, kFirstList, AGL_BAD_VALUE},
      {"negative size", pane.Get(), -9, 0, 256, kFirstList, AGL_BAD_VALUE},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(aglUseFont(c.ctx, Geneva(), 0, c.size, c.first, c.count, c.base)) << c.what;
    EXPECT_EQ(aglGetError(), c.error) << c.what;
  }
  // No refused call made a list, and the pane stayed current.
  EXPECT_FALSE(glIsList(kFirstList));
  EXPECT_EQ(aglGetCurrentContext(), pane.Get());
}

}  // namespace
}  // namespace toolbox::agl::test
