// The round controls' pictures from 'PICT' resources too short to hold a picture's size
// and frame: no image and no mask region, and nothing past the resource's bytes is read.
#include <gtest/gtest.h>

#include <vector>

#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "toolkit/DialSupport.h"

namespace {

class ShortPictureTest : public ::testing::Test {
 protected:
  void TearDown() override { toolbox::resources::ResetResourceManager(); }
  // 'PICT' 400 of `size` bytes, none of them a PNG image.
  void Load(std::size_t size) {
    toolbox::resources::ResetResourceManager();
    toolbox::resources::ResourceEntry e;
    e.type = FourCC("PICT");
    e.id = 400;
    e.data.assign(size, 0x41);
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile({e}, mBytes, message)) << message;
    ASSERT_GT(OpenResFileFromMemory(mBytes.data(), mBytes.size(), "short"), 0);
  }

 private:
  std::vector<unsigned char> mBytes;
};

TEST_F(ShortPictureTest, TooShortForTheFrameGivesNoImageAndNoRegion) {
  for (std::size_t size : {std::size_t(1), std::size_t(3), std::size_t(9)}) {
    SCOPED_TRACE(size);
    Load(size);
    EXPECT_EQ(toolkit::MakePictureImage(400), nullptr);
    RgnHandle region = NewRgn();
    const Rect frame{0, 0, 20, 20};
    toolkit::MakeStructureRegion(region, frame, 400);
    EXPECT_TRUE(EmptyRgn(region));
    DisposeRgn(region);
  }
}

}  // namespace
