// The picture view over a 'PICT' resource too short to hold a picture's size and frame:
// nothing past the resource's bytes is read, the image keeps its size and nothing draws.
#include <vector>

#include "framework/LPicture.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace window_test {
namespace {

class LPictureShortResourceTest : public WindowFrameworkTest {
 protected:
  // Opens a resource file whose 'PICT' 300 holds `size` bytes.
  void LoadPicture(std::size_t size) {
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", kRecords);
    compiler.CompileSource("test.zr",
                           "resource 'WIND' 100 { bounds = [60, 60, 160, 260] title = \"P\" }");
    std::vector<toolbox::resources::ResourceEntry> entries = compiler.Resources();
    toolbox::resources::ResourceEntry e;
    e.type = FourCC("PICT");
    e.id = 300;
    e.data.assign(size, 0x7F);
    entries.push_back(e);
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(entries, mBytes, message)) << message;
    ASSERT_GT(OpenResFileFromMemory(mBytes.data(), mBytes.size(), "short"), 0);
  }

 private:
  std::vector<unsigned char> mBytes;
};

TEST_F(LPictureShortResourceTest, ShortPictureKeepsTheImageSizeAndDrawsNothing) {
  for (std::size_t size : {std::size_t(0), std::size_t(3), std::size_t(9)}) {
    SCOPED_TRACE(size);
    LoadPicture(size);
    LWindow* window = Make(100, windLayer_Regular, windAttr_Enabled);
    SPaneInfo pane;
    pane.width = 40;
    pane.height = 30;
    pane.superView = window;
    SViewInfo view;
    view.imageSize = {40, 30};
    // Reads the frame while it is made (caught under the sanitizers when it reads past).
    auto* picture = new LPicture(pane, view, 300);
    SDimension32 image;
    picture->GetImageSize(image);
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 30);
    window->Show();
    window->Draw(nullptr);
    delete window;
    toolbox::resources::ResetResourceManager();
  }
}

}  // namespace
}  // namespace window_test
