// Multi-panel views built from a compiled layout: panels made on demand into the view,
// kept or deleted on a switch, and switched by the value message they listen to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/LMultiPanelView.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "framework/UViewClasses.h"
#include "tests/support/SourceRoot.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "tools/rezc/RezCompiler.h"

namespace {

// Returns the text of the shared type definitions from the source tree. If the file cannot be
// opened, the result is empty.
std::string ReadTypes() {
  std::ifstream in(testsupport::SourceRoot() + "/resources/00-types.zr");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Panel 3 names layout 399, which is defined nowhere here. The missing-layout test depends on
// that.
const char* kLayouts = R"(
resource 'PPob' 300 {
  'mpvw' {
    paneID = 'MPVW' width = 200 height = 100
    panels = [301, 302, 399]
    initialPanel = 1
    switchMessage = 'PGBX'
  }
}
resource 'PPob' 301 { 'view' { paneID = 31 width = 200 height = 100 } }
resource 'PPob' 302 { 'view' { paneID = 32 width = 200 height = 100 } }
)";

class MultiPanelTest : public ::testing::Test {
 protected:
  // The type definitions are compiled before the layouts that use them. The built file is opened
  // from memory, and the view is then read as layout 300.
  void SetUp() override {
    toolbox::resources::ResetResourceManager();
    URegistrar::UnregisterAll();
    URegistrar::RegisterClass<LView>(FourCC("view"));
    UViewClasses::RegisterFrameworkViewClasses();
    rezc::Compiler compiler;
    compiler.CompileSource("00-types.zr", ReadTypes());
    compiler.CompileSource("panels.zr", kLayouts);
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), mBytes, message))
        << message;
    ASSERT_GT(OpenResFileFromMemory(mBytes.data(), mBytes.size()), 0);
    mView = UReanimator::ReadObjects<LMultiPanelView>(FourCC("PPob"), 300);
    ASSERT_NE(mView, nullptr);
    // FinishCreate builds and shows the initial panel. It is the only panel that exists before a
    // switch.
    mView->FinishCreate();
  }
  void TearDown() override {
    delete mView;
    LPane::SetDefaultView(nullptr);
    URegistrar::UnregisterAll();
    toolbox::resources::ResetResourceManager();
  }
  std::vector<unsigned char> mBytes;
  LMultiPanelView* mView = nullptr;
};

// Panel indexes start at 1, and an index beyond the count gives resource ID 0. Passing true asks
// for the panel to be built when needed, yet indexes 0 and 4 are out of range and still give null.
TEST_F(MultiPanelTest, StreamGivesThePanelsAndTheInitialOneShows) {
  EXPECT_EQ(mView->GetPanelCount(), 3);
  EXPECT_EQ(mView->GetPanelResID(2), 302);
  EXPECT_EQ(mView->GetPanelResID(4), 0);
  EXPECT_EQ(mView->GetCurrentIndex(), 1);
  LPane* first = mView->GetPanel(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetPaneID(), 31);
  EXPECT_EQ(first->GetSuperView(), mView);
  EXPECT_EQ(mView->GetPanel(2), nullptr);  // not built until asked for
  EXPECT_EQ(mView->GetPanel(0, true), nullptr);
  EXPECT_EQ(mView->GetPanel(4, true), nullptr);
}

TEST_F(MultiPanelTest, SwitchingKeepsOrDeletesTheOldPanel) {
  LPane* first = mView->GetPanel(1);
  mView->SwitchToPanel(2);
  LPane* second = mView->GetPanel(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(mView->GetCurrentIndex(), 2);
  EXPECT_EQ(mView->GetPanel(1), first);  // kept, hidden
  EXPECT_FALSE(first->IsVisible());
  // Both panels are now subviews of the view, the hidden one included.
  EXPECT_EQ(mView->CountPanes(), 2);
  mView->SwitchToPanel(1);
  EXPECT_EQ(mView->GetPanel(1), first);  // shown again, not rebuilt
  // The true argument deletes the panel being left instead of hiding it.
  mView->SwitchToPanel(2, true);         // deletes panel 1
  EXPECT_EQ(mView->GetPanel(1), nullptr);
  EXPECT_EQ(mView->CountPanes(), 1);
  mView->SwitchToPanel(7);  // out of range: nothing changes
  EXPECT_EQ(mView->GetCurrentIndex(), 2);
  // Once keeping is off, every switch deletes the old panel.
  mView->SetKeepPanels(false);
  mView->SwitchToPanel(1);
  EXPECT_EQ(mView->GetPanel(2), nullptr);
  EXPECT_EQ(mView->CountPanes(), 1);
}

// The message parameter is read as an SInt32 panel index. Values outside 1 to 3 and other messages
// leave the current panel as it was.
TEST_F(MultiPanelTest, TheSwitchMessageChoosesThePanelByItsValue) {
  struct Case {
    MessageT message;
    SInt32 value;
    UInt16 current;
  } cases[] = {
      {FourCC("PGBX"), 2, 2},
      {FourCC("PGBX"), 0, 2},  // no panel 0
      {FourCC("PGBX"), 9, 2},
      {FourCC("OTHR"), 1, 2},
      {FourCC("PGBX"), 1, 1},
  };
  for (const Case& c : cases) {
    SInt32 value = c.value;
    mView->ListenToMessage(c.message, &value);
    EXPECT_EQ(mView->GetCurrentIndex(), c.current) << c.value;
  }
}

// Building panel 3 fails because layout 399 is missing. The default view is restored, the index
// stays at 1, and panel 1 stays visible.
TEST_F(MultiPanelTest, APanelWhoseLayoutIsMissingThrowsAndLeavesTheViewAsItWas) {
  LView* before = LPane::GetDefaultView();
  EXPECT_ANY_THROW(mView->SwitchToPanel(3));
  EXPECT_EQ(LPane::GetDefaultView(), before);
  EXPECT_EQ(mView->GetCurrentIndex(), 1);
  EXPECT_TRUE(mView->GetPanel(1)->IsVisible());
}

}  // namespace
