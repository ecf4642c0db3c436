// The disclosure button and the round button built from layouts: their starting values,
// clicks and broadcasts, the round button's icon (the program's own family or a system
// icon), and the background their colour procedures give them on textured windows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "framework/UDebugging.h"
#include "tests/toolkit/PeripheryFixture.h"
#include "toolbox/controls/ControlRecord.h"
#include "toolbox/icons/IconServices.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolkit/DisclosureButtonControl.h"
#include "toolkit/DisclosureButtonControlimp.h"
#include "toolkit/LAMRoundButtonControlimp.h"
#include "toolkit/LRoundButtonControl.h"
#include "tools/rezc/RezCompiler.h"

namespace periphery_test {
namespace {

using framework::textured::kSetC;
using framework::textured::kSetE;

// Window 210 is plain, 211 textured, both with the same buttons: disclosure 1 opens from
// the start and switches itself; disclosure 2 does not switch itself; round button 3 shows
// the system's folder icon, large, and broadcasts message 0; round button 4 has no icon;
// round button 5 shows the program's icon family 5100.
std::string ButtonsSource(int id, bool textured) {
  const std::string attributes = std::string("windAttr_CloseBox | windAttr_TitleBar | ") +
                                 "windAttr_Enabled | windAttr_Targetable" +
                                 (textured ? " | windAttr_Metal" : "");
  const std::string n = std::to_string(id);
  return "resource 'WIND' " + n + " { bounds = [60, 40, 260, 340] title = \"Buttons\" }\n" +
         "resource 'PPob' " + n + " { 'wind' {\n  templateID = " + n +
         "\n  attributes = " + attributes + R"(
  'dcbc' { paneID = 1 left = 20 top = 20 width = 21 height = 21 valueMessage = 801 value = 1
           maxValue = 1 }
  'dcbc' { paneID = 2 left = 60 top = 20 width = 21 height = 21 valueMessage = 802
           maxValue = 1 autoToggle = 0 }
  'rcbc' { paneID = 3 left = 20 top = 60 width = 25 height = 25 valueMessage = 0
           systemIconType = 'fldr' normalSize = 0 }
  'rcbc' { paneID = 4 left = 60 top = 60 width = 20 height = 20 valueMessage = 804 }
  'rcbc' { paneID = 5 left = 100 top = 60 width = 25 height = 25 valueMessage = 805
           iconID = 5100 normalSize = 0 }
} }
)";
}

class ButtonsTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    DisclosureButtonControl::RegisterClass();
    DisclosureButtonControlimp::RegisterClass();
    LRoundButtonControl::RegisterClass();
    LAMRoundButtonControlimp::RegisterClass();
    mPath = "/tmp/buttons-test-" + std::to_string(::getpid()) + ".rsrc";
  }
  void TearDown() override {
    delete window;
    window = nullptr;
    PeripheryTest::TearDown();
    toolbox::icons::ResetIconServices();
    std::remove(mPath.c_str());
  }

  // The program's records and the toolkit's resources with both windows; opened from a
  // file, so that the round button finds the file of its icon family, or from memory.
  void Load(bool fromFile) {
    rezc::Compiler compiler;
    const std::string root = SourceRoot() + "/resources/";
    for (const char* source : {"00-types.zr", "04-toolkit-controls.zr", "54-toolkit-pictures.zr"})
      compiler.CompileSource(root + source, ReadFile(root + source));
    compiler.CompileSource("buttons.zr", ButtonsSource(210, false) + ButtonsSource(211, true));
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
        << message;
    if (fromFile) {
      std::ofstream(mPath, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      ASSERT_GT(OpenResFileAtPath(mPath), 0);
    } else {
      mMemory = bytes;
      ASSERT_GT(OpenResFileFromMemory(mMemory.data(), mMemory.size(), "buttons"), 0);
    }
  }

  // The middle of a pane, in its local coordinates.
  static Point Middle(LPane* pane) {
    Rect frame;
    pane->CalcLocalFrameRect(frame);
    return Pt((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
  }

  LWindow* window = nullptr;
  std::string mPath;
  std::vector<unsigned char> mMemory;
};

TEST_F(ButtonsTest, DisclosureButtonsStartAtTheirValueAndSwitchAsAsked) {
  Load(true);
  window = Open(210);
  ASSERT_NE(window, nullptr);
  auto* open = Find<DisclosureButtonControl>(window, 1);
  auto* fixed = Find<DisclosureButtonControl>(window, 2);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(GetControl32BitValue(open->GetMacControl()), 1);  // open from the start
  EXPECT_EQ(GetControl32BitValue(fixed->GetMacControl()), 0);
  EXPECT_TRUE(static_cast<DisclosureButtonControlimp*>(open->GetControlImp())->GetAutoToggle());
  EXPECT_FALSE(static_cast<DisclosureButtonControlimp*>(fixed->GetControlImp())->GetAutoToggle());

  // The new value comes by pointer, for the time of the broadcast only.
  struct ValueHeard : public LListener {
    void ListenToMessage(MessageT message, void* param) override {
      if (message == msg_BroadcasterDied) return;
      messages.push_back(message);
      values.push_back(param ? *static_cast<SInt32*>(param) : -1);
    }
    std::vector<MessageT> messages;
    std::vector<SInt32> values;
  } heard;
  open->AddListener(&heard);
  fixed->AddListener(&heard);
  struct Click {
    DisclosureButtonControl* button;
    SInt32 valueAfter;
  };
  const Click clicks[] = {{open, 0}, {open, 1}, {fixed, 0}, {fixed, 0}};
  for (const Click& c : clicks) {
    Gesture(c.button, Middle(c.button), {});
    EXPECT_EQ(c.button->GetValue(), c.valueAfter);
    EXPECT_EQ(GetControl32BitValue(c.button->GetMacControl()), c.valueAfter);
  }
  for (MessageT m : heard.messages) EXPECT_EQ(m, 801u) << "only the switching button broadcasts";
  const std::vector<SInt32> broadcastValues = heard.values;
  // Each flip of the first button told its listeners the new value, once.
  EXPECT_EQ(broadcastValues, (std::vector<SInt32>{0, 1}));
}

TEST_F(ButtonsTest, RoundButtonsBroadcastThemselvesWhateverTheirMessage) {
  Load(true);
  window = Open(210);
  ASSERT_NE(window, nullptr);
  struct Case {
    PaneIDT id;
    MessageT message;
  };
  for (const Case& c : {Case{3, 0}, Case{4, 804}}) {
    auto* button = Find<LRoundButtonControl>(window, c.id);
    ASSERT_NE(button, nullptr) << c.id;
    Heard heard;
    button->AddListener(&heard);
    Gesture(button, Middle(button), {});
    ASSERT_EQ(heard.messages.size(), 1u) << c.id;
    EXPECT_EQ(heard.messages[0], c.message) << c.id;
    EXPECT_EQ(heard.params[0], static_cast<void*>(button)) << c.id;
    // A press released outside the button says nothing.
    heard.messages.clear();
    Gesture(button, Middle(button), {Pt(250, 150)});
    EXPECT_TRUE(heard.messages.empty()) << c.id;
  }
}

TEST_F(ButtonsTest, RoundButtonIconsComeFromTheFamilyOrTheSystem) {
  Load(true);
  window = Open(210);
  ASSERT_NE(window, nullptr);
  auto imp = [&](PaneIDT id) {
    return static_cast<LAMRoundButtonControlimp*>(
        Find<LRoundButtonControl>(window, id)->GetControlImp());
  };
  // The system's folder, large; no icon; the program's family 5100, registered under the
  // program's creator.
  EXPECT_NE(imp(3)->GetIconRef(), nullptr);
  EXPECT_FALSE(imp(3)->IsNormalSize());
  EXPECT_EQ(imp(4)->GetIconRef(), nullptr);
  EXPECT_TRUE(imp(4)->IsNormalSize());
  ASSERT_NE(imp(5)->GetIconRef(), nullptr);
  IconRef registered = nullptr;
  ASSERT_EQ(GetIconRef(0, LAMRoundButtonControlimp::kIconCreator,
                       LAMRoundButtonControlimp::kIconType, &registered),
            noErr);
  EXPECT_EQ(registered, imp(5)->GetIconRef());
  ReleaseIconRef(registered);

  // The toolbox control shows the icon it was given.
  ControlRef control = Find<LRoundButtonControl>(window, 3)->GetMacControl();
  EXPECT_EQ(control->content.contentType, kControlContentIconRef);
  EXPECT_EQ(control->content.u.iconRef, imp(3)->GetIconRef());
  EXPECT_EQ(control->size, kControlRoundButtonLargeSize);
  EXPECT_EQ(Find<LRoundButtonControl>(window, 4)->GetMacControl()->size,
            kControlRoundButtonNormalSize);

  // The icon is drawn inside the ring: the family's picture differs from the empty button.
  window->UpdatePort();
  Save(window, "round-buttons");
  auto centre = [&](PaneIDT id) {
    Rect frame;
    Find<LRoundButtonControl>(window, id)->CalcPortFrameRect(frame);
    return testsupport::Pixel(Pixels(window), (frame.left + frame.right) / 2,
                              (frame.top + frame.bottom) / 2) & 0xFFFFFF;
  };
  EXPECT_NE(centre(5), centre(4));
  EXPECT_NE(centre(3), centre(4));

  // Each button owns its icon and gives it back with the window.
  IconRef folder = imp(3)->GetIconRef();
  UInt16 owners = 0;
  ASSERT_EQ(GetIconRefOwners(folder, &owners), noErr);
  EXPECT_EQ(owners, 1);
  delete window;
  window = nullptr;
  EXPECT_EQ(GetIconRefOwners(folder, &owners), invalidIconRefErr);
}

TEST_F(ButtonsTest, AnIconFileWithoutASpecificationFailsTheLayout) {
  // Read from memory, the resource file has no file specification: the round button with
  // an icon family throws from its initialisation, and the window is not made.
  Load(false);
  EXPECT_ANY_THROW(LWindow::CreateWindow(210, app.get()));
}

TEST_F(ButtonsTest, TexturedBackgroundsUseTheirOwnColourSets) {
  struct Case {
    bool textured;
    bool appearance11;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    UEnvironment::ResetFeatures();
    if (!c.appearance11) UEnvironment::SetFeature(env_HasAppearance11, false);
    Load(true);
    window = Open(c.textured ? 211 : 210);
    ASSERT_NE(window, nullptr);
    ControlRef disclosure = Find<DisclosureButtonControl>(window, 1)->GetMacControl();
    ControlRef round = Find<LRoundButtonControl>(window, 3)->GetMacControl();
    if (!c.appearance11) {
      // Without Appearance 1.1 neither gets a colour procedure.
      EXPECT_EQ(disclosure->colorProc, nullptr);
      EXPECT_EQ(round->colorProc, nullptr);
    } else {
      ASSERT_EQ(disclosure->colorProc, &DisclosureButtonControlimp::CustomControlColorProcDisclosure);
      ASSERT_EQ(round->colorProc, &LAMRoundButtonControlimp::CustomControlColorProcDisclosure);
      struct Set {
        ControlRef control;
        const framework::textured::ColourSet& set;
      };
      for (const Set& s : {Set{disclosure, kSetC}, Set{round, kSetE}}) {
        SetPort(window->GetMacPort());
        BackColor(whiteColor);
        ASSERT_EQ(s.control->colorProc(s.control, kControlMsgSetUpBackground, 32, true), noErr);
        RGBColor back;
        GetBackColor(&back);
        if (c.textured) {
          EXPECT_EQ(back.red, s.set.back);
          EXPECT_EQ(window->GetMacPort()->bkPat, s.set.pattern);
        } else {
          EXPECT_NE(back.red, s.set.back) << "a plain window keeps its own colours";
        }
      }
    }
    delete window;
    window = nullptr;
    CloseResFile(CurResFile());
  }
}

}  // namespace
}  // namespace periphery_test
