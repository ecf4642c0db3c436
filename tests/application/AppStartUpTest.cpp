// What the application object does when it is made and when the program is opened: the
// start-up settings, and the two commands StartUp issues in the flavour the Appearance
// Manager's presence asks for.
#include <gtest/gtest.h>

#include <vector>

#include "application/StartUpServices.h"
#include "tests/application/AppTestSupport.h"
#include "toolbox/quickdraw/QDText.h"

namespace {

using app_test::RecordingApp;

class AppStartUp : public app_test::AppTest {};

struct StartUpCase {
  const char* name;
  bool appearance;
  std::vector<CommandT> commands;
};

const StartUpCase kStartUps[] = {
    {"appearance present", true, {cmd_AppearanceGallery, cmd_ToolbarWindow}},
    {"appearance absent", false, {cmd_GrayscaleGallery, cmd_ToolbarWindow}},
};

TEST_F(AppStartUp, IssuesTheGalleryCommandOfTheFlavourThenTheToolbarWindow) {
  for (const StartUpCase& c : kStartUps) {
    SCOPED_TRACE(c.name);
    UEnvironment::SetFeature(env_HasAppearance, c.appearance);
    RecordingApp app;
    app.StartUp();
    EXPECT_EQ(app.obeyed, c.commands);
    // Nobody handles these commands yet: they open nothing and report nothing.
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_TRUE(UDebugging::RecordedThrowAlerts().empty());
  }
}

TEST_F(AppStartUp, TheConstructorSetsUpTextAndIdleTime) {
  toolbox::events::AdvanceClockTicks(1234);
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

TEST(AppTitles, AreLengthPrefixedTexts) {
  const struct {
    const unsigned char* title;
    std::string text;
  } cases[] = {{str_AMWindowTitle, "Appearance Manager"},
               {str_GAWindowTitle, "Grayscale Window"},
               {str_ToolBarWindowTitle, "Toolbar Window"}};
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.title + 1), c.title[0]), c.text);
  }
}

}  // namespace
