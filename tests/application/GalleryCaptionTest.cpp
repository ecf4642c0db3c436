// The gallery's captions as the program shows them: the disclosure triangle's caption is
// drawn whole on its one line.
#include "tests/application/HeadlessProgram.h"

namespace {

using headless_test::HeadlessProgram;
using headless_test::Shot;

// "Plus de contrôles" beside the triangle (the gallery's content starts at (16, 44), the
// caption at (310, 112)): "contrôles" shows right of "Plus de", and nothing of a second
// line is cut below.
TEST(GalleryCaption, TheDisclosureCaptionIsDrawnWhole) {
  HeadlessProgram program;
  ASSERT_TRUE(program.Run("wait 30\nclick 150 460\nwait 10\nclick 295 120\nwait 60\n"
                          "screenshot gallery.png\nquit\n"))
      << program.ErrorOutput();
  const Shot shot = program.Load("gallery.png");
  ASSERT_EQ(shot.width, 1280);
  EXPECT_GT(shot.DarkPixels(310, 112, 356, 128), 30);  // "Plus de"
  EXPECT_GT(shot.DarkPixels(362, 112, 420, 128), 40);  // "contrôles"
}

}  // namespace
