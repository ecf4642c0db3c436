// Controls driven by a headless script through the program host: clicks on fields and
// buttons, a drag on a slider, typing, Tab and Shift-Tab, and the edit commands, with a
// screenshot after each step. Every change of a control's value is told once.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "framework/LEditText.h"
#include "framework/LListener.h"
#include "framework/LRadioGroupView.h"
#include "framework/LTabGroup.h"
#include "framework/UProgramHost.h"
#include "tests/framework/ControlWindowFixture.h"
#include "toolbox/host/HeadlessHost.h"

namespace control_test {
namespace {

class PushPane : public LControlPane {
 public:
  using LControlPane::LControlPane;
  void HotSpotResult(SInt16) override { BroadcastValueMessage(); }
};

class RadioPane : public LControlPane {
 public:
  using LControlPane::LControlPane;
  void HotSpotResult(SInt16) override { SetValue(1); }
};

// The window's layout is made in code; the application hears every control.
class ScriptApp : public window_test::TestApp, public LListener {
 public:
  LWindow* window = nullptr;
  LEditText* first = nullptr;
  LEditText* second = nullptr;
  LControlPane* slider = nullptr;
  LRadioGroupView* radios = nullptr;
  std::vector<std::pair<MessageT, SInt32>> heard;

  void ListenToMessage(MessageT message, void* param) override {
    heard.emplace_back(message, param ? *static_cast<SInt32*>(param) : 0);
  }

  SPaneInfo Info(LView* in, PaneIDT id, int left, int top, int width, int height) {
    SPaneInfo info;
    info.paneID = id;
    info.left = left;
    info.top = top;
    info.width = SInt16(width);
    info.height = SInt16(height);
    info.superView = in;
    return info;
  }

  void StartUp() override {
    UControlRegistry::RegisterGAImpClasses();
    SWindowInfo wi;
    wi.WINDid = 128;
    wi.layer = 2;
    wi.attributes = window_test::kDocumentAttrs;
    window = new LWindow(wi, this);
    auto* group = new LTabGroup(window);
    first = new LEditText(Info(window, 1, 20, 20, 200, 26), group, PStr(""), 0, 20, 0, 0);
    second = new LEditText(Info(window, 2, 20, 60, 200, 26), group, PStr(""), 0, 20, 0, 0);
    slider = new LControlPane(Info(window, 3, 20, 110, 200, 20), FourCC("isld"),
                              kControlSliderProc, PStr(""), 0, FourCC("SLID"), 0, 0, 10);
    auto* push = new PushPane(Info(window, 4, 20, 150, 90, 20), FourCC("ipus"),
                              kControlPushButtonProc, PStr("Push"), 0, FourCC("PUSH"), 0, 0, 0);
    SViewInfo vi;
    radios = new LRadioGroupView(Info(window, 5, 20, 190, 200, 60), vi, 51);
    for (int i = 0; i < 2; ++i) {
      auto* r = new RadioPane(Info(radios, 51 + i, 0, 30 * i, 120, 18), FourCC("irad"),
                              kControlRadioButtonProc, PStr(i ? "Two" : "One"), 0,
                              FourCC("RAD1") + i, 0, 0, 1);
      r->AddListener(this);
    }
    for (LControl* c : std::initializer_list<LControl*>{first, second, slider,
                        push})
      c->AddListener(this);
    first->SetValueMessage(FourCC("FLD1"));
    second->SetValueMessage(FourCC("FLD2"));
    window->FinishCreate();
    window->Show();
    window->Select();
  }
};

class ControlScriptTest : public window_test::WindowFrameworkTest {
 protected:
  std::unique_ptr<window_test::TestApp> MakeApp() override { return std::make_unique<ScriptApp>(); }
  ScriptApp& App() { return static_cast<ScriptApp&>(*app); }

  void SetUp() override {
    WindowFrameworkTest::SetUp();
    app->AddAttachment(new LUndoer);
    // Test cases run in parallel processes: each has a folder of its own.
    mDir = std::filesystem::path(::testing::TempDir()) / "control-script" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(mDir);
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", window_test::kRecords);
    compiler.CompileSource("controls.zr", kWindowSource);
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message)) << message;
    mResources = (mDir / "controls.rsrc").string();
    std::ofstream(mResources, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  std::filesystem::path mDir;
  std::string mResources;
};

std::string TextOf(const LEditText* f) {
  Str255 s;
  f->GetDescriptor(s);
  return Text(s);
}

TEST_F(ControlScriptTest, ClickTypeTabDragAndEdit) {
  // Window content at (10, 44): the first field at (30..230, 64..90), the second 40 lower,
  // the slider at (30..230, 154..174), the button at (30..120, 194..214), the radio buttons
  // at (30, 234) and (30, 264).
  std::ostringstream script;
  auto step = [&](const std::string& line, const char* shot) {
    script << line << "\nwait 2\n";
    if (shot) script << "screenshot " << (mDir / shot).string() << "\n";
  };
  step("click 60 77", "01-first-field.png");
  step("type hello", "02-typed.png");
  step("key tab", nullptr);
  step("type abc", "03-second-field.png");
  step("key tab shift", "04-back-to-first.png");  // the whole text selected
  step("command 12", "05-cut.png");
  step("command 11", "06-undone.png");
  step("drag 35 161 160 161 6", "07-slider.png");
  step("click 70 204", "08-push.png");
  step("click 40 272", "09-radio-two.png");
  script << "quit\n";
  const std::string scriptPath = (mDir / "controls.script").string();
  std::ofstream(scriptPath) << script.str();
  const char* argv[] = {"controls", "--headless", "--script", scriptPath.c_str(), "--resources",
                        mResources.c_str(), "--screen", "1280x800"};
  std::ostringstream out, err;
  UProgramHost session(8, argv, "", out, err);
  ASSERT_TRUE(session.Start()) << err.str();
  auto* host = dynamic_cast<toolbox::host::HeadlessHost*>(session.GetHost());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(session.Run(*app), 0);
  EXPECT_TRUE(host->Error().empty()) << host->Error();

  ScriptApp& a = App();
  EXPECT_EQ(TextOf(a.first), "hello");   // cut, then undone
  EXPECT_EQ(TextOf(a.second), "abc");
  EXPECT_TRUE(a.first->IsTarget() || LCommander::GetTarget() != a.second);
  // The slider moved right; each of its messages tells a new value.
  EXPECT_GT(a.slider->GetValue(), 0);
  SInt32 last = 0;
  int sliderMessages = 0, pushMessages = 0;
  for (const auto& [message, value] : a.heard) {
    if (message == FourCC("SLID")) {
      EXPECT_NE(value, last) << "a slider message without a change";
      last = value;
      ++sliderMessages;
    }
    if (message == FourCC("PUSH")) ++pushMessages;
  }
  EXPECT_GE(sliderMessages, 1);
  EXPECT_EQ(pushMessages, 1);
  // Typing: one message per typed key in each field (5 and 3), plus the cut and its undo.
  int first = 0, second = 0;
  for (const auto& [message, value] : a.heard) {
    first += message == FourCC("FLD1");
    second += message == FourCC("FLD2");
  }
  EXPECT_EQ(second, 3);
  EXPECT_EQ(first, 5 + 2);
  EXPECT_EQ(a.radios->GetCurrentRadioID(), 52);
}

}  // namespace
}  // namespace control_test
