// What the application object does when it is made and when the program is opened: the
// start-up settings, and the two commands StartUp issues in the flavour the Appearance
// Manager's presence asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/StartUpServices.h"
#include "framework/UWindows.h"
#include "toolkit/LWindowDrawer.h"
#include "toolkit/LWindowSheet.h"
#include "tests/application/AppTestSupport.h"
#include "toolbox/quickdraw/QDText.h"

namespace {

using app_test::RecordingApp;

// Uses the shared fixture's reset and open resource file; the first test also resets again for
// each case.
class AppStartUp : public app_test::AppTest {};

// One start-up flavour: whether the Appearance Manager is present, the commands StartUp must issue
// in that order, and the gallery title then expected.
struct StartUpCase {
  const char* name;
  bool appearance;
  std::vector<CommandT> commands;
  const char* galleryTitle;
};

const StartUpCase kStartUps[] = {
    {"appearance present", true, {cmd_AppearanceGallery, cmd_ToolbarWindow},
     "Appearance Manager"},
    {"appearance absent", false, {cmd_GrayscaleGallery, cmd_ToolbarWindow}, "Grayscale Window"},
};

// Copies the window's length-prefixed title into a std::string, using the length byte as the
// count.
std::string TitleOf(LWindow* w) {
  Str255 title{};
  w->GetDescriptor(title);
  return std::string(reinterpret_cast<char*>(title + 1), title[0]);
}

// The gallery in the flavour asked for, then window 140 shown with its drawer and its two
// sheets made hidden as its children.
TEST_F(AppStartUp, OpensTheGalleryOfTheFlavourThenTheToolbarWindowSet) {
  for (const StartUpCase& c : kStartUps) {
    SCOPED_TRACE(c.name);
    // ResetEverything also resets the resource manager, so the program's file must be opened again
    // before the app is made.
    app_test::ResetEverything();
    ASSERT_GT(OpenResFileAtPath(Z_RESOURCE_FILE_PATH), 0);
    // Set before StartUp runs, because StartUp's first command depends on it.
    UEnvironment::SetFeature(env_HasAppearance, c.appearance);
    RecordingApp app;
    app.StartUp();
    EXPECT_EQ(app.obeyed, c.commands);
    EXPECT_TRUE(UDebugging::RecordedThrowAlerts().empty());
    EXPECT_TRUE(UDebugging::RecordedSignals().empty());
    // Five windows: the gallery, the toolbar window, its drawer and its two sheets.
    ASSERT_EQ(WindowCount(), 5u);
    LWindow* gallery = UWindows::FindNamedWindow(
        c.appearance ? str_AMWindowTitle : str_GAWindowTitle);
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(TitleOf(gallery), c.galleryTitle);
    EXPECT_TRUE(gallery->IsVisible());
    LWindow* toolbar = UWindows::FindNamedWindow(str_ToolBarWindowTitle);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->IsVisible());
    for (LWindow* child : {app.GetDrawer(), app.GetSheet(), app.GetSaveSheet()}) {
      ASSERT_NE(child, nullptr);
      // The drawer and both sheets start hidden until their own commands show them.
      EXPECT_FALSE(child->IsVisible());
      EXPECT_EQ(child->GetParent(), toolbar);
    }
    EXPECT_NE(dynamic_cast<LWindowDrawer*>(app.GetDrawer()), nullptr);
    EXPECT_NE(dynamic_cast<LWindowSheet*>(app.GetSheet()), nullptr);
    EXPECT_NE(dynamic_cast<LWindowSheet*>(app.GetSaveSheet()), nullptr);
    // StartUp never makes the open-file window; only that window's command does.
    EXPECT_EQ(app.GetChooseWindow(), nullptr);
  }
}

TEST_F(AppStartUp, TheConstructorSetsUpTextAndIdleTime) {
  // The clock is moved away from zero first, so a next idle tick equal to TickCount shows the
  // constructor read the clock.
  toolbox::events::AdvanceClockTicks(1234);
  // QDSwapTextFlags returns the flags it replaces, so clearing them here lets the later call read
  // exactly what the constructor set, 7.
  QDSwapTextFlags(0);
  RecordingApp app;
  EXPECT_EQ(QDSwapTextFlags(0), 7u);
  EXPECT_EQ(app.GetNextIdleTick(), TickCount());
  EXPECT_TRUE(application::GetServicesState().textEngineReady);
  EXPECT_TRUE(application::GetServicesState().appearanceClient);
  EXPECT_EQ(LApplication::GetApplication(), &app);
  EXPECT_EQ(app.GetDrawer(), nullptr);
  EXPECT_EQ(app.GetSheet(), nullptr);
  EXPECT_EQ(app.GetChooseWindow(), nullptr);
  EXPECT_EQ(app.GetSaveSheet(), nullptr);
}

// Each title's length byte must match the text that follows it.
TEST(AppTitles, AreLengthPrefixedTexts) {
  const struct {
    const unsigned char* title;
    std::string text;
  } cases[] = {{str_AMWindowTitle, "Appearance Manager"},
               {str_GAWindowTitle, "Grayscale Window"},
               {str_ToolBarWindowTitle, "Toolbar Window"}};
  for (const auto& c : cases) {
    // The length byte c.title[0] sets how many bytes after it become the string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.title + 1), c.title[0]), c.text);
  }
}

}  // namespace
